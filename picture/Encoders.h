#pragma once

// What the four format writers share: the file being written and the rows of a picture.
// Private to the picture library.

#include <QIODevice>
#include <QImage>
#include <cstddef>

namespace quorvel::encoders {

// The file being written and, after a failed write, the system's reason (errno), which says
// more than the device's own message.
struct Sink {
    QIODevice& device;
    int systemError = 0;
};

bool Write(Sink& sink, const void* data, std::size_t length);

inline const QRgb* Row(const QImage& rgb32, int y) {
    return reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
}

// Rows of a 32-bit picture: for a grey picture the blue byte is the grey level.
void GreyRow(const QImage& rgb32, int y, uchar* out);
void RgbRow(const QImage& rgb32, int y, uchar* out);

// Each takes a picture in QImage::Format_RGB32 and writes the whole file to the sink.
bool EncodeBmp(const QImage& rgb32, Sink& sink);
bool EncodeGif(const QImage& rgb32, Sink& sink);
bool EncodeJpeg(const QImage& rgb32, Sink& sink);
bool EncodePng(const QImage& rgb32, Sink& sink);

}  // namespace quorvel::encoders
