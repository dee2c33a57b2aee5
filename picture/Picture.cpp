#include "picture/Picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace quorvel {

int PointsToPixels(int points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QString TrimLeadingControls(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).unicode() <= 32)
        ++start;
    return text.mid(start);
}

QFont PictureFont(const QString& typeface, int points) {
    QFont font(typeface);
    font.setPixelSize(PointsToPixels(points));
    // Subpixel rendering would give the edges colour fringes; a grey picture stores smaller.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

PictureLayout LayoutPicture(const QString& barText, const QFont& font, const ResolutionRow& row,
                            bool letterA) {
    const QFontMetrics metrics(font);
    PictureLayout l;
    l.text = TrimLeadingControls(barText);
    l.lineHeight = metrics.ascent() + metrics.descent();
    l.textWidth = metrics.horizontalAdvance(l.text);
    l.secondCharWidth = l.text.size() >= 2 ? metrics.horizontalAdvance(l.text.mid(1, 1)) : 0;
    l.raise = letterA ? l.lineHeight / 4 : 0;
    const int top = letterA ? row.topLetterA : row.top;
    l.width = 3 * row.side + l.textWidth + 2 * l.secondCharWidth;
    l.height = top + l.lineHeight + row.bottom - l.raise;
    l.textX = row.side + l.secondCharWidth;
    l.textY = top - l.raise;
    return l;
}

QImage BuildPicture(const PictureRequest& request) {
    if (request.pointSize < 1 || request.pointSize > kMaxPointSize)
        return {};
    const QFont font = PictureFont(request.typeface,
                                   ExportFontSize(request.pointSize, request.row, request.letterA));
    const PictureLayout l = LayoutPicture(request.barText, font, request.row, request.letterA);
    if (l.width <= 0 || l.height <= 0 || qint64{l.width} * l.height > kMaxPicturePixels)
        return {};

    QImage picture(l.width, l.height, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(l.textX, l.textY + QFontMetrics(font).ascent()), l.text);
    return picture;
}

}  // namespace quorvel
