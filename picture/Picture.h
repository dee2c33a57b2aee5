#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include "picture/Resolution.h"

// The exported picture: the bar-code text drawn in its typeface on white, with margins
// scaled for the chosen printer resolution.
namespace quorvel {

// S points at the screen's 96 pixels per inch, as an em height in whole pixels.
int PointsToPixels(int points);

// The text as drawn: leading blanks and control characters (code 32 and below) removed.
QString TrimLeadingControls(const QString& text);

// The typeface at the given size, set up so that anti-aliased edges stay grey.
QFont PictureFont(const QString& typeface, int points);

// Everything the picture's size and the text's position are made of.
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
};

PictureLayout LayoutPicture(const QString& barText, const QFont& font, const ResolutionRow& row,
                            bool letterA);

struct PictureRequest {
    QString barText;    // the text of the main window's output box
    QString typeface;   // family name
    int pointSize = 0;  // the main window's point size (before scaling)
    ResolutionRow row = kResolutionRows[1];
    bool letterA = false;
};

// Point sizes outside 1..kMaxPointSize, and pictures above kMaxPicturePixels, are refused
// rather than attempted: the largest real picture (1200 dpi, Bookland with its add-on at
// 60 points) has about 15 million pixels.
inline constexpr int kMaxPointSize = 1000;
inline constexpr qint64 kMaxPicturePixels = 200'000'000;

// The picture, or a null image when its size is unusable.
QImage BuildPicture(const PictureRequest& request);

}  // namespace quorvel
