/*
 * Turns an image into one flat block of bytes and back. Both directions rely on the same header
 * size, pixel size and byte order. A change to the layout must therefore be made in both, and
 * stored pictures written again.
 */
#include "ui/widgets/PictureBytes.h"

#include <QtEndian>

namespace quorvel {

namespace {

constexpr qsizetype kHeaderBytes = 8;
constexpr qsizetype kPixelBytes = 4;
// Far beyond any picture of the program; keeps width × height clear of overflow.
constexpr quint32 kMostSide = 4096;

}  // namespace

QByteArray PictureBytes(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A 3 by 2 picture takes 8 + 3 * 2 * 4 = 32 bytes. A null one gives just a header of zeros,
    // which reads back as a null image.
    QByteArray bytes(kHeaderBytes + qsizetype{pixels.width()} * pixels.height() * kPixelBytes,
                     Qt::Uninitialized);
    char* out = bytes.data();
    qToLittleEndian<quint32>(quint32(pixels.width()), out);
    qToLittleEndian<quint32>(quint32(pixels.height()), out + 4);
    out += kHeaderBytes;
    for (int y = 0; y < pixels.height(); ++y) {
        qToLittleEndian<quint32>(pixels.constScanLine(y), pixels.width(), out);
        out += qsizetype{pixels.width()} * kPixelBytes;
    }
    return bytes;
}

QImage PictureFromBytes(QByteArrayView bytes) {
    if (bytes.size() < kHeaderBytes) {
        return {};
    }
    const quint32 width = qFromLittleEndian<quint32>(bytes.data());
    const quint32 height = qFromLittleEndian<quint32>(bytes.data() + 4);
    // The length must match exactly, neither short nor long, so the row loop below cannot read
    // past the end.
    if (width == 0 || height == 0 || width > kMostSide || height > kMostSide ||
        bytes.size() != kHeaderBytes + qsizetype{width} * height * kPixelBytes) {
        return {};
    }
    QImage picture(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    const char* in = bytes.data() + kHeaderBytes;
    for (int y = 0; y < picture.height(); ++y) {
        qFromLittleEndian<quint32>(in, width, picture.scanLine(y));
        in += qsizetype{width} * kPixelBytes;
    }
    return picture;
}

}  // namespace quorvel
