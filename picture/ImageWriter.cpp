// Writing a picture that exists only as pixels (a QImage), through the same raster writers.
#include <QImage>
#include <vector>

#include "picture/formats/FileWriting.h"
#include "picture/PictureRows.h"
#include "picture/PictureWriter.h"

namespace quorvel {

namespace {

const QRgb* Row(const QImage& rgb32, int y) {
    return reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
}

QImage AsRgb32(const QImage& picture) {
    return picture.format() == QImage::Format_RGB32 ? picture
                                                    : picture.convertToFormat(QImage::Format_RGB32);
}

// A grey picture as grey levels (the blue byte of each pixel), any other as red, green, blue.
class ImageRows : public PictureRows {
public:
    explicit ImageRows(const QImage& picture)
        : image_(AsRgb32(picture)),
          grey_(IsGreyPicture(image_)),
          row_(static_cast<std::size_t>(image_.width()) * (grey_ ? 1 : 3)) {}

    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    int channels() const override { return grey_ ? 1 : 3; }

    const std::uint8_t* row(int y) override {
        const QRgb* in = Row(image_, y);
        std::uint8_t* out = row_.data();
        for (int x = 0; x < image_.width(); ++x) {
            if (grey_) {
                *out++ = static_cast<std::uint8_t>(qBlue(in[x]));
            } else {
                *out++ = static_cast<std::uint8_t>(qRed(in[x]));
                *out++ = static_cast<std::uint8_t>(qGreen(in[x]));
                *out++ = static_cast<std::uint8_t>(qBlue(in[x]));
            }
        }
        return row_.data();
    }

private:
    QImage image_;
    bool grey_;
    std::vector<std::uint8_t> row_;
};

}  // namespace

bool IsGreyPicture(const QImage& picture) {
    const QImage rgb32 = AsRgb32(picture);
    const int width = rgb32.width();
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* in = Row(rgb32, y);
        for (int x = 0; x < width; ++x) {
            // Zero when blue equals green and green equals red.
            if (((in[x] ^ (in[x] >> 8)) & 0xffff) != 0) {
                return false;
            }
        }
    }
    return true;
}

std::optional<QString> WritePicture(const QImage& picture, PictureType type,
                                    const QString& fileName) {
    if (picture.isNull()) {
        return CannotCreate(fileName, QStringLiteral("The picture is empty."));
    }
    if (IsVectorType(type)) {
        return CannotCreate(fileName, QStringLiteral("A vector file needs the drawing."));
    }
    ImageRows rows(picture);
    return WritePictureRows(rows, type, fileName);
}

}  // namespace quorvel
