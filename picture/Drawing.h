#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "core/Resolution.h"
#include "picture/Outline.h"

// The exported picture as a drawing: the outlines of the bar-code text's glyphs placed on a
// white page with margins scaled for the chosen printer resolution. The raster pictures are
// made from it pixel row by pixel row, the vector files from its outlines.
namespace quorvel {

class Typeface;

// The text as drawn: leading blanks and control characters (code 32 and below) removed.
QString TrimLeadingControls(const QString& text);

// What one picture is made of: the same for the export dialog and the command line.
struct PictureRequest {
    QString barText;    // the text of the main window's output box
    QString typeface;   // family name
    int pointSize = 0;  // the main window's point size (before scaling)
    ResolutionRow row = kResolutionRows[1];
    bool letterA = false;
};

// Point sizes outside 1..kMaxPointSize, and pictures above kMaxPicturePixels, are refused
// rather than attempted: the largest window picture (1200 dpi, Bookland with its add-on at
// 60 points) has about 16 million pixels, the largest exact one (4800 dpi at 200 %, height E)
// about 210 million.
inline constexpr int kMaxPointSize = 1000;
inline constexpr qint64 kMaxPicturePixels = 250'000'000;

// Everything the picture's size and the text's position are made of, measured in the
// typeface at the em height in pixels, rounded as the GUI's own text measurement rounds.
struct PictureLayout {
    QString text;             // T
    int lineHeight = 0;       // H: ascent + descent
    int textWidth = 0;        // W: advance of T
    int secondCharWidth = 0;  // w2: advance of T's second character, 0 when there is none
    int raise = 0;            // g: H / 4 for the letter A, else 0
    int width = 0;
    int height = 0;
    int textX = 0;  // top-left of the text cell
    int textY = 0;
    int ascent = 0;  // from the top of the text cell to the baseline
};

PictureLayout LayoutPicture(const QString& barText, const Typeface& typeface, int emPixels,
                            const ResolutionRow& row, bool letterA);

// The picture in pixels: x to the right and y down from the top-left corner, black outlines
// on white.
struct Drawing {
    int width = 0;
    int height = 0;
    int dpi = 0;  // the resolution it is made for: the size of a pixel on paper
    Outline outline;
    // Every pixel black or white, for printers that would otherwise dither the grey edges: a
    // pixel at least half covered is black.
    bool blackAndWhite = false;
    // With a QR code beside it, the bar code's part of the width from the left; 0 when the bar
    // code, or nothing else, fills the picture.
    int barCodeWidth = 0;
};

// Opens each typeface once and keeps it, for a run of pictures.
class PictureMaker {
public:
    PictureMaker();
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    // Null when no font at all can be found; otherwise the family asked for or, when that one
    // is missing, the system's substitute for it.
    Typeface* typeface(const QString& family);

    // The family asked for, or null when it is not installed (never a substitute): the one
    // check that a bar-code typeface is installed.
    Typeface* installedTypeface(const QString& family);

    // The drawing, or nullopt when its size is unusable.
    std::optional<Drawing> draw(const PictureRequest& request);

private:
    std::map<QString, std::unique_ptr<Typeface>> typefaces_;
};

}  // namespace quorvel
