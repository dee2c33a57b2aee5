#include "tests/picture/ImageFiles.h"

#include <vector>

#include "core/Resolution.h"
#include "picture/PictureRows.h"
#include "picture/Raster.h"
#include "picture/formats/FileWriting.h"

namespace quorvel::testing {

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

QFont PictureFont(const QString& typeface, int points) {
    QFont font(typeface);
    font.setPixelSize(PointsToPixels(points));
    // Subpixel rendering would give the edges colour fringes.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

QImage PictureImage(const Drawing& drawing) {
    QImage picture(drawing.width, drawing.height, QImage::Format_RGB32);
    if (picture.isNull()) {
        return {};
    }
    RasterRows rows(std::make_shared<const RasterEdges>(drawing));
    for (int y = 0; y < drawing.height; ++y) {
        const std::uint8_t* grey = rows.row(y);
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < drawing.width; ++x) {
            out[x] = qRgb(grey[x], grey[x], grey[x]);
        }
    }
    return picture;
}

QImage BuildPicture(const PictureRequest& request) {
    PictureMaker maker;
    const auto drawing = maker.draw(request);
    return drawing ? PictureImage(*drawing) : QImage();
}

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

Done WritePicture(const QImage& picture, PictureType type, const QString& fileName, int dpi) {
    if (picture.isNull()) {
        return CannotCreate(fileName, QStringLiteral("The picture is empty."));
    }
    if (IsVectorType(type)) {
        return CannotCreate(fileName, QStringLiteral("A vector file needs the drawing."));
    }
    ImageRows rows(picture);
    return WritePictureRows(rows, type, dpi, fileName);
}

}  // namespace quorvel::testing
