#pragma once

#include <array>
#include <optional>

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

// The resolution of a picture, a sheet's whole dots and the export until the user picks
// another: one of the rows below.
inline constexpr int kDefaultDpi = 600;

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

// S points at the screen's 96 pixels per inch, as an em height in whole pixels: S × 4 / 3,
// rounded half up (exactly, in integers).
constexpr int PointsToPixels(int points) {
    return (4 * points + 1) / 3;
}

// The row of a resolution, or nullopt when the export offers no such resolution.
constexpr std::optional<ResolutionRow> RowForDpi(int dpi) {
    for (const ResolutionRow& row : kResolutionRows) {
        if (row.dpi == dpi) {
            return row;
        }
    }
    return std::nullopt;
}

static_assert(RowForDpi(kDefaultDpi).has_value(), "the default resolution is one of the rows");
inline constexpr ResolutionRow kDefaultRow = RowForDpi(kDefaultDpi).value_or(kResolutionRows[0]);

}  // namespace quorvel
