// The four writers: what lands on disk is the declared format, holds every pixel it must,
// and a failed write leaves the folder as it was.
#include <gif_lib.h>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif
#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "core/Ean.h"
#include "picture/Drawing.h"
#include "picture/ExactPicture.h"
#include "picture/PictureWriter.h"
#include "picture/Raster.h"
#include "tests/picture/ImageFiles.h"
#include "tests/support/Scan.h"

namespace quorvel {
namespace {

using quorvel::WritePicture;
using testing::IsGreyPicture;
using testing::WritePicture;

using testing::ReferenceSymbol;
using testing::Scan;

// A grey symbol: a fractional module width leaves anti-aliased grey edges.
QImage GreySymbol() {
    return ReferenceSymbol("9780306406157", 2.5, 60);
}

// The same symbol with a colour gradient beside it: far more than 256 colours.
QImage ColourPicture() {
    QImage picture = GreySymbol();
    QPainter painter(&picture);
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 40; ++y) {
            painter.fillRect(x, y, 1, 1, QColor(x * 6, y * 6, 128));
        }
    }
    return picture;
}

// Tall: runs of equal rows long enough to be stored as copies of the row above.
QImage TallGreySymbol() {
    return ReferenceSymbol("9780306406157", 2.5, 400);
}

QImage TallColourPicture() {
    QImage picture = TallGreySymbol();
    QPainter painter(&picture);
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 40; ++y) {
            painter.fillRect(x, y, 1, 1, QColor(x * 6, y * 6, 128));
        }
    }
    return picture;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 BigEndian32(const QByteArray& data, qsizetype at) {
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<uchar>(data[at + i]);
    }
    return v;
}

quint16 LittleEndian16(const QByteArray& data, qsizetype at) {
    return static_cast<quint16>(static_cast<uchar>(data[at]) | static_cast<uchar>(data[at + 1])
                                                                   << 8);
}

class WriterTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir;
};

// ---- PNG

struct PngFile {
    quint32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    QByteArray compressed;  // all IDAT data
};

PngFile ParsePng(const QByteArray& data) {
    PngFile png;
    EXPECT_TRUE(data.startsWith("\x89PNG\r\n\x1a\n"));
    for (qsizetype at = 8; at + 12 <= data.size();) {
        const quint32 length = BigEndian32(data, at);
        const QByteArray type = data.mid(at + 4, 4);
        const QByteArray body = data.mid(at + 8, length);
        if (type == "IHDR") {
            png.width = BigEndian32(body, 0);
            png.height = BigEndian32(body, 4);
            png.bitDepth = static_cast<uchar>(body[8]);
            png.colourType = static_cast<uchar>(body[9]);
            png.interlace = static_cast<uchar>(body[12]);
        } else if (type == "IDAT") {
            png.compressed += body;
        }
        at += 12 + length;
    }
    return png;
}

struct PngCase {
    const char* name;
    QImage (*picture)();
    int colourType;  // 0 grey, 2 RGB
    int channels;
};

void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.name;
}

class PngTest : public WriterTest, public ::testing::WithParamInterface<PngCase> {};

TEST_P(PngTest, GreyOrRgbUnfilteredExceptSubLevelSevenLossless) {
    const QImage picture = GetParam().picture();
    const QString file = path("p.png");
    ASSERT_TRUE(WritePicture(picture, PictureType::Png, file).ok());

    const PngFile png = ParsePng(ReadAll(file));
    EXPECT_EQ(png.width, static_cast<quint32>(picture.width()));
    EXPECT_EQ(png.height, static_cast<quint32>(picture.height()));
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, GetParam().colourType);
    EXPECT_EQ(png.interlace, 0);

    // zlib header: deflate, and the level bits say "maximum" (3) for levels 7 to 9; level 6
    // would give 2, levels 2 to 5 give 1.
    ASSERT_GE(png.compressed.size(), 2);
    const auto cmf = static_cast<uchar>(png.compressed[0]);
    const auto flg = static_cast<uchar>(png.compressed[1]);
    EXPECT_EQ(cmf & 0x0f, 8);
    EXPECT_EQ(flg >> 6, 3);

    const auto stride = 1 + static_cast<uLongf>(picture.width()) * GetParam().channels;
    std::vector<Bytef> raw(stride * picture.height());
    uLongf rawSize = raw.size();
    ASSERT_EQ(
        uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(png.compressed.constData()),
                   static_cast<uLong>(png.compressed.size())),
        Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < picture.height(); ++y) {
        ASSERT_EQ(raw[y * stride], 1) << "row " << y;
    }

    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), picture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngTest,
                         ::testing::Values(PngCase{"grey", &GreySymbol, 0, 1},
                                           PngCase{"colour", &ColourPicture, 2, 3},
                                           PngCase{"tall_grey", &TallGreySymbol, 0, 1},
                                           PngCase{"tall_colour", &TallColourPicture, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing large enough for the PNG writer to make its two halves at once: bars (rows that
// repeat) with curves above and below them (rows that do not), in both halves.
Drawing LargeDrawing() {
    Drawing d{2400, 1000, 600, {}};
    for (int i = 0; i < 80; ++i) {
        const double left = 40 + i * 28.6, top = 150 + (i % 3) * 10, bottom = 860 - (i % 5) * 7;
        d.outline.moveTo({left, top});
        d.outline.lineTo({left + 11.3 + i % 4, top});
        d.outline.lineTo({left + 11.3 + i % 4, bottom});
        d.outline.lineTo({left, bottom});
        d.outline.close();
    }
    for (const double y : {20.0, 880.0}) {
        d.outline.moveTo({30, y + 100});
        d.outline.cubicTo({600, y - 80}, {1800, y + 200}, {2370, y});
        d.outline.lineTo({2370, y + 100});
        d.outline.close();
    }
    return d;
}

TEST_F(WriterTest, ALargeDrawingMadeInTwoHalvesIsOneLosslessStream) {
    const Drawing drawing = LargeDrawing();
    const QString file = path("large.png");
    ASSERT_TRUE(WritePicture(drawing, PictureType::Png, file).ok());
    const PngFile png = ParsePng(ReadAll(file));
    const auto stride = 1 + static_cast<uLongf>(drawing.width);
    std::vector<Bytef> raw(stride * drawing.height);
    uLongf rawSize = raw.size();
    ASSERT_EQ(  // checks the checksum of all rows, as combined from the halves
        uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(png.compressed.constData()),
                   static_cast<uLong>(png.compressed.size())),
        Z_OK);
    ASSERT_EQ(rawSize, raw.size());

    RasterRows rows(std::make_shared<const RasterEdges>(drawing));
    for (int y = 0; y < drawing.height; ++y) {
        const Bytef* line = raw.data() + y * stride;
        ASSERT_EQ(line[0], 1) << "row " << y;
        const std::uint8_t* expected = rows.row(y);
        std::uint8_t left = 0;
        for (int x = 0; x < drawing.width; ++x) {
            left = static_cast<std::uint8_t>(left + line[1 + x]);  // undoes the Sub filter
            ASSERT_EQ(left, expected[x]) << x << "," << y;
        }
    }
}

// ---- JPEG

// What a JPEG file's headers say of its frame.
struct JpegFrame {
    int baselineFrames = 0;
    int otherFrames = 0;  // progressive, extended or lossless
    int components = 0;
    int firstLuminanceStep = 0;
    int largestSampling = 0;  // the largest H<<4|V of a component: 0x11 subsamples nothing
};

JpegFrame ParseJpeg(const QByteArray& data) {
    JpegFrame frame;
    const auto byte = [&data](qsizetype at) { return static_cast<uchar>(data[at]); };
    for (qsizetype at = 2; at + 4 <= data.size() && byte(at) == 0xff;) {
        const uchar marker = byte(at + 1);
        const qsizetype length = byte(at + 2) << 8 | byte(at + 3);
        if (marker == 0xc0) {
            ++frame.baselineFrames;
            frame.components = byte(at + 9);
            for (int c = 0; c < frame.components; ++c) {
                frame.largestSampling = std::max<int>(frame.largestSampling, byte(at + 11 + 3 * c));
            }
        } else if (marker >= 0xc1 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                   marker != 0xcc) {
            ++frame.otherFrames;
        } else if (marker == 0xdb && frame.firstLuminanceStep == 0) {
            frame.firstLuminanceStep = byte(at + 5);
        }
        if (marker == 0xda) {
            break;  // the scan data follows
        }
        at += 2 + length;
    }
    return frame;
}

// The share of pixels neither black nor white.
double GreyShare(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    long count = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        count += std::count_if(row, row + grey.width(), [](uchar v) { return v != 0 && v != 255; });
    }
    return double(count) / (double(grey.width()) * grey.height());
}

TEST_F(WriterTest, JpegIsBaselineColourQualityNinetyAndScans) {
    const QImage picture = GreySymbol();
    const QString file = path("p.jpg");
    ASSERT_TRUE(WritePicture(picture, PictureType::Jpeg, file).ok());
    const JpegFrame frame = ParseJpeg(ReadAll(file));
    EXPECT_EQ(frame.baselineFrames, 1);
    EXPECT_EQ(frame.otherFrames, 0);
    EXPECT_EQ(frame.components, 3);
    // The standard luminance table starts with 16; quality 90 scales it by 20 %: 3.
    EXPECT_EQ(frame.firstLuminanceStep, 3);

    const QImage readBack(file);
    EXPECT_EQ(readBack.size(), picture.size());
    EXPECT_EQ(Scan(readBack).text, "9780306406157");
}

// An exact picture promises black and white: JPEG cannot keep that promise, but grey at quality
// 100 with nothing subsampled comes closest.
TEST_F(WriterTest, AnExactJpegIsGreyQualityHundredNotSubsampled) {
    ExactRequest request;
    request.barText = QString::fromStdString(EncodeEan13("590123412345")->barString);
    request.humanReadable = false;
    request.dpi = 300;
    auto drawn = DrawExact(request, nullptr);
    ASSERT_TRUE(drawn.ok());
    const QString file = path("exact.jpg");
    ASSERT_TRUE(WritePicture(drawn.value(), PictureType::Jpeg, file).ok());
    const JpegFrame frame = ParseJpeg(ReadAll(file));
    EXPECT_EQ(frame.baselineFrames, 1);
    EXPECT_EQ(frame.components, 1) << "grey";
    EXPECT_EQ(frame.firstLuminanceStep, 1) << "quality 100";
    EXPECT_EQ(frame.largestSampling, 0x11) << "nothing subsampled";
    const QImage readBack(file);
    EXPECT_EQ(Scan(readBack).text, "5901234123457");
    // Colour at quality 90 leaves about one pixel in seven grey.
    EXPECT_LT(GreyShare(readBack), 0.02);
}

// ---- GIF

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

struct GifPicture {
    int paletteSize = 0;
    QImage image;
};

GifPicture ReadGif(const QString& file) {
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(QFile::encodeName(file), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount != 1) {
        return {};
    }
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* map =
        frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    GifPicture out{map->ColorCount, QImage(gif->SWidth, gif->SHeight, QImage::Format_RGB32)};
    for (int y = 0; y < gif->SHeight; ++y) {
        for (int x = 0; x < gif->SWidth; ++x) {
            const GifColorType c = map->Colors[frame.RasterBits[y * gif->SWidth + x]];
            out.image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
        }
    }
    return out;
}

TEST_F(WriterTest, GifKeepsEveryGreyLevelAndScans) {
    const QImage picture = GreySymbol();
    const QString file = path("p.gif");
    ASSERT_TRUE(WritePicture(picture, PictureType::Gif, file).ok());
    const GifPicture gif = ReadGif(file);
    EXPECT_EQ(gif.paletteSize, 256);
    EXPECT_EQ(gif.image, picture);
    EXPECT_EQ(Scan(gif.image).text, "9780306406157");
}

TEST_F(WriterTest, GifReducesAColourPictureToAtMost256Colours) {
    const QImage picture = ColourPicture();
    const QString file = path("p.gif");
    ASSERT_TRUE(WritePicture(picture, PictureType::Gif, file).ok());
    const GifPicture gif = ReadGif(file);
    EXPECT_GT(gif.paletteSize, 0);
    EXPECT_LE(gif.paletteSize, 256);
    EXPECT_EQ(gif.image.size(), picture.size());
    EXPECT_EQ(Scan(gif.image).text, "9780306406157");
}

// ---- BMP

struct BmpCase {
    const char* name;
    QImage (*picture)();
    int bitsPerPixel;
};

void PrintTo(const BmpCase& c, std::ostream* os) {
    *os << c.name;
}

class BmpTest : public WriterTest, public ::testing::WithParamInterface<BmpCase> {};

TEST_P(BmpTest, EightBitGreyOrTwentyFourBitLossless) {
    const QImage picture = GetParam().picture();
    const QString file = path("p.bmp");
    ASSERT_TRUE(WritePicture(picture, PictureType::Bmp, file).ok());
    const QByteArray data = ReadAll(file);
    ASSERT_GT(data.size(), 54);
    EXPECT_TRUE(data.startsWith("BM"));
    EXPECT_EQ(LittleEndian16(data, 28), GetParam().bitsPerPixel);
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), picture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BmpTest,
                         ::testing::Values(BmpCase{"grey", &GreySymbol, 8},
                                           BmpCase{"colour", &ColourPicture, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- every writer: replacing, failing

constexpr std::array kAllTypes{PictureType::Bmp, PictureType::Gif, PictureType::Jpeg,
                               PictureType::Png};

TEST_F(WriterTest, AnExistingFileIsReplacedAndNoTemporaryFileStays) {
    for (const PictureType type : kAllTypes) {
        const QString file = path("p." + PictureTypeName(type));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("an older file of that name");
        }
        ASSERT_TRUE(WritePicture(GreySymbol(), type, file).ok());
        EXPECT_EQ(QImage(file).size(), GreySymbol().size()) << file.toStdString();
    }
    EXPECT_EQ(entries().size(), 4) << entries().join(' ').toStdString();
}

TEST_F(WriterTest, AFileThatCannotBeCreatedIsReportedWithItsFullNameAndReason) {
    {
        QFile blocker(path("not-a-folder"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    for (const PictureType type : kAllTypes) {
        const QString file = path("not-a-folder/p." + PictureTypeName(type));
        const Done written = WritePicture(GreySymbol(), type, file);
        ASSERT_FALSE(written.ok());
        const QString message = QString::fromStdString(written.message());
        const QString start = "Cannot create file \"" + QDir::toNativeSeparators(file) + "\". ";
        EXPECT_TRUE(message.startsWith(start)) << written.message();
        EXPECT_GT(message.size(), start.size()) << "no reason given";
    }
    EXPECT_EQ(entries(), QStringList{"not-a-folder"});
}

TEST_F(WriterTest, AnEmptyPictureLeavesTheExistingFileAsItWas) {
    for (const PictureType type : kAllTypes) {
        const QString file = path("p." + PictureTypeName(type));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("keep me");
        }
        EXPECT_FALSE(WritePicture(QImage(), type, file).ok());
        EXPECT_EQ(ReadAll(file), "keep me");
    }
    EXPECT_EQ(entries().size(), 4) << entries().join(' ').toStdString();
}

TEST_F(WriterTest, SidesBeyondWhatGifAndJpegCanHoldAreRefusedNotCut) {
    QImage wide(70000, 2, QImage::Format_RGB32);
    wide.fill(Qt::white);
    for (const PictureType type : {PictureType::Gif, PictureType::Jpeg}) {
        const QString file = path("wide." + PictureTypeName(type));
        const Done written = WritePicture(wide, type, file);
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(QString::fromStdString(written.message())
                        .startsWith("Cannot create file \"" + QDir::toNativeSeparators(file)))
            << written.message();
    }
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
    EXPECT_TRUE(WritePicture(wide, PictureType::Png, path("wide.png")).ok());
}

#ifdef __linux__
// The kind of thing at a path, the link itself rather than what it leads to.
mode_t KindAt(const QString& path) {
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

struct SpecialTarget {
    const char* name;
    // Makes it in the folder; false when this machine does not let the test make it.
    std::function<bool(const QString& folder)> make;
    const char* reason;
};

constexpr const char* kNotRegular =
    "It is not a regular file (a folder, a device or a pipe); only a regular file is replaced.";

// Making a device needs root: the test makes its own, in its own folder, never touching /dev.
bool MakeCharacterDevice(const QString& path) {
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

bool Link(const QString& target, const QString& link) {
    return QFile::link(target, link);
}

const std::vector<SpecialTarget> kSpecialTargets{
    {"pipe.png",
     [](const QString& d) {
         return mkfifo(QFile::encodeName(d + "/pipe.png").constData(), 0600) == 0;
     },
     kNotRegular},
    {"device.png", [](const QString& d) { return MakeCharacterDevice(d + "/device.png"); },
     kNotRegular},
    {"link-to-pipe.png",
     [](const QString& d) {
         return mkfifo(QFile::encodeName(d + "/a-pipe").constData(), 0600) == 0 &&
                Link(d + "/a-pipe", d + "/link-to-pipe.png");
     },
     kNotRegular},
    {"link-to-device.png",
     [](const QString& d) {
         return MakeCharacterDevice(d + "/a-device") &&
                Link(d + "/a-device", d + "/link-to-device.png");
     },
     kNotRegular},
    {"folder.png", [](const QString& d) { return QDir(d).mkdir("folder.png"); }, kNotRegular},
    {"link-to-nothing.png",
     [](const QString& d) { return Link(d + "/nothing", d + "/link-to-nothing.png"); },
     "It is a link to nothing; only a regular file is replaced."},
};

// A picture or a sheet never replaces what is not a regular file, nor writes through a link to
// one; each says why, and the thing stays as it was.
TEST_F(WriterTest, OnlyARegularFileIsReplaced) {
    for (const SpecialTarget& target : kSpecialTargets) {
        if (!target.make(dir.path())) {
            continue;  // a device where the test does not run as root
        }
        const QString file = path(target.name);
        const mode_t before = KindAt(file);
        for (const PictureType type : kAllTypes) {
            const Done written = WritePicture(GreySymbol(), type, file);
            ASSERT_FALSE(written.ok()) << target.name;
            EXPECT_EQ(written.message(), ("Cannot create file \"" + QDir::toNativeSeparators(file) +
                                          "\". " + target.reason)
                                             .toStdString());
            EXPECT_EQ(KindAt(file), before) << target.name << " was replaced";
        }
    }
}

TEST_F(WriterTest, ALinkToARegularFileReplacesTheFileAndStays) {
    {
        QFile old(path("target.png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    ASSERT_TRUE(QFile::link(path("target.png"), path("link.png")));
    ASSERT_TRUE(WritePicture(GreySymbol(), PictureType::Png, path("link.png")).ok());
    EXPECT_EQ(KindAt(path("link.png")), S_IFLNK);
    EXPECT_EQ(QImage(path("target.png")).size(), GreySymbol().size());
}

// Runs `body` while no file of this process may grow past `bytes` (as on a full disk).
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    body();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(WriterTest, AWriteThatFailsHalfwayKeepsTheOldFileAndLeavesNoPart) {
    // Noise: well over the limit in every type.
    QImage picture(200, 200, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
        }
    }
    for (const PictureType type : kAllTypes) {
        const QString file = path("p." + PictureTypeName(type));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("keep me");
        }
        Done written;
        WithFileSizeLimit(2000, [&] { written = WritePicture(picture, type, file); });
        ASSERT_FALSE(written.ok()) << file.toStdString();
        EXPECT_EQ(written.message(), ("Cannot create file \"" + QDir::toNativeSeparators(file) +
                                      "\". " + qt_error_string(EFBIG))
                                         .toStdString());
        EXPECT_EQ(ReadAll(file), "keep me");
    }
    EXPECT_EQ(entries().size(), 4) << entries().join(' ').toStdString();
}
#endif

}  // namespace
}  // namespace quorvel
