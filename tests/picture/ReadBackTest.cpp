// The scan check's read-back takes only the picture just written: a file swapped in at the name
// (by anyone who can write to the folder) fails the check with a message, before its header's
// sizes cost any memory, and never blocks or ends the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "picture/ReadBack.h"
#include "tests/picture/ImageFiles.h"

namespace quorvel {
namespace {

QByteArray Big32(quint32 v) {
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return {bytes, 4};
}

QByteArray Little32(quint32 v) {
    const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return {bytes, 4};
}

QByteArray Little16(quint16 v) {
    return Little32(v).left(2);
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

QByteArray PngChunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    const auto crc = static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return Big32(quint32(data.size())) + typed + Big32(crc);
}

// An 8-bit grey PNG header of that size, and the rest of a whole file after it.
QByteArray PngOfSize(quint32 width, quint32 height) {
    return kPngSignature +
           PngChunk("IHDR", Big32(width) + Big32(height) + QByteArray("\x08\0\0\0\0", 5)) +
           PngChunk("IEND", {});
}

// A BMP header: 24-bit, the rows from dataStart on, `rows` bytes of them.
QByteArray Bmp(qint32 width, qint32 height, int rowBytes) {
    QByteArray head = "BM" + Little32(quint32(54 + rowBytes)) + Little32(0) + Little32(54) +
                      Little32(40) + Little32(quint32(width)) + Little32(quint32(height)) +
                      Little16(1) + Little16(24) + Little32(0) + Little32(quint32(rowBytes)) +
                      Little32(0) + Little32(0) + Little32(0) + Little32(0);
    return head + QByteArray(rowBytes, '\xff');
}

// A GIF whose first image claims that size, with no pixels after it.
QByteArray GifOfSize(quint16 width, quint16 height) {
    return "GIF89a" + Little16(width) + Little16(height) + QByteArray("\x80\0\0", 3) +
           QByteArray("\0\0\0\xff\xff\xff", 6) + "," + Little16(0) + Little16(0) + Little16(width) +
           Little16(height) + QByteArray(1, '\0') + QByteArray("\x02", 1);
}

// A baseline JPEG header of that size, up to its first scan.
QByteArray JpegOfSize(quint16 width, quint16 height) {
    const auto big16 = [](quint16 v) { return Big32(v).right(2); };
    return QByteArray("\xff\xd8", 2) + QByteArray("\xff\xc0\0\x0b\x08", 5) + big16(height) +
           big16(width) + QByteArray("\x01\x01\x11\0", 4) +
           QByteArray("\xff\xda\0\x08\x01\x01\0\0\x3f\0", 10) + QByteArray("\xff\xd9", 2);
}

QString NotWritten(const char* type) {
    return QStringLiteral("the file read back is not the %1 picture just written").arg(type);
}

QString OtherSize(const char* type, const char* size) {
    return QStringLiteral(
               "the file read back is a %1 picture of %2 pixels, not the 4 x 2 just "
               "written")
        .arg(type, size);
}

struct HostileRow {
    const char* why;
    PictureType type;
    QByteArray bytes;
    QString message;
};

// Each row: what was found at the name after a 4 x 2 picture was written there.
std::vector<HostileRow> HostileRows() {
    const QByteArray goodPngHead = PngOfSize(4, 2).left(33);
    return {
        {"a 32-byte PNG whose first chunk claims 0xFFFFFFF0 bytes: once 4.2 GB", PictureType::Png,
         kPngSignature + Big32(0xFFFFFFF0) + "IHDR" + QByteArray(16, '\0'), NotWritten("PNG")},
        {"a PNG of 1 x 2147483647: once gigabytes of rows", PictureType::Png,
         PngOfSize(1, 2147483647), OtherSize("PNG", "1 x 2147483647")},
        {"a PNG of another size", PictureType::Png, PngOfSize(2, 4), OtherSize("PNG", "2 x 4")},
        {"image data that claims more than the file holds", PictureType::Png,
         goodPngHead + Big32(100000) + "IDAT" + QByteArray(20, '\0'), NotWritten("PNG")},
        {"image data before the header", PictureType::Png,
         kPngSignature + PngChunk("IDAT", QByteArray(8, '\0')) + PngOfSize(4, 2).mid(8),
         NotWritten("PNG")},
        {"a PNG without its rows", PictureType::Png, PngOfSize(4, 2), NotWritten("PNG")},
        {"a BMP 2147483647 wide: once gigabytes a row", PictureType::Bmp, Bmp(2147483647, 2, 16),
         OtherSize("BMP", "2147483647 x 2")},
        {"a BMP whose height is the lowest int: negated, it overflowed", PictureType::Bmp,
         Bmp(4, INT_MIN, 16), OtherSize("BMP", "4 x 2147483648")},
        {"a BMP whose rows run past the end of the file", PictureType::Bmp, Bmp(4, 2, 15),
         NotWritten("BMP")},
        {"a PNG where a BMP was written", PictureType::Bmp, PngOfSize(4, 2), NotWritten("BMP")},
        {"a GIF of 65535 x 65535: once 4.2 GB of pixels", PictureType::Gif, GifOfSize(65535, 65535),
         OtherSize("GIF", "65535 x 65535")},
        {"a GIF of the size with its pixels missing", PictureType::Gif, GifOfSize(4, 2),
         NotWritten("GIF")},
        {"a JPEG of 65000 x 65000", PictureType::Jpeg, JpegOfSize(65000, 65000),
         OtherSize("JPEG", "65000 x 65000")},
        {"a JPEG cut off after its first bytes", PictureType::Jpeg, QByteArray("\xff\xd8\xff", 3),
         NotWritten("JPEG")},
    };
}

class ReadBackTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(ReadBackTest, AFileThatIsNotThePictureWrittenFailsWithAMessage) {
    for (const HostileRow& row : HostileRows()) {
        const QString file = path("swapped");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(row.bytes);
        out.close();
        const ReadBackOutcome back = ReadRasterFile(file, row.type, {4, 2}, 2000);
        ASSERT_TRUE(!back.ok()) << row.why;
        EXPECT_EQ(back.message(), row.message.toStdString()) << row.why;
    }
}

TEST_F(ReadBackTest, APipeAtTheNameIsRefusedWithoutWaitingForIt) {
    const QString fifo = path("swapped.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ReadBackOutcome back = ReadRasterFile(fifo, PictureType::Png, {4, 2}, 2000);
    ASSERT_TRUE(!back.ok());
    EXPECT_EQ(QString::fromStdString(back.message()), "the file read back is not a regular file");
}

// The picture the writers made reads back in every type, and only at the size it was made.
TEST_F(ReadBackTest, ThePictureWrittenReadsBackOnlyAtItsOwnSize) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 4; x < 36; x += 4) {
        for (int y = 0; y < 20; ++y) {
            picture.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    for (const PictureType type :
         {PictureType::Bmp, PictureType::Gif, PictureType::Jpeg, PictureType::Png}) {
        const QString file = path("p." + PictureTypeName(type));
        ASSERT_TRUE(testing::WritePicture(picture, type, file).ok());
        const ReadBackOutcome back = ReadRasterFile(file, type, {40, 20}, 2000);
        ASSERT_TRUE(back.ok()) << back.message();
        const GreyPicture& grey = back.value();
        EXPECT_EQ(grey.width, 40);
        EXPECT_EQ(grey.height, 20);
        EXPECT_LT(grey.pixels[4], 64) << "a bar";
        EXPECT_GT(grey.pixels[2], 192) << "a space";

        const ReadBackOutcome other = ReadRasterFile(file, type, {40, 21}, 2000);
        ASSERT_TRUE(!other.ok());
        EXPECT_EQ(QString::fromStdString(other.message()),
                  QStringLiteral("the file read back is a %1 picture of 40 x 20 pixels, not the "
                                 "40 x 21 just written")
                      .arg(type == PictureType::Jpeg ? QStringLiteral("JPEG")
                                                     : PictureTypeName(type).toUpper()));
    }
}

TEST(ShrinkFactorTest, TheWidestIntNeedsNoOverflow) {
    EXPECT_EQ(ShrinkFactor(INT_MAX, 2000), 1073742);
    EXPECT_EQ(ShrinkFactor(4000, 2000), 2);
    EXPECT_EQ(ShrinkFactor(4001, 2000), 3);
}

}  // namespace
}  // namespace quorvel
