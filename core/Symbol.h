#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Typefaces.h"

// A BarString as the typefaces lay it out: its characters side by side, its bars as runs of
// whole modules, its quiet zones included.
namespace quorvel {

struct SymbolBar {
    int left = 0;   // in modules from the left edge of the left quiet zone
    int width = 0;  // in modules
    typefaces::BarKind kind = typefaces::BarKind::Normal;
};

struct SymbolCharacter {
    char character = 0;
    int left = 0;  // the character's pen position, in modules
    typefaces::Glyph glyph;
};

struct SymbolLayout {
    std::vector<SymbolCharacter> characters;
    std::vector<SymbolBar> bars;  // left to right, each a run of dark modules
    // All modules, quiet zones included: the characters' advances and, after an add-on, the
    // five light modules that the typefaces leave out.
    int width = 0;
    bool addOn = false;
};

// nullopt when the text holds a character that is not a bar code element.
std::optional<SymbolLayout> LayOutSymbol(std::string_view barString);

// What a scanner reads from the symbol the BarString draws: its digits, the check digit
// included, and after a blank the add-on's digits ("9780306406157 90000").
std::string ScannedText(std::string_view barString);

// The light modules GS1 asks for after an add-on.
inline constexpr int kAddOnQuietZone = 5;

}  // namespace quorvel
