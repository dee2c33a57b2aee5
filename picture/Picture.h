#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include "picture/Drawing.h"

// The exported picture as pixels in a QImage, for the GUI and for tests: the same rows the
// writers make from the drawing.
namespace quorvel {

// The typeface at the given size, as the GUI's text would show it.
QFont PictureFont(const QString& typeface, int points);

// The drawing's pixels as a 32-bit picture.
QImage PictureImage(const Drawing& drawing);

// The picture, or a null image when its size is unusable.
QImage BuildPicture(const PictureRequest& request);

}  // namespace quorvel
