#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Encoding.h"
#include "core/Kinds.h"
#include "core/ListInput.h"

// The list's rows checked by the encoders, and what the list gives out as text.
namespace quorvel {

struct ListRow {
    long line = 0;
    std::string input;   // as typed
    bool ok = false;     // encoded; the only rows that make pictures, labels and copies
    std::string status;  // "ok", or the encoder's message word for word
    Encoded encoded;     // when ok
    // The number the row stands for: a cleaning kind's cleaned number, an EAN's data digits and
    // check digit once encoded; otherwise the input. Duplicates and the copies use it; {data}
    // is the input as typed or cleaned, as on the command line (PictureData).
    std::string number;
    std::string cleaned;   // what the encoder cleaned, as --tsv's last column holds it
    long duplicateOf = 0;  // the line of the first row with the same number; 0 when none
};

inline constexpr std::string_view kListOk = "ok";

// One entry through the kind's encoder. An input in scientific notation is refused with its own
// message before the encoder sees it.
ListRow CheckListEntry(SymbolKind kind, const ListEntry& entry, const EncodeOptions& options);

// Every entry checked, and the duplicates marked.
std::vector<ListRow> CheckList(SymbolKind kind, std::span<const ListEntry> entries,
                               const EncodeOptions& options);

// Marks each row whose number an earlier row already has; an empty number is no duplicate.
void MarkDuplicates(std::vector<ListRow>& rows);

struct ListCounts {
    long ok = 0;
    long errors = 0;
    long duplicates = 0;
};
ListCounts CountList(std::span<const ListRow> rows);

// The ok rows' BarStrings, one a line.
std::string ListBarStrings(std::span<const ListRow> rows);

// Every row as quorvel-encode --tsv writes it: ok, BarString, DataDigits, check digit, cleaned
// input; or error, message, two empty columns, cleaned input.
std::string ListTsv(std::span<const ListRow> rows);

// The ok rows as a table of two columns, the number and the BarString in the typeface at the
// point size, one row per code, so that a word processor's mail merge or a spreadsheet keeps
// one code a row.
std::string ListHtml(std::span<const ListRow> rows, std::string_view family, double points);
std::string ListRtf(std::span<const ListRow> rows, std::string_view family, double points);

}  // namespace quorvel
