#include "ui/widgets/ButtonPictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

// The resources of a static library are registered by hand, outside any namespace.
static void RegisterPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace quorvel {

namespace {

// Draws one of the program's SVG pictures at the size a button asks for, when it is painted.
// Qt's own SVG icon engine would do the same, but is a plugin loaded while the windows are made.
class PictureEngine final : public QIconEngine {
public:
    explicit PictureEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key =
            QStringLiteral("%1@%2x%3/%4").arg(path_).arg(size.width()).arg(size.height()).arg(mode);
        QPixmap picture;
        if (QPixmapCache::find(key, &picture)) {
            return picture;
        }
        picture = QPixmap(size);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            QSvgRenderer(path_).render(&painter);
        }
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        QPixmapCache::insert(key, picture);
        return picture;
    }

    QIconEngine* clone() const override { return new PictureEngine(path_); }
    QString key() const override { return QStringLiteral("QuorvelPicture"); }

private:
    QString path_;
};

}  // namespace

void LoadPictures() {
    static const bool loaded = (RegisterPictures(), true);
    Q_UNUSED(loaded);
}

// Drawn here rather than loaded as a pixmap: loading an SVG file as a picture goes through Qt's
// image plugins, every one of which is looked at and the SVG one loaded, the first time a
// dialog opens.
QPixmap DialogPicture(const QString& name) {
    LoadPictures();
    const QString path = QStringLiteral(":/pictures/%1.svg").arg(name);
    QSvgRenderer renderer(path);
    QPixmap picture(renderer.defaultSize());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

QIcon ButtonPicture(const QString& name) {
    LoadPictures();
    return QIcon(new PictureEngine(QStringLiteral(":/pictures/%1.svg").arg(name)));
}

}  // namespace quorvel
