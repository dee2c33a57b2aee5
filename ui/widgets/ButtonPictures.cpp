#include "ui/widgets/ButtonPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources of a static library are registered by hand, outside any namespace.
static void registerPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace quorvel {

namespace {

QPixmap render(QSvgRenderer& svg, int pixels) {
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter);
    return pixmap;
}

}  // namespace

void LoadPictures() {
    static const bool loaded = (registerPictures(), true);
    Q_UNUSED(loaded);
}

QIcon ButtonPicture(const QString& name) {
    LoadPictures();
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

}  // namespace quorvel
