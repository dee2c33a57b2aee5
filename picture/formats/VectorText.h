#pragma once

// The text that the vector writers share: numbers, the page size in points, and the outline as
// path operators. Private to the picture library.

#include <QByteArray>

namespace quorvel {
struct Drawing;
struct Outline;
}  // namespace quorvel

namespace quorvel::encoders {

// At most three decimals, without trailing zeros: "12", "0.5", "-3.125".
QByteArray Number(double value);

// Pixels at the drawing's resolution as points (1/72 inch). Exact for the export's
// resolutions, which all divide 7200: 5992 pixels at 1200 dpi are "359.52".
QByteArray Points(int pixels, int dpi);

// A side of the page: the points less 1/10000 point (well under a thousandth of a pixel).
// Renderers round the page up to whole pixels after sums in floating point, which turn an
// exact 5992 into 5992.0000001 and so into 5993; shortened, every renderer gives the pixels of
// the raster picture.
QByteArray PageSide(int pixels, int dpi);

// The path's operators in the order a format writes them.
struct PathWords {
    const char* move;
    const char* line;
    const char* cubic;
    const char* close;
    bool operatorFirst;  // "M 1 2" rather than "1 2 m"
};

inline constexpr PathWords kSvgPath{"M", "L", "C", "Z", true};
inline constexpr PathWords kPdfPath{"m", "l", "c", "h", false};

// The outline in pixels, one operator a line.
QByteArray PathText(const Outline& outline, const PathWords& words);

}  // namespace quorvel::encoders
