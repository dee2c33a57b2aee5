#include "picture/SvgCheck.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace quorvel {

bool SvgFileCheck::readsFromFile(PictureType type) const {
    return type == PictureType::Svg || PictureCheck::readsFromFile(type);
}

ReadBackOutcome SvgFileCheck::readBack(const QString& fileName, PictureType type,
                                       const Drawing& drawing) const {
    if (type != PictureType::Svg) {
        return PictureCheck::readBack(fileName, type, drawing);
    }
    QSvgRenderer svg(fileName);
    const QRectF box = svg.viewBoxF();
    if (!svg.isValid() || box.isEmpty()) {
        return QStringLiteral("the file read back is not an SVG picture");
    }
    // Rendered straight at the size the decoder gets: one pixel of it per pixel of the box.
    const int factor = ShrinkFactor(static_cast<int>(std::ceil(box.width())), kWidestScanned);
    QImage image(static_cast<int>(std::ceil(box.width() / factor)),
                 static_cast<int>(std::ceil(box.height() / factor)), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter, QRectF(0, 0, box.width() / factor, box.height() / factor));
    painter.end();
    GreyPicture grey{image.width(), image.height(), {}};
    grey.pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        grey.pixels.insert(grey.pixels.end(), row, row + image.width());
    }
    return grey;
}

}  // namespace quorvel
