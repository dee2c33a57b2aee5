#include "core/ListRows.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/Ean.h"
#include "core/Encode.h"
#include "core/ResultLines.h"
#include "core/Rtf.h"

namespace quorvel {

ListRow CheckListEntry(SymbolKind kind, const ListEntry& entry, const EncodeOptions& options) {
    ListRow row;
    row.line = entry.line;
    row.input = entry.input;
    if (InScientificNotation(entry.input)) {
        row.status = ScientificNotationMessage(entry.input);
        row.number = entry.input;
        return row;
    }
    Encoding encoding = Encode(kind, entry.input, options);
    row.cleaned = std::move(encoding.cleaned);
    const bool cleans = !KindOf(kind).cleaned.empty();
    if (!encoding.ok()) {
        row.status = encoding.message();
        row.number = cleans ? row.cleaned : entry.input;
        return row;
    }
    row.ok = true;
    row.status = kListOk;
    row.encoded = std::move(encoding.value());
    if (cleans) {
        row.number = row.cleaned;
    } else {
        // The EAN's own digits, whether typed with its check digit or without, add-on left out.
        const std::string& data = row.encoded.dataDigits;
        row.number = data.substr(0, data.find(' '));
        row.number += static_cast<char>('0' + row.encoded.checkDigit);
    }
    return row;
}

std::vector<ListRow> CheckList(SymbolKind kind, std::span<const ListEntry> entries,
                               const EncodeOptions& options) {
    std::vector<ListRow> rows;
    rows.reserve(entries.size());
    for (const ListEntry& entry : entries) {
        rows.push_back(CheckListEntry(kind, entry, options));
    }
    MarkDuplicates(rows);
    return rows;
}

void MarkDuplicates(std::vector<ListRow>& rows) {
    std::unordered_map<std::string_view, long> firstLine;
    firstLine.reserve(rows.size());
    for (ListRow& row : rows) {
        row.duplicateOf = 0;
        if (row.number.empty()) {
            continue;
        }
        const auto [at, added] = firstLine.try_emplace(row.number, row.line);
        if (!added) {
            row.duplicateOf = at->second;
        }
    }
}

ListCounts CountList(std::span<const ListRow> rows) {
    ListCounts counts;
    for (const ListRow& row : rows) {
        ++(row.ok ? counts.ok : counts.errors);
        counts.duplicates += row.duplicateOf != 0 ? 1 : 0;
    }
    return counts;
}

std::string ListBarStrings(std::span<const ListRow> rows) {
    std::string out;
    for (const ListRow& row : rows) {
        if (row.ok) {
            out += row.encoded.barString;
            out += '\n';
        }
    }
    return out;
}

std::string ListTsv(std::span<const ListRow> rows) {
    std::string out;
    for (const ListRow& row : rows) {
        if (row.ok) {
            AppendSuccessLine(out, true, row.encoded, row.cleaned);
        } else {
            AppendFailureLine(out, true, row.status, row.cleaned);
        }
    }
    return out;
}

namespace {

void AppendHtmlText(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
}

std::string PointsText(double points) {
    const double p = std::isfinite(points) && points > 0 ? points : 12;
    const long halves = std::lround(p * 2);
    return std::to_string(halves / 2) + (halves % 2 != 0 ? ".5" : "");
}

// The number's typeface in the RTF table, a plain one every word processor has.
constexpr std::string_view kNumberFamily = "Arial";
constexpr double kNumberPoints = 12;
constexpr int kTwipsPerPoint = 20;

}  // namespace

std::string ListHtml(std::span<const ListRow> rows, std::string_view family, double points) {
    std::string style = "font-family:'";
    AppendHtmlText(style, family);
    style += "'; font-size:" + PointsText(points) + "pt; white-space:pre";
    std::string out = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
    for (const ListRow& row : rows) {
        if (!row.ok) {
            continue;
        }
        out += "<tr><td>";
        AppendHtmlText(out, row.number);
        out += "</td><td><span style=\"" + style + "\">";
        AppendHtmlText(out, row.encoded.barString);
        out += "</span></td></tr>\n";
    }
    out += "</table></body></html>\n";
    return out;
}

std::string ListRtf(std::span<const ListRow> rows, std::string_view family, double points) {
    std::vector<std::vector<RtfRun>> table;
    std::size_t widest = 1;
    std::size_t longestNumber = 1;
    for (const ListRow& row : rows) {
        if (!row.ok) {
            continue;
        }
        widest = std::max(widest, CharacterCount(row.encoded.barString));
        longestNumber = std::max(longestNumber, CharacterCount(row.number));
        table.push_back({{row.number, std::string(kNumberFamily), kNumberPoints},
                         {row.encoded.barString, std::string(family), points}});
    }
    // A bar-code character is at most an em wide: a cell that wide never wraps the symbol.
    const double size = std::isfinite(points) && points > 0 ? std::min(points, 1638.0) : 12;
    const int numberWidth = static_cast<int>(longestNumber) * int(kNumberPoints) * kTwipsPerPoint;
    const int codeWidth = static_cast<int>(std::lround(double(widest) * size * kTwipsPerPoint));
    return RtfTable(table, {numberWidth + 2 * 108, codeWidth + 2 * 108});
}

}  // namespace quorvel
