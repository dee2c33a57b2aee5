#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/Encoding.h"
#include "core/Kinds.h"

// What a spreadsheet cell hands the Calc functions, and how it becomes the text the encoders
// take. Free of UNO, so the rule reads on its own; calc/CalcFunctions.cpp turns Calc's values
// into a Cell.
namespace quorvel::calc {

struct Blank {};
// A cell is blank (or an argument left out), a number, or text.
using Cell = std::variant<Blank, double, std::string>;

// The add-in's own messages, beside the encoders' (core/Encoding.h).
namespace messages {
inline constexpr std::string_view kDecimals =
    "A bar code number has no decimals: this number cell holds a fraction";
inline constexpr std::string_view kNegative = "A bar code number cannot be negative";
inline constexpr std::string_view kScientific =
    "This number is in scientific notation and has lost digits: format the column as text and "
    "type the number again";
inline constexpr std::string_view kLostZero =
    "This number cell has lost a leading zero: format the column as text and type the number "
    "again";
inline constexpr std::string_view kMaybeLostZero =
    "This number cell may have lost a leading zero: format the column as text and type the "
    "number again";
inline constexpr std::string_view kRange = "Give one cell, not a range";
}  // namespace messages

// A cell as text: text as typed, a number as its integer digits, blank (and the number 0,
// which is what Calc hands over for a blank cell) as empty. A number with decimals, a negative
// one, and one too long to keep its digits are refused.
Outcome<std::string> CellText(const Cell& cell);

// The options of each function, in the order its cells come: EAN-13 the add-on, Bookland the
// price (a blank cell none, left out 90000), ISSN the variant (left out or blank 00) and the
// issue. `first` and `second` must outlive the options, which point into them.
Outcome<EncodeOptions> OptionsFor(SymbolKind kind, const Cell& first, const Cell& second,
                                  std::string& firstText, std::string& secondText);

// The bar code of a number cell or text cell. A number cell whose digits could have lost a
// leading zero is refused instead of guessed: when the number with a 0 before it encodes too.
Encoding EncodeCell(SymbolKind kind, const Cell& number, const Cell& first, const Cell& second);

// The kind of a command-line word (ean8, ean13, ...; any case), or null.
const Kind* KindOfWord(std::string_view word);

// QUORVEL.MESSAGE: "" for a good number, else why not.
std::string MessageFor(const Cell& kind, const Cell& number, const Cell& first, const Cell& second);

}  // namespace quorvel::calc
