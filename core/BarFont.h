#pragma once

#include <string_view>

namespace quorvel {

// The bar-height letter of the Height buttons.
enum class HeightLetter { A, B, C, D, E };

// The family name of the bar-code typeface for a height letter, with or without the digits
// printed under the bars: "Sample EAN a" to "Sample EAN e plain".
std::string_view BarFontName(HeightLetter letter, bool humanReadable);

}  // namespace quorvel
