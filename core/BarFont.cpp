#include "core/BarFont.h"

#include <array>

namespace quorvel {

namespace {

struct FontRow {
    std::string_view humanReadable;  // digits under the bars
    std::string_view plain;          // bars only
};

// One row per height letter, A to E.
constexpr std::array<FontRow, 5> kFontNames{{
    {"Sample EAN a", "Sample EAN a plain"},  // A: widest bars compared to bar height
    {"Sample EAN b", "Sample EAN b plain"},  // B: very small height
    {"Sample EAN c", "Sample EAN c plain"},  // C: small height
    {"Sample EAN d", "Sample EAN d plain"},  // D: standard size
    {"Sample EAN e", "Sample EAN e plain"},  // E: tallest bars
}};

}  // namespace

std::string_view BarFontName(HeightLetter letter, bool humanReadable) {
    const FontRow& row = kFontNames.at(static_cast<std::size_t>(letter));
    return humanReadable ? row.humanReadable : row.plain;
}

}  // namespace quorvel
