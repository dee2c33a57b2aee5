/*
 * Renders one SVG resource into an icon of several pixel sizes; a missing or unreadable picture
 * gives an empty icon.
 */
#include "ButtonPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QPixmap render(QSvgRenderer& svg, int pixels) {
    QPixmap pixmap(pixels, pixels);
    // A new pixmap holds undefined pixels until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter);
    return pixmap;
}

}  // namespace

QIcon ButtonPicture(const QString& name) {
    QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(name));
    QIcon icon;
    if (!svg.isValid()) {
        return icon;
    }
    for (int pixels : {16, 20, 32, 40}) {
        icon.addPixmap(render(svg, pixels));
    }
    return icon;
}
