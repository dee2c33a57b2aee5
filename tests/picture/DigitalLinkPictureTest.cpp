// The QR code with a GS1 Digital Link beside the bar code in an exact picture: every kind at
// three resolutions with and without attributes, read by ZXing (the product's own check) and by
// zbar's zbarimg, both symbols, the QR code's text exactly the URI built; every picture type; the
// placement measured on the written picture; and the refusals.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/DigitalLink.h"
#include "core/Encode.h"
#include "core/Kinds.h"
#include "core/Units.h"
#include "picture/PicturePath.h"
#include "picture/PictureWriter.h"
#include "picture/SvgCheck.h"

namespace quorvel {
namespace {

struct KindCase {
    SymbolKind kind;
    const char* number;
    EncodeOptions options;
    const char* zbarSymbol;  // what zbarimg names the main symbol and its digits
};

const std::array<KindCase, 5>& Kinds5() {
    static const std::array<KindCase, 5> kinds{{
        {SymbolKind::Ean8, "9638507", {}, "EAN-8:96385074"},
        {SymbolKind::Ean13, "590123412345", {}, "EAN-13:5901234123457"},
        {SymbolKind::Bookland, "0-306-40615-2", {}, "EAN-13:9780306406157"},
        {SymbolKind::Issn, "0317-8471", {}, "EAN-13:9770317847001"},
        {SymbolKind::Ismn, "979-0-2600-0043-8", {}, "EAN-13:9790260000438"},
    }};
    return kinds;
}

const DigitalLinkData kAttributes{"L(7)/B", "S-0042", "271231", "270600", "https://brand.example"};

struct Made {
    std::string uri;
    PictureJob job;
    Outcome<MadePicture> outcome;
};

Made MakeWithQr(const KindCase& kind, int dpi, const DigitalLinkData& data, PictureType type,
                const QString& fileName, QrChoices qr = {}) {
    const Encoding encoding = Encode(kind.kind, kind.number, kind.options);
    EXPECT_TRUE(encoding.ok()) << encoding.message();
    const Outcome<std::string> uri = BuildDigitalLink(encoding.value(), data);
    EXPECT_TRUE(uri.ok()) << uri.message();
    PictureJob job;
    job.barText = QString::fromStdString(encoding->barString);
    job.dpi = dpi;
    qr.text = uri.value();
    job.exact = ExactChoices{};
    job.exact->qr = qr;
    job.type = type;
    job.fileName = fileName;
    // What the decoder reads of the main symbol and any add-on.
    job.expected = encoding->dataDigits.substr(0, encoding->dataDigits.find(' ')) +
                   std::to_string(encoding->checkDigit);
    const std::size_t blank = encoding->dataDigits.find(' ');
    if (blank != std::string::npos) {
        job.expected += encoding->dataDigits.substr(blank);
    }
    PictureMaker maker;
    Outcome<MadePicture> outcome = MakePicture(job, maker, VectorFileCheck());
    return {uri.value(), job, std::move(outcome)};
}

QString Zbar(const QString& file) {
    QProcess zbar;
    zbar.start(ZBARIMG, {"-q", "--raw", "-Sean5.enable", "-Sean2.enable", file});
    zbar.waitForFinished(60'000);
    return QString::fromUtf8(zbar.readAllStandardOutput());
}

QString ZbarSymbols(const QString& file) {
    QProcess zbar;
    zbar.start(ZBARIMG, {"-q", file});
    zbar.waitForFinished(60'000);
    return QString::fromUtf8(zbar.readAllStandardOutput());
}

TEST(DigitalLinkPicture, BothSymbolsReadByTwoDecodersInEveryKindAndResolution) {
    QTemporaryDir dir;
    for (const KindCase& kind : Kinds5()) {
        for (const int dpi : {300, 600, 1200}) {
            for (const bool attributes : {false, true}) {
                SCOPED_TRACE(std::string(kind.number) + " at " + std::to_string(dpi) + " dpi" +
                             (attributes ? " with attributes" : ""));
                const QString file = dir.filePath("dl.png");
                const Made made =
                    MakeWithQr(kind, dpi, attributes ? kAttributes : DigitalLinkData{},
                               PictureType::Png, file);
                ASSERT_TRUE(made.outcome.ok()) << made.outcome.message();
                ASSERT_TRUE(made.outcome->check.has_value());
                EXPECT_TRUE(made.outcome->check->passed())
                    << made.outcome->check->summary(dpi).toStdString();
                EXPECT_EQ(made.outcome->check->readQr, made.uri);
                const QString zbar = ZbarSymbols(file);
                EXPECT_TRUE(zbar.contains(kind.zbarSymbol)) << zbar.toStdString();
                EXPECT_TRUE(zbar.contains(QString::fromStdString("QR-Code:" + made.uri + "\n")))
                    << zbar.toStdString();
            }
        }
    }
}

TEST(DigitalLinkPicture, EveryTypeIsCheckedFromTheWrittenFile) {
    QTemporaryDir dir;
    const KindCase& ean13 = Kinds5()[1];
    for (const PictureType type : {PictureType::Bmp, PictureType::Gif, PictureType::Jpeg,
                                   PictureType::Svg, PictureType::Pdf, PictureType::Eps}) {
        SCOPED_TRACE(static_cast<int>(type));
        const Made made = MakeWithQr(ean13, 600, kAttributes, type, dir.filePath("dl.file"));
        ASSERT_TRUE(made.outcome.ok()) << made.outcome.message();
        EXPECT_TRUE(made.outcome->check->passed())
            << made.outcome->check->summary(600).toStdString();
        EXPECT_FALSE(made.outcome->check->fromDrawing);
        EXPECT_EQ(made.outcome->check->readQr, made.uri);
    }
}

// The dark runs of a row of a grey picture, from its first dark pixel.
std::vector<int> DarkColumns(const QImage& grey, int y) {
    std::vector<int> columns;
    const uchar* row = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) {
        if (row[x] < 128) {
            columns.push_back(x);
        }
    }
    return columns;
}

TEST(DigitalLinkPicture, TheQrCodeStandsRightOfTheBarCodeWithinTheRadius) {
    QTemporaryDir dir;
    for (const int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        const QString file = dir.filePath("placed.png");
        const Made made = MakeWithQr(Kinds5()[1], dpi, kAttributes, PictureType::Png, file);
        ASSERT_TRUE(made.outcome.ok()) << made.outcome.message();
        const QImage grey = QImage(file).convertToFormat(QImage::Format_Grayscale8);
        const int m = made.outcome->module->dots;
        // The bars: the middle row's dark pixels up to the EAN's right quiet zone.
        const std::vector<int> middle = DarkColumns(grey, grey.height() / 2);
        ASSERT_FALSE(middle.empty());
        const int firstBar = middle.front();
        int lastBar = firstBar;
        for (const int x : middle) {
            if (x - lastBar > 6 * m) {
                break;  // the quiet zone after the end guard
            }
            lastBar = x;
        }
        EXPECT_EQ(firstBar, 11 * m);
        // The QR code: every dark pixel right of the bars' quiet zone, over all rows.
        int qrLeft = grey.width(), qrRight = -1, qrTop = grey.height(), qrBottom = -1;
        for (int y = 0; y < grey.height(); ++y) {
            for (const int x : DarkColumns(grey, y)) {
                if (x > lastBar + 7 * m) {
                    qrLeft = std::min(qrLeft, x);
                    qrRight = std::max(qrRight, x);
                    qrTop = std::min(qrTop, y);
                    qrBottom = std::max(qrBottom, y);
                }
            }
        }
        ASSERT_GE(qrRight, qrLeft);
        EXPECT_EQ(qrRight - qrLeft, qrBottom - qrTop) << "square";
        // The finder pattern's top row: seven dark modules from the QR code's corner.
        const std::vector<int> top = DarkColumns(grey, qrTop);
        int finder = 0;
        for (const int x : top) {
            finder += x >= qrLeft && x < qrLeft + grey.width() && x - qrLeft == finder;
        }
        ASSERT_EQ(finder % 7, 0) << finder;
        const int q = finder / 7;
        const double qMm = DotsToMm(q, dpi);
        EXPECT_GE(qMm, kDigitalLinkFigures.smallestModuleMm);
        EXPECT_LE(qMm, kDigitalLinkFigures.largestModuleMm);
        // Quiet zones: 7 modules after the bars, then the QR code's 4, and 4 to the picture's
        // right edge.
        EXPECT_GE(qrLeft - lastBar - 1, 7 * m + 4 * q);
        EXPECT_EQ(grey.width() - 1 - qrRight, 4 * q);
        EXPECT_GE(qrTop, 0);
        // Centre to centre: the bar code's area (quiet zones included) and the QR code's.
        const double eanCentreX = (lastBar + 1 + 7 * m) / 2.0;
        const double qrCentreX = (qrLeft + qrRight + 1) / 2.0;
        const double qrCentreY = (qrTop + qrBottom + 1) / 2.0;
        const double distance =
            DotsToMm(std::hypot(qrCentreX - eanCentreX, qrCentreY - grey.height() / 2.0), dpi);
        EXPECT_LE(distance, kDigitalLinkFigures.radiusMm);
    }
}

TEST(DigitalLinkPicture, AQrCodeAloneIsJustTheQrCodeAndItsQuietZone) {
    QTemporaryDir dir;
    const QString file = dir.filePath("alone.png");
    const Made made = MakeWithQr(Kinds5()[1], 600, {}, PictureType::Png, file, {.alone = true});
    ASSERT_TRUE(made.outcome.ok()) << made.outcome.message();
    EXPECT_TRUE(made.outcome->check->passed()) << made.outcome->check->summary(600).toStdString();
    EXPECT_EQ(made.outcome->check->summary(600).toStdString(),
              "Checked: the QR code reads \"" + made.uri + "\"");
    const QImage picture(file);
    EXPECT_EQ(picture.width(), picture.height());
    EXPECT_EQ(Zbar(file).trimmed().toStdString(), made.uri);
}

TEST(DigitalLinkPicture, AModuleOutsideTheRangeOrTooFarAwayIsRefused) {
    QTemporaryDir dir;
    const QString file = dir.filePath("refused.png");
    EXPECT_EQ(MakeWithQr(Kinds5()[1], 600, {}, PictureType::Png, file, {.moduleMm = 1.2})
                  .outcome.message(),
              "A QR module of 1.200 mm is outside GS1's 0.396 to 0.990 mm for scanning at the "
              "till.");
    EXPECT_EQ(MakeWithQr(Kinds5()[1], 600, {}, PictureType::Png, file, {.moduleMm = 0.3})
                  .outcome.message(),
              "A QR module of 0.300 mm is outside GS1's 0.396 to 0.990 mm for scanning at the "
              "till.");
    // At 200 % (15 dots, 71.8 mm with its quiet zones) with the largest module (23 dots, version
    // 3: 37 modules, 36.0 mm) the QR code's centre lies 35.9 + 18.0 mm away.
    const Encoding ean = Encode(SymbolKind::Ean13, "590123412345", {});
    PictureJob job;
    job.barText = QString::fromStdString(ean->barString);
    job.dpi = 600;
    job.exact = ExactChoices{{ExactSize::By::Magnification, 2.0}, {}, false};
    job.exact->qr = QrChoices{"https://id.gs1.org/01/05901234123457", 0.99, false};
    job.fileName = file;
    PictureMaker maker;
    const Outcome<MadePicture> far = MakePicture(job, maker);
    EXPECT_EQ(far.message(),
              "The QR code's centre would lie 53.9 mm from the bar code's centre; GS1 places it "
              "within 50 mm: a smaller module or magnification brings it closer.");
}

// A QR code that says another thing than the URI built fails the check with both texts.
TEST(DigitalLinkPicture, AQrCodeOfAnotherTextFailsTheCheckWithBothTexts) {
    QTemporaryDir dir;
    const Encoding ean = Encode(SymbolKind::Ean13, "590123412345", {});
    PictureJob job;
    job.barText = QString::fromStdString(ean->barString);
    job.dpi = 600;
    job.exact = ExactChoices{};
    job.exact->qr = QrChoices{"https://id.gs1.org/01/09780306406157"};
    job.fileName = dir.filePath("other.png");
    job.expected = "5901234123457";
    PictureMaker maker;
    // The drawing says one GTIN, the check expects what the file must hold: the same URI, so the
    // texts agree and only the GTINs differ.
    const Outcome<MadePicture> gtin = MakePicture(job, maker);
    ASSERT_TRUE(gtin.ok()) << gtin.message();
    EXPECT_EQ(gtin->check->summary(600).toStdString(),
              "Check failed: the QR code's GTIN 09780306406157 is not the bar code's "
              "05901234123457");
    // The file's QR code holds another text than the one expected of it.
    job.exact->qr->text = "https://id.gs1.org/01/05901234123457/10/X";
    auto drawn = DrawPicture(job, maker);
    ASSERT_TRUE(drawn.ok());
    ASSERT_TRUE(WritePicture(drawn.value(), job.type, job.fileName).ok());
    const ScanCheck other =
        CheckPicture(job.fileName, job.type, drawn.value(), job.expected, PictureCheck{},
                     std::nullopt, "https://id.gs1.org/01/05901234123457");
    EXPECT_EQ(other.summary(600).toStdString(),
              "Check failed: the QR code reads \"https://id.gs1.org/01/05901234123457/10/X\", "
              "expected \"https://id.gs1.org/01/05901234123457\"");
}

}  // namespace
}  // namespace quorvel
