#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/BarFont.h"

// How the ten bar-code typefaces draw a BarString, in modules: each family's module and bar
// height, the vertical layout, and every character's advance and bars. The typefaces are built
// from these tables (fonts/make_fonts.py reads them through fonts/typeface_table.cpp), and the
// exact pictures and the sizes in GS1 terms are computed from them, so the three cannot differ.
namespace quorvel::typefaces {

inline constexpr int kUnitsPerEm = 1000;

struct Family {
    HeightLetter letter;
    int moduleUnits;  // one module in font units
    int barModules;   // height of the normal bars
};

// Family a draws twice the module, so that at half the point size it matches the others at
// full size; its bars are the lowest compared to their width.
inline constexpr std::array<Family, 5> kFamilies{{
    {HeightLetter::A, 50, 18},
    {HeightLetter::B, 25, 22},
    {HeightLetter::C, 25, 33},
    {HeightLetter::D, 25, 50},
    {HeightLetter::E, 25, 69},
}};

constexpr const Family& FamilyOf(HeightLetter letter) {
    return kFamilies.at(static_cast<std::size_t>(letter));
}

// Vertical layout, in modules above the baseline.
inline constexpr int kDigitHeight = 8;   // the human-readable digits stand on the baseline
inline constexpr int kBarBottom = 9;     // the normal bars start here, above the digits
inline constexpr int kGuardBottom = 4;   // guard and add-on bars reach this far down
inline constexpr int kAddOnTopDrop = 9;  // add-on bars stop this much below the normal bars' top
inline constexpr int kLinePad = 1;       // light space above the tallest glyph and below the line
inline constexpr int kDigitGap = 1;      // add-on digits stand this far above their bars

enum class BarKind { Normal, Guard, AddOn };

// A pattern of modules ('1' dark, '0' light) from a module offset inside a character.
struct BarRun {
    int offset = 0;
    std::string_view pattern;
    BarKind kind = BarKind::Normal;
};

// A human-readable digit, centred in a span of modules of its character.
struct DigitMark {
    int value = 0;
    int left = 0;
    int width = 0;
    bool above = false;  // add-on digits stand above their bars
};

// What one character of a BarString draws.
struct Glyph {
    char character = 0;
    int advance = 0;  // in modules
    std::optional<BarRun> bars;
    std::optional<DigitMark> digit;
};

// The glyph of a character, or nullopt for a character the typefaces do not draw as a bar code
// element (they draw it as their missing-glyph box).
std::optional<Glyph> GlyphOf(char character);

// Every character the typefaces draw: the guards and separators, then digit by digit its six
// characters, in the typefaces' glyph order.
std::array<Glyph, 66> AllGlyphs();

// The vertical span of a kind of bar, in modules above the baseline, for a family.
struct Span {
    int bottom;
    int top;
};
Span BarSpan(const Family& family, BarKind kind);

// The highest point any glyph of the family reaches, in modules: the guard bars, or the add-on
// digits above their bars when the family prints digits.
int GlyphTop(const Family& family, bool humanReadable);

}  // namespace quorvel::typefaces
