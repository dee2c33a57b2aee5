#include "core/ListInput.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/Ean.h"
#include "core/Encode.h"
#include "core/Issn.h"

namespace quorvel {

namespace {

// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        low = b0 == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = b0 == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252's 0x80 to 0x9F; the five bytes it leaves undefined read as U+FFFD.
constexpr std::array<char32_t, 32> kWindows1252High{
    0x20AC,       kReplacement, 0x201A, 0x0192,
    0x201E,       0x2026,       0x2020, 0x2021,  // 80-87
    0x02C6,       0x2030,       0x0160, 0x2039,
    0x0152,       kReplacement, 0x017D, kReplacement,  // 88-8F
    kReplacement, 0x2018,       0x2019, 0x201C,
    0x201D,       0x2022,       0x2013, 0x2014,  // 90-97
    0x02DC,       0x2122,       0x0161, 0x203A,
    0x0153,       kReplacement, 0x017E, 0x0178,  // 98-9F
};

std::string FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char32_t(b));
    }
    return out;
}

// UTF-16 after its byte order mark; a lone surrogate or an odd last byte reads as U+FFFD.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    if (i < bytes.size()) {
        AppendUtf8(out, kReplacement);
    }
    return out;
}

// With a byte order mark, UTF-8 whose broken sequences read as U+FFFD.
std::string RepairedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            AppendUtf8(out, kReplacement);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The separator of the first lines: tab, else semicolon, else comma, counted outside quotes. A
// line that is one number in scientific notation with a decimal comma is no evidence of commas.
char FindSeparator(std::string_view text) {
    constexpr int kLinesLooked = 50;
    bool tab = false;
    bool semicolon = false;
    bool comma = false;
    int lines = 0;
    bool quoted = false;
    std::size_t lineStart = 0;
    bool lineComma = false;
    for (std::size_t i = 0; i <= text.size() && lines < kLinesLooked; ++i) {
        const char c = i < text.size() ? text[i] : '\n';
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '\t') {
            tab = true;
        } else if (c == ';') {
            semicolon = true;
        } else if (c == ',') {
            lineComma = true;
        } else if (c == '\n' || c == '\r') {
            if (lineComma && !InScientificNotation(text.substr(lineStart, i - lineStart))) {
                comma = true;
            }
            lineComma = false;
            lineStart = i + 1;
            ++lines;
        }
    }
    return tab ? '\t' : semicolon ? ';' : comma ? ',' : '\0';
}

// Cuts the text into rows of cells, quoted as in RFC 4180: a cell that starts with a quote
// (blanks before it allowed) runs to the closing quote, "" inside it standing for one quote,
// and may hold separators and line breaks.
class CellReader {
public:
    CellReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    std::vector<ListCells> rows() {
        std::vector<ListCells> rows;
        ListCells row{line_, {}};
        while (at_ <= text_.size()) {
            const char ending = readCell(row.cells.emplace_back());
            if (ending == separator_ && ending != '\0') {
                continue;
            }
            const bool empty = std::all_of(row.cells.begin(), row.cells.end(),
                                           [](const std::string& c) { return c.empty(); });
            if (!empty) {
                rows.push_back(std::move(row));
            }
            row = ListCells{line_, {}};
            if (at_ >= text_.size()) {
                break;
            }
        }
        return rows;
    }

private:
    // Reads one cell into `cell` and what ended it: the separator, '\n' for a line's end (the
    // line counted) or '\0' for the text's.
    char readCell(std::string& cell) {
        std::size_t start = at_;
        while (at_ < text_.size() && IsBlank(text_[at_]) && !isSeparator(text_[at_])) {
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] == '"') {
            readQuoted(cell);
            start = at_;
        }
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (isSeparator(c) || c == '\n' || c == '\r') {
                break;
            }
        }
        // After a closing quote only blanks are expected; anything else is kept as written.
        cell += Trimmed(text_.substr(start, at_ - start));
        return endCell();
    }

    void readQuoted(std::string& cell) {
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                    cell += '"';
                    at_ += 2;
                    continue;
                }
                ++at_;
                return;
            }
            if (c == '\r' || c == '\n') {
                skipLineEnd();
                cell += '\n';
                continue;
            }
            cell += c;
            ++at_;
        }
    }

    char endCell() {
        if (at_ >= text_.size()) {
            at_ = text_.size() + 1;
            return '\0';
        }
        if (isSeparator(text_[at_])) {
            ++at_;
            return separator_;
        }
        skipLineEnd();
        return '\n';
    }

    // Without a separator each line is one cell, whatever bytes it holds (a NUL among them).
    bool isSeparator(char c) const { return separator_ != '\0' && c == separator_; }

    void skipLineEnd() {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
            ++at_;
        }
        ++at_;
        ++line_;
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    long line_ = 1;
};

bool HasDigit(std::string_view s) {
    return std::any_of(s.begin(), s.end(), IsDigit);
}

}  // namespace

std::string_view EncodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return "UTF-8";
        case TextEncoding::Utf16:
            return "UTF-16";
        case TextEncoding::Windows1252:
            break;
    }
    return "Windows-1252";
}

ListText ReadListText(std::string_view bytes) {
    ListText result;
    std::string text;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        result.byteOrderMark = true;
        text = RepairedUtf8(bytes.substr(3));
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        result.byteOrderMark = true;
        result.encoding = TextEncoding::Utf16;
        text = FromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    } else if (IsUtf8(bytes)) {
        text.assign(bytes);
    } else {
        result.encoding = TextEncoding::Windows1252;
        text = FromWindows1252(bytes);
    }
    result.separator = FindSeparator(text);
    result.rows = CellReader(text, result.separator).rows();
    for (const ListCells& row : result.rows) {
        result.columns = std::max(result.columns, row.cells.size());
    }
    return result;
}

bool HeaderLikely(const ListText& text, std::size_t column) {
    if (text.rows.empty()) {
        return false;
    }
    const std::vector<std::string>& cells = text.rows.front().cells;
    return column >= cells.size() || !HasDigit(cells[column]);
}

std::vector<ListEntry> ListEntries(const ListText& text, std::size_t column, bool skipHeader) {
    std::vector<ListEntry> entries;
    entries.reserve(text.rows.size());
    for (std::size_t r = skipHeader ? 1 : 0; r < text.rows.size(); ++r) {
        const ListCells& row = text.rows[r];
        entries.push_back(
            {row.line, column < row.cells.size() ? row.cells[column] : std::string()});
    }
    return entries;
}

bool InScientificNotation(std::string_view input) {
    std::string_view s = Trimmed(input);
    const auto digits = [&s] {
        std::size_t n = 0;
        while (n < s.size() && IsDigit(s[n])) {
            ++n;
        }
        s.remove_prefix(n);
        return n > 0;
    };
    if (s.starts_with('+') || s.starts_with('-')) {
        s.remove_prefix(1);
    }
    if (!digits()) {
        return false;
    }
    if (s.starts_with('.') || s.starts_with(',')) {
        s.remove_prefix(1);
        if (!digits()) {
            return false;
        }
    }
    if (!s.starts_with('E') && !s.starts_with('e')) {
        return false;
    }
    s.remove_prefix(1);
    if (s.starts_with('+') || s.starts_with('-')) {
        s.remove_prefix(1);
    }
    return digits() && s.empty();
}

std::string ScientificNotationMessage(std::string_view input) {
    std::string message = "\"";
    message += Trimmed(input);
    message +=
        "\" is a number in scientific notation, which a spreadsheet writes when it shows a long "
        "number rounded: its last digits are lost. Format the column as text, or as a number "
        "without decimals, and copy it again";
    return message;
}

namespace {

// What the sequence of each kind counts in: the data digits of its first number and the
// check character of any data digits.
struct SequenceKind {
    std::size_t dataDigits = 0;
    std::size_t keptDigits = 0;  // a prefix the kind itself needs (978/979, 9790)
};

SequenceKind SequenceKindOf(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::Ean8:
            return {7, 0};
        case SymbolKind::Ean13:
            return {12, 0};
        case SymbolKind::Bookland:
            return {12, 3};
        case SymbolKind::Issn:
            return {7, 0};
        case SymbolKind::Ismn:
            break;
    }
    return {12, 4};
}

std::string WithCheck(SymbolKind kind, const std::string& data) {
    switch (kind) {
        case SymbolKind::Ean8:
            return data + static_cast<char>('0' + CheckDigit(data, 3, 1));
        case SymbolKind::Issn:
            return data + IssnCheckCharacter(data);
        default:
            break;
    }
    return data + static_cast<char>('0' + CheckDigit(data, 1, 3));
}

// The data digits of a first number the kind accepts.
std::string DataDigitsOf(SymbolKind kind, const Encoding& encoded) {
    const std::size_t n = SequenceKindOf(kind).dataDigits;
    if (kind == SymbolKind::Issn) {
        return encoded.cleaned.substr(0, n);
    }
    return encoded->dataDigits.substr(0, n);
}

// The first number as its kind's encoder takes it. The cleaning kinds take blanks and dashes
// out themselves; an EAN's are taken out here, and Bookland's twelve data digits, which the
// ISBN encoder does not take alone, get their check digit.
std::string FirstNumberAsTyped(SymbolKind kind, const std::string& first) {
    if (kind == SymbolKind::Ean8 || kind == SymbolKind::Ean13) {
        return WithoutSeparators(first, "");
    }
    if (kind == SymbolKind::Bookland) {
        const std::string digits = WithoutSeparators(first, "ISBN");
        if (digits.size() == 12 && std::all_of(digits.begin(), digits.end(), IsDigit)) {
            return WithCheck(kind, digits);
        }
    }
    return first;
}

std::string Thousands(long n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

}  // namespace

Outcome<Sequence> MakeSequence(const SequenceChoices& c) {
    if (c.count < 1 || c.count > kMostSequence) {
        return Failure("The count must be 1 to " + Thousands(kMostSequence));
    }
    if (c.step < 1) {
        return Failure("The step must be 1 or more");
    }
    const Encoding first = Encode(c.kind, FirstNumberAsTyped(c.kind, c.first), {});
    if (!first.ok()) {
        return Failure(first.message());
    }
    const SequenceKind kind = SequenceKindOf(c.kind);
    const std::string data = DataDigitsOf(c.kind, first);
    const std::size_t kept = std::max(c.prefixDigits, kind.keptDigits);
    if (kept >= kind.dataDigits) {
        return Failure("A prefix of " + std::to_string(kept) +
                       " digits leaves no item reference to count in: the number has " +
                       std::to_string(kind.dataDigits) + " data digits");
    }
    const std::string prefix = data.substr(0, kept);
    const std::size_t width = kind.dataDigits - kept;
    long long last = 1;
    for (std::size_t i = 0; i < width; ++i) {
        last *= 10;
    }
    --last;
    const long long item = std::stoll(data.substr(kept));

    Sequence sequence;
    sequence.entries.reserve(static_cast<std::size_t>(c.count));
    for (long i = 0; i < c.count; ++i) {
        const long long value = item + static_cast<long long>(i) * c.step;
        if (value > last) {
            const std::string made = sequence.entries.back().input;
            sequence.stop = (prefix.empty() ? std::string("The numbers")
                                            : "The item references after the prefix " + prefix) +
                            " run out at " + made + ": the sequence stops there, with " +
                            Thousands(i) + " of " + Thousands(c.count) + " numbers";
            break;
        }
        std::string digits = std::to_string(value);
        digits.insert(0, width - digits.size(), '0');
        sequence.entries.push_back({i + 1, WithCheck(c.kind, prefix + digits)});
    }
    return sequence;
}

}  // namespace quorvel
