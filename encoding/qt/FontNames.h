#pragma once

#include <QString>

namespace quorvel {

// The bar-height letter of the Height buttons.
enum class HeightLetter { A, B, C, D, E };

// The family name of the bar-code typeface for a height letter, with or without the digits
// printed under the bars.
QString BarFontName(HeightLetter letter, bool humanReadable);

}  // namespace quorvel
