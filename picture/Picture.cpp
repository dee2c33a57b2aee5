#include "picture/Picture.h"

#include "picture/Raster.h"

namespace quorvel {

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

}  // namespace quorvel
