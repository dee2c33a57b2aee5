#include "core/Rtf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace quorvel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[i], advancing i; invalid UTF-8 gives U+FFFD for one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    ++i;
    if (b0 < 0x80) {
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 2;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 3;
        cp = b0 & 0x07;
    } else {
        return kReplacement;
    }
    if (text.size() - i < std::size_t(length)) {
        return kReplacement;
    }
    for (int k = 0; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + std::size_t(k)]);
        if ((b & 0xC0) != 0x80) {
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const bool overlong = (length == 2 && cp < 0x800) || (length == 3 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        return kReplacement;
    }
    i += std::size_t(length);
    return cp;
}

// \uN? takes a signed 16-bit number; the ? is what a reader without Unicode shows.
void AppendUnicodeUnit(std::string& out, std::uint16_t unit) {
    out += "\\u";
    out += std::to_string(static_cast<std::int16_t>(unit));
    out += '?';
}

void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp == '\\' || cp == '{' || cp == '}') {
        out += '\\';
        out += static_cast<char>(cp);
    } else if (cp == '\n' || cp == 0x2029) {
        out += "\\par ";
    } else if (cp == 0x2028) {
        out += "\\line ";
    } else if (cp == '\t') {
        out += "\\tab ";
    } else if (cp == '\r') {
        // Part of a line break already written as \par.
    } else if (cp >= 0x20 && cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x10000) {
        AppendUnicodeUnit(out, static_cast<std::uint16_t>(cp));
    } else {
        const char32_t v = cp - 0x10000;
        AppendUnicodeUnit(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
        AppendUnicodeUnit(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    }
}

void AppendText(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        AppendCodePoint(out, NextCodePoint(text, i));
    }
}

// A font name is one line of plain text inside its entry: line and paragraph breaks, tabs and
// other control characters would become control words there, so they are left out.
bool BelongsInFontName(char32_t cp) {
    return cp >= 0x20 && cp != 0x7F && cp != 0x2028 && cp != 0x2029;
}

// A font name ends at its semicolon, so one inside the name is written as a hex escape.
void AppendFontName(std::string& out, std::string_view name) {
    std::string escaped;
    for (std::size_t i = 0; i < name.size();) {
        const char32_t cp = NextCodePoint(name, i);
        if (BelongsInFontName(cp)) {
            AppendCodePoint(escaped, cp);
        }
    }
    for (char c : escaped) {
        if (c == ';') {
            out += "\\'3b";
        } else {
            out += c;
        }
    }
}

// RTF sizes are whole half points from 1 to 3276; a size that rounds to nothing is the smallest.
int HalfPoints(double points) {
    if (!std::isfinite(points) || points <= 0) {
        return 24;
    }
    return static_cast<int>(std::max(std::lround(std::min(points, 1638.0) * 2), 1L));
}

// The document's start up to its font table's end, with each family once.
std::string RtfStart(std::vector<std::string>& families) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl";
    for (std::size_t f = 0; f < families.size(); ++f) {
        out += "{\\f" + std::to_string(f) + "\\fnil ";
        AppendFontName(out, families[f]);
        out += ";}";
    }
    out += "}\n";
    return out;
}

void AddFamily(std::vector<std::string>& families, const std::string& family) {
    if (std::find(families.begin(), families.end(), family) == families.end()) {
        families.push_back(family);
    }
}

void AppendRun(std::string& out, const std::vector<std::string>& families, const RtfRun& run) {
    const auto f = std::find(families.begin(), families.end(), run.family) - families.begin();
    out += "{\\f" + std::to_string(f) + "\\fs" + std::to_string(HalfPoints(run.points)) + ' ';
    AppendText(out, run.text);
    out += '}';
}

}  // namespace

std::string RtfDocument(const std::vector<RtfRun>& runs) {
    std::vector<std::string> families;
    for (const RtfRun& run : runs) {
        AddFamily(families, run.family);
    }
    std::string out = RtfStart(families);
    out += "\\pard\\plain ";
    for (const RtfRun& run : runs) {
        AppendRun(out, families, run);
    }
    out += "\\par\n}";
    return out;
}

std::string RtfTable(const std::vector<std::vector<RtfRun>>& rows, const std::vector<int>& widths) {
    std::vector<std::string> families;
    for (const std::vector<RtfRun>& row : rows) {
        for (const RtfRun& cell : row) {
            AddFamily(families, cell.family);
        }
    }
    std::string out = RtfStart(families);
    std::string rowStart = "\\trowd\\trgaph108";
    int right = 0;
    for (const int width : widths) {
        right += std::max(width, 1);
        rowStart += "\\cellx" + std::to_string(right);
    }
    rowStart += '\n';
    for (const std::vector<RtfRun>& row : rows) {
        out += rowStart;
        for (const RtfRun& cell : row) {
            out += "\\pard\\plain\\intbl ";
            AppendRun(out, families, cell);
            out += "\\cell\n";
        }
        out += "\\row\n";
    }
    out += "\\pard\\plain\\par\n}";
    return out;
}

}  // namespace quorvel
