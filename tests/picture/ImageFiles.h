#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <optional>

#include "core/Outcome.h"
#include "picture/Drawing.h"
#include "picture/PictureType.h"

// Pictures as QImages, for the picture tests: a drawing's pixels, a picture drawn from a request,
// and a QImage written through the program's raster writers.
namespace quorvel::testing {

// The typeface at the given size, as the GUI's text would show it.
QFont PictureFont(const QString& typeface, int points);

// The drawing's pixels as a 32-bit picture.
QImage PictureImage(const Drawing& drawing);

// The picture, or a null image when its size is unusable.
QImage BuildPicture(const PictureRequest& request);

// True when every pixel has equal red, green and blue.
bool IsGreyPicture(const QImage& picture);

// Writes the pixels as a raster type made for dpi (grey when the picture is grey, else colour).
Done WritePicture(const QImage& picture, PictureType type, const QString& fileName, int dpi = 600);

}  // namespace quorvel::testing
