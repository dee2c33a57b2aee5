#include "core/Typefaces.h"

#include <algorithm>

namespace quorvel::typefaces {

namespace {

// The three character sets of the EAN standard, digits 0 to 9, left to right.
constexpr std::array<std::string_view, 10> kSetA{"0001101", "0011001", "0010011", "0111101",
                                                 "0100011", "0110001", "0101111", "0111011",
                                                 "0110111", "0001011"};
constexpr std::array<std::string_view, 10> kSetB{"0100111", "0110011", "0011011", "0100001",
                                                 "0011101", "0111001", "0000101", "0010001",
                                                 "0001001", "0010111"};
constexpr std::array<std::string_view, 10> kSetRight{"1110010", "1100110", "1101100", "1000010",
                                                     "1011100", "1001110", "1010000", "1000100",
                                                     "1001000", "1110100"};

constexpr int kDigitModules = 7;

// The characters that are not digits: the gap before an add-on, the guards (each holding its
// quiet zone) and the add-on's start and separator.
struct Fixed {
    char character;
    int advance;
    std::optional<BarRun> bars;
};
constexpr std::array<Fixed, 6> kFixed{{
    {' ', 2, std::nullopt},                       // after ']', makes the add-on gap 9 modules
    {'[', 10, BarRun{7, "101", BarKind::Guard}},  // EAN-8 start, after a 7-module quiet zone
    {']', 10, BarRun{0, "101", BarKind::Guard}},  // end guard, then a 7-module quiet zone
    {'|', 5, BarRun{0, "01010", BarKind::Guard}},
    {'/', 4, BarRun{0, "1011", BarKind::AddOn}},  // the add-on's start
    {'.', 2, BarRun{0, "01", BarKind::AddOn}},    // between two add-on digits
}};

// The leading digit of an EAN-13 ('!' for 0 to '*' for 9) is printed in an 11-module quiet zone
// before the start guard.
constexpr char kLeadingZero = '!';
constexpr int kLeadingQuiet = 11;

Glyph DigitGlyph(char c, int value, std::string_view pattern, BarKind kind) {
    return {c, kDigitModules, BarRun{0, pattern, kind},
            DigitMark{value, 0, kDigitModules, kind == BarKind::AddOn}};
}

}  // namespace

std::optional<Glyph> GlyphOf(char c) {
    for (const Fixed& f : kFixed) {
        if (f.character == c) {
            return Glyph{c, f.advance, f.bars, std::nullopt};
        }
    }
    const auto in = [c](char first) { return c >= first && c < first + 10; };
    if (in(kLeadingZero)) {
        return Glyph{c, kLeadingQuiet + 3, BarRun{kLeadingQuiet, "101", BarKind::Guard},
                     DigitMark{c - kLeadingZero, 0, kLeadingQuiet, false}};
    }
    if (in('A')) {
        return DigitGlyph(c, c - 'A', kSetA[std::size_t(c - 'A')], BarKind::Normal);
    }
    if (in('Q')) {
        return DigitGlyph(c, c - 'Q', kSetB[std::size_t(c - 'Q')], BarKind::Normal);
    }
    if (in('0')) {
        return DigitGlyph(c, c - '0', kSetRight[std::size_t(c - '0')], BarKind::Normal);
    }
    if (in('a')) {
        return DigitGlyph(c, c - 'a', kSetA[std::size_t(c - 'a')], BarKind::AddOn);
    }
    if (in('q')) {
        return DigitGlyph(c, c - 'q', kSetB[std::size_t(c - 'q')], BarKind::AddOn);
    }
    return std::nullopt;
}

std::array<Glyph, 66> AllGlyphs() {
    std::array<Glyph, 66> all{};
    std::size_t n = 0;
    // Every character listed here has a glyph, so each lookup fills one place.
    const auto put = [&](char c) {
        if (const std::optional<Glyph> glyph = GlyphOf(c)) {
            all.at(n++) = *glyph;
        }
    };
    for (const Fixed& f : kFixed) {
        put(f.character);
    }
    for (char d = 0; d < 10; ++d) {
        for (const char first : {kLeadingZero, 'A', 'Q', '0', 'a', 'q'}) {
            put(static_cast<char>(first + d));
        }
    }
    return all;
}

Span BarSpan(const Family& family, BarKind kind) {
    const int top = kBarBottom + family.barModules;
    switch (kind) {
        case BarKind::Normal:
            return {kBarBottom, top};
        case BarKind::Guard:
            return {kGuardBottom, top};
        case BarKind::AddOn:
            break;
    }
    return {kGuardBottom, top - kAddOnTopDrop};
}

int GlyphTop(const Family& family, bool humanReadable) {
    const int guardTop = BarSpan(family, BarKind::Guard).top;
    if (!humanReadable) {
        return guardTop;
    }
    return std::max(guardTop, BarSpan(family, BarKind::AddOn).top + kDigitGap + kDigitHeight);
}

}  // namespace quorvel::typefaces
