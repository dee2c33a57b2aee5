// BMP: 8-bit with a grey palette for a grey picture, 24-bit otherwise.
#include <QImageWriter>
#include <cerrno>

#include "picture/Encoders.h"
#include "picture/PictureWriter.h"

namespace quorvel::encoders {

namespace {

bool WriteBmp(const QImage& image, Sink& sink) {
    QImageWriter writer(&sink.device, "bmp");
    errno = 0;
    if (writer.write(image))
        return true;
    sink.systemError = errno;
    return false;
}

}  // namespace

bool EncodeBmp(const QImage& rgb32, Sink& sink) {
    if (!IsGreyPicture(rgb32))
        return WriteBmp(rgb32, sink);  // Qt stores RGB32 as 24-bit
    QImage indexed(rgb32.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return false;
    QList<QRgb> greys(256);
    for (int i = 0; i < 256; ++i)
        greys[i] = qRgb(i, i, i);
    indexed.setColorTable(greys);
    for (int y = 0; y < rgb32.height(); ++y)
        GreyRow(rgb32, y, indexed.scanLine(y));
    return WriteBmp(indexed, sink);
}

}  // namespace quorvel::encoders
