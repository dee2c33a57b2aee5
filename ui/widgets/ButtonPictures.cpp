#include "ui/widgets/ButtonPictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>

#include "ui/widgets/PictureBytes.h"

// The resources of a static library are registered by hand, outside any namespace.
static void RegisterPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace quorvel {

namespace {

// The square sizes a button picture is kept at, smallest first: those ui/CMakeLists.txt draws.
constexpr std::array kButtonSizes{QUORVEL_BUTTON_PICTURE_SIZES};

QImage StoredPicture(const QString& fileName) {
    const QResource resource(QStringLiteral(":/pictures/") + fileName);
    return PictureFromBytes(resource.uncompressedData());
}

// The kept size that draws a picture of this size best: the same, or the nearest larger one, or
// the largest of all.
int KeptSizeFor(const QSize& size) {
    const int wanted = std::max(size.width(), size.height());
    for (const int kept : kButtonSizes) {
        if (kept >= wanted) {
            return kept;
        }
    }
    return kButtonSizes.back();
}

// Shows one of the program's button pictures at the size a button asks for, when it is painted:
// as it was drawn from its SVG file at that size, or else scaled from the nearest larger one.
class PictureEngine final : public QIconEngine {
public:
    explicit PictureEngine(QString name) : name_(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key =
            QStringLiteral("%1@%2x%3/%4").arg(name_).arg(size.width()).arg(size.height()).arg(mode);
        QPixmap picture;
        if (QPixmapCache::find(key, &picture)) {
            return picture;
        }
        QImage kept = StoredPicture(QStringLiteral("%1-%2.argb").arg(name_).arg(KeptSizeFor(size)));
        if (kept.size() != size && !kept.isNull()) {
            kept = kept.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        picture = QPixmap::fromImage(std::move(kept));
        if (mode != QIcon::Normal && !picture.isNull()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        QPixmapCache::insert(key, picture);
        return picture;
    }

    QIconEngine* clone() const override { return new PictureEngine(name_); }
    QString key() const override { return QStringLiteral("QuorvelPicture"); }

private:
    QString name_;
};

}  // namespace

void LoadPictures() {
    static const bool loaded = (RegisterPictures(), true);
    Q_UNUSED(loaded);
}

QPixmap DialogPicture(const QString& name) {
    LoadPictures();
    return QPixmap::fromImage(StoredPicture(name + QStringLiteral(".argb")));
}

QIcon ButtonPicture(const QString& name) {
    LoadPictures();
    return QIcon(new PictureEngine(name));
}

}  // namespace quorvel
