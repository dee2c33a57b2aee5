// Every picture type written from a drawing, read by two decoders: ZXing in this process and
// zbar's zbarimg as a program. The vector files are first rasterised at the picture's
// resolution by the programs people use for them, and must give the raster picture's pixels.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <variant>

#include "core/Bookland.h"
#include "picture/PictureWriter.h"
#include "picture/ReadBack.h"
#include "tests/picture/ImageFiles.h"
#include "tests/support/Scan.h"

namespace quorvel {
namespace {

using testing::PictureImage;

struct Run {
    int status = -1;
    QByteArray out;
};

Run RunProgram(const QString& program, const QStringList& arguments,
               const QString& fontConfig = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (!fontConfig.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FONTCONFIG_FILE", fontConfig);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(60'000)) {
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

// The rasterised file, at `dpi`, as a PNG beside the vector file. The programs see no font
// at all (`noFonts`), so that only outlines can draw the bars and digits.
QString Rasterise(PictureType type, const QString& file, int dpi, const QString& noFonts) {
    const QString png = file + ".png";
    const QString d = QString::number(dpi);
    Run run;
    switch (type) {
        case PictureType::Svg:
            run = RunProgram(RSVG_CONVERT,
                             {"--dpi-x", d, "--dpi-y", d, "-b", "white", "-o", png, file}, noFonts);
            break;
        case PictureType::Pdf:
            run = RunProgram(PDFTOPPM, {"-r", d, "-gray", "-png", "-singlefile", file, file},
                             noFonts);
            break;
        default:
            run = RunProgram(GHOSTSCRIPT,
                             {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-r" + d,
                              "-dGraphicsAlphaBits=4", "-sDEVICE=pnggray", "-o", png, file},
                             noFonts);
            break;
    }
    EXPECT_EQ(run.status, 0) << "rasterising " << file.toStdString();
    return png;
}

// The share of pixels whose grey levels differ by more than a quarter of the range: edges
// anti-aliased another way differ a little, a drawing out of place by one pixel a lot.
double ShareOfDifferentPixels(const QImage& a, const QImage& b) {
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    qint64 different = 0;
    for (int y = 0; y < ga.height(); ++y) {
        const uchar* ra = ga.constScanLine(y);
        const uchar* rb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x) {
            different += std::abs(ra[x] - rb[x]) > 64;
        }
    }
    return double(different) / (double(ga.width()) * ga.height());
}

QImage GreyImage(const GreyPicture& grey) {
    QImage image(grey.width, grey.height, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height; ++y) {
        std::copy_n(grey.pixels.data() + std::size_t(y) * std::size_t(grey.width), grey.width,
                    image.scanLine(y));
    }
    return image;
}

// What zbarimg reads, one "TYPE:digits" a line (the add-on needs its reader switched on).
QByteArray Zbar(const QString& file) {
    return RunProgram(ZBARIMG, {"-q", "-Sean5.enable", file}).out;
}

constexpr std::array kTypes{PictureType::Bmp, PictureType::Gif, PictureType::Jpeg, PictureType::Png,
                            PictureType::Svg, PictureType::Pdf, PictureType::Eps};
constexpr std::array kRowIndices{0, 2};  // 300 and 900 dpi

using TypeCase = std::tuple<std::size_t, std::size_t>;  // type, resolution row

class FileTypesTest : public ::testing::TestWithParam<TypeCase> {
protected:
    static Drawing bookland(const ResolutionRow& row) {
        const auto encoded = EncodeBookland("0-306-40615-2", true, "51595");
        PictureMaker maker;
        return *maker.draw(
            {QString::fromStdString(encoded->barString), "Sample EAN d", 18, row, false});
    }

    QTemporaryDir dir;
};

TEST_P(FileTypesTest, ScansWithTwoDecodersAndVectorsGiveTheRasterPixels) {
    const auto [typeIndex, rowIndex] = GetParam();
    const PictureType type = kTypes[typeIndex];
    const ResolutionRow& row = kResolutionRows[std::size_t(kRowIndices[rowIndex])];
    const Drawing drawing = bookland(row);
    const QImage pixels = PictureImage(drawing);
    const QString file = dir.filePath("code." + PictureTypeName(type));
    ASSERT_TRUE(WritePicture(drawing, type, file).ok());

    QString raster = file;
    if (IsVectorType(type)) {
        const QString noFonts = dir.filePath("no-fonts.conf");
        QFile config(noFonts);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + dir.path().toUtf8() +
                     "</cachedir></fontconfig>\n");
        config.close();
        raster = Rasterise(type, file, row.dpi, noFonts);
        const QImage rasterised(raster);
        ASSERT_EQ(rasterised.size(), pixels.size()) << "the page is not the picture's size";
        // Measured: at most 0.1 % for the three programs; one pixel off, 6 % or more.
        EXPECT_LT(ShareOfDifferentPixels(rasterised, pixels), 0.005);
    } else {
        if (type != PictureType::Jpeg) {
            EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), pixels);
        }
        if (type != PictureType::Gif) {  // GIF has no field for it
            EXPECT_EQ(QImage(file).dotsPerMeterX(), std::lround(row.dpi / 0.0254))
                << "a layout program places the picture at its size";
        }
        // The scan check's reader gives what another program reads from the file.
        const auto back =
            ReadRasterFile(file, type, {pixels.width(), pixels.height()}, pixels.width());
        ASSERT_TRUE(back.ok()) << back.message();
        EXPECT_LT(ShareOfDifferentPixels(GreyImage(back.value()), QImage(file)), 0.0005);
    }
    if (type == PictureType::Svg) {
        EXPECT_EQ(RunProgram(XMLLINT, {"--noout", file}).status, 0) << "not well-formed XML";
    }

    EXPECT_EQ(testing::Scan(QImage(raster)).text, "9780306406157 51595");
    const QByteArray zbar = Zbar(raster);
    EXPECT_TRUE(zbar.contains("EAN-13:9780306406157")) << zbar.toStdString();
    EXPECT_TRUE(zbar.contains("EAN-5:51595")) << zbar.toStdString();
}

std::string TypeCaseName(const ::testing::TestParamInfo<TypeCase>& info) {
    const auto [t, r] = info.param;
    return PictureTypeName(kTypes[t]).toStdString() + "_" +
           std::to_string(kResolutionRows[std::size_t(kRowIndices[r])].dpi) + "dpi";
}

INSTANTIATE_TEST_SUITE_P(AllTypes, FileTypesTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kTypes.size()),
                                            ::testing::Range<std::size_t>(0, kRowIndices.size())),
                         TypeCaseName);

}  // namespace
}  // namespace quorvel
