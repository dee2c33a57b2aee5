#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/Kinds.h"
#include "core/Outcome.h"

// A list of numbers as it arrives: pasted from a spreadsheet, opened from a CSV, TSV or text
// file, or made as a sequence. Shared by the list window and the command line.
namespace quorvel {

// How the bytes were read. A file that is not UTF-8 is read as Windows-1252, which the window
// reports, since a wrong guess there changes letters (never digits).
enum class TextEncoding { Utf8, Utf16, Windows1252 };

// "UTF-8", "UTF-16" or "Windows-1252".
std::string_view EncodingName(TextEncoding encoding);

// One row of the text: its cells in UTF-8, blanks around each taken off, and the line of the
// source where the row starts (counted from 1; a quoted cell may span lines).
struct ListCells {
    long line = 0;
    std::vector<std::string> cells;
};

struct ListText {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    char separator = 0;           // '\t', ';' or ','; 0 when each line is one cell
    std::vector<ListCells> rows;  // the lines that hold anything; empty lines are skipped
    std::size_t columns = 0;      // the most cells of any row
};

// Reads a paste or a file's bytes: UTF-8 with or without its byte order mark, UTF-16 with one,
// else Windows-1252; lines ended by CR LF, LF or CR; cells split at the separator found in the
// first lines (tab before semicolon before comma), quoted as in RFC 4180.
ListText ReadListText(std::string_view bytes);

// Whether the first row looks like a header: its cell in that column holds no digit.
bool HeaderLikely(const ListText& text, std::size_t column);

// One number of the list as typed, with the line it came from.
struct ListEntry {
    long line = 0;
    std::string input;
};

// The column's cells (counted from 0), the first row left out when `skipHeader`. A row that
// lacks the column gives an empty input, so that it is listed rather than lost.
std::vector<ListEntry> ListEntries(const ListText& text, std::size_t column, bool skipHeader);

// The input as a spreadsheet writes a long number it has rounded ("5.90123E+12",
// "5,90123E+12"): its digits are lost, so it is refused and never guessed.
bool InScientificNotation(std::string_view input);

// The message for such an input, naming the scientific notation.
std::string ScientificNotationMessage(std::string_view input);

// A run of numbers: the first, then each `step` further, each with its check digit.
//
// The first number is the kind's data digits (EAN-8 7, EAN-13 12, Bookland 12 starting 978 or
// 979, ISSN 7, ISMN 12 starting 9790, or an ISMN's old form with M), with or without its check
// character, which must then be right; blanks and dashes are allowed. Its first
// `prefixDigits` digits are a prefix the sequence keeps: for an EAN-13 a GS1 company prefix,
// the rest the item reference. Bookland keeps at least 978 or 979 and ISMN 9790, whatever
// `prefixDigits` says. The sequence counts in the digits after the prefix and never changes
// the prefix: where the next number would need a digit more than the item reference has, it
// stops, and `stop` says where and how many numbers it made.
struct SequenceChoices {
    SymbolKind kind = SymbolKind::Ean13;
    std::string first;
    std::size_t prefixDigits = 0;
    long count = 1;  // 1 to kMostSequence
    long step = 1;   // 1 or more
};

inline constexpr long kMostSequence = 100000;

struct Sequence {
    std::vector<ListEntry> entries;  // lines counted from 1; each input with its check character
    std::string stop;                // why it ended before `count`; empty when it did not
};

// The sequence, or why there is none (a first number the kind refuses, a count or step out of
// range, a prefix that leaves no digit to count in).
Outcome<Sequence> MakeSequence(const SequenceChoices& choices);

}  // namespace quorvel
