#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace quorvel {

// A picture kept as bytes, ready to show without drawing: its width and height as 32-bit
// little-endian numbers, then its pixels row by row, each a premultiplied ARGB value as a 32-bit
// little-endian number.
QByteArray PictureBytes(const QImage& picture);

// The picture those bytes hold; a null image when they hold none.
QImage PictureFromBytes(QByteArrayView bytes);

}  // namespace quorvel
