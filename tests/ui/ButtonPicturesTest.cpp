// The windows' pictures, drawn from their SVG files when the program is built: each shows exactly
// what its file draws, at a dialog's own size and at the button sizes kept, and sizes not kept
// still give a whole picture. The bytes they are kept in read back as written, and bytes that
// hold no picture give none.
#include "ui/widgets/ButtonPictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "ui/widgets/PictureBytes.h"

namespace quorvel {
namespace {

QString SourceFile(const char* name) {
    return QStringLiteral(QUORVEL_PICTURES_DIR "/%1.svg").arg(QLatin1String(name));
}

// An invalid size, such as a default QSize(), stands for the size the file itself declares. The
// fill must come first: a QImage made from a size starts with undefined pixels, and what the
// drawing leaves uncovered would then differ from run to run.
QImage DrawnNow(const QString& svgPath, QSize size) {
    QSvgRenderer svg(svgPath);
    QImage picture(size.isValid() ? size : svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    return picture;
}

// QImage equality also compares the pixel format, so both sides of a comparison must be in the
// format DrawnNow uses.
QImage AsPremultiplied(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool AnyInk(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(ButtonPicturesTest, DialogPicturesAreTheirFilesDrawnAtTheirOwnSize) {
    for (const char* name : {"aboutbox", "tipbox", "updatebox"}) {
        SCOPED_TRACE(name);
        const QImage drawn = DrawnNow(SourceFile(name), QSize());
        const QImage kept = AsPremultiplied(DialogPicture(QLatin1String(name)));
        ASSERT_EQ(kept.size(), drawn.size());
        EXPECT_TRUE(kept == drawn);
    }
}

TEST(ButtonPicturesTest, ButtonPicturesAreTheirFilesDrawnAtTheSizesKept) {
    for (const char* name : {"make", "cross", "printer", "tips"}) {
        for (const int size : {16, 18, 20, 24, 48}) {
            SCOPED_TRACE(testing::Message() << name << " at " << size);
            // The equality below covers the size too, so an icon that answered with a smaller
            // pixmap would fail here.
            const QImage kept =
                AsPremultiplied(ButtonPicture(QLatin1String(name)).pixmap(QSize(size, size)));
            EXPECT_TRUE(kept == DrawnNow(SourceFile(name), QSize(size, size)));
        }
    }
}

TEST(ButtonPicturesTest, OtherSizesAndModesGiveWholePictures) {
    const QIcon icon = ButtonPicture(QStringLiteral("disk"));
    // None of these is a kept size: 12 lies below the smallest, 30 between 24 and 48, and 64 above
    // the largest. A plain QIcon does not enlarge its pixmaps, so the size check at 64 matters
    // most.
    for (const int size : {12, 30, 64}) {
        SCOPED_TRACE(size);
        const QImage normal = AsPremultiplied(icon.pixmap(QSize(size, size)));
        EXPECT_EQ(normal.size(), QSize(size, size));
        EXPECT_TRUE(AnyInk(normal));
        const QImage disabled = AsPremultiplied(icon.pixmap(QSize(size, size), QIcon::Disabled));
        EXPECT_EQ(disabled.size(), QSize(size, size));
        EXPECT_TRUE(AnyInk(disabled));
        EXPECT_FALSE(disabled == normal);
    }
    EXPECT_TRUE(DialogPicture(QStringLiteral("nosuchpicture")).isNull());
}

TEST(PictureBytesTest, APictureReadsBackAsWritten) {
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // setPixel stores the value as given, so in this format the colour has to be premultiplied
    // first: (10, 200, 30) at alpha 128 becomes (5, 100, 15).
    picture.setPixel(0, 0, qPremultiply(qRgba(255, 0, 0, 255)));
    picture.setPixel(2, 1, qPremultiply(qRgba(10, 200, 30, 128)));
    const QImage back = PictureFromBytes(PictureBytes(picture));
    EXPECT_TRUE(back == picture);
}

TEST(PictureBytesTest, BytesThatHoldNoPictureGiveNone) {
    const QByteArray whole = PictureBytes(QImage(2, 2, QImage::Format_ARGB32_Premultiplied));
    QByteArray zeroWide = whole;
    // The header starts with the width, lowest byte first. Clearing byte 0 turns 2 into 0, and
    // setting byte 3 adds 16,777,216.
    zeroWide[0] = 0;
    QByteArray huge = whole;
    huge[3] = 1;  // a width of 16,777,218
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"nothing", {}},
        {"half a header", whole.left(4)},
        {"a header alone", whole.left(8)},
        {"a pixel short", whole.chopped(4)},
        {"a pixel over", whole + QByteArray(4, '\0')},
        {"no width", zeroWide},
        {"a width beyond reason", huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(PictureFromBytes(c.bytes).isNull());
    }
}

}  // namespace
}  // namespace quorvel
