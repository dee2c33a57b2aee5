#pragma once

#include <array>

namespace quorvel {

// One resolution of the export: the scale of the drawing and the margins around it.
struct ResolutionRow {
    int dpi;
    int scale;       // k: the resolution divided by 75
    int side;        // f: left margin part and half the right margin part, pixels
    int top;         // e for the height letters B to E
    int topLetterA;  // e for the height letter A
    int bottom;      // d
};

// From the lowest to the highest, in the order of the export dialog's buttons. The first row
// is also the one taken when none of the others is chosen.
inline constexpr std::array<ResolutionRow, 4> kResolutionRows{{
    {300, 4, 30, 10, 5, 10},
    {600, 8, 60, 20, 10, 20},
    {900, 12, 90, 30, 15, 40},  // the bottom margin is 40, not 45: rows are not proportional in d
    {1200, 16, 120, 40, 20, 60},
}};

// Point size of the typeface in the picture: the main window's size times the scale, halved
// for the letter A (the product is a multiple of 4, so the halving is exact).
constexpr int ExportFontSize(int pointSize, const ResolutionRow& row, bool letterA) {
    const int scaled = pointSize * row.scale;
    return letterA ? scaled / 2 : scaled;
}

}  // namespace quorvel
