// Exact pictures: every module a whole number of dots, every pixel black or white, each bar and
// space its whole modules less or more the reduction, quiet zones white, the resolution in the
// file, and a decoder reading the number; and the check that a written picture scans.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/Bookland.h"
#include "core/Ean.h"
#include "core/Symbol.h"
#include "picture/ExactPicture.h"
#include "picture/PicturePath.h"
#include "tests/support/Scan.h"

namespace quorvel {
namespace {

struct ModuleCase {
    double percent;
    int dpi;
    int dots;
    int shownPercent;
    bool nearestOutside;
    const char* why;
};

// X = dots / dpi × 25.4 mm; 100 % is 0.330 mm.
constexpr std::array<ModuleCase, 7> kModules{{
    {100, 600, 8, 103, false, "7.80 dots round to 8: 0.339 mm"},
    {80, 300, 4, 103, true, "3 dots would be 0.254 mm, 77 %: the nearest inside is 4"},
    {100, 203, 3, 114, false, "2.64 dots: 3 dots of a 203 dpi thermal printer, 0.375 mm"},
    {200, 300, 7, 180, true, "8 dots would be 205 %: 7 is the largest inside"},
    {200, 2400, 62, 199, false, "62.36 dots: 0.656 mm"},
    {100, 100, 2, 154, true, "1 dot would be 77 %"},
    {50, 600, 4, 51, false, "asked outside the range: the nearest, without a correction"},
}};

TEST(ExactModule, TheNearestWholeDotModuleInsideTheRange) {
    for (const ModuleCase& c : kModules) {
        const ExactModule m = ChooseModule(0.33 * c.percent / 100, c.dpi);
        EXPECT_EQ(m.dots, c.dots) << c.why;
        EXPECT_NEAR(m.mm, c.dots * 25.4 / c.dpi, 1e-12) << c.why;
        EXPECT_EQ(static_cast<int>(std::lround(m.magnification * 100)), c.shownPercent) << c.why;
        EXPECT_EQ(m.nearestOutsideRange, c.nearestOutside) << c.why;
    }
    EXPECT_EQ(UnreachableText(ChooseModule(0.264, 300), 300),
              "80 % is not reachable at 300 dpi: 3 dots are 0.254 mm (77 %)");
}

TEST(ExactModule, AReductionGivenAsALengthIsWholeDotsOnlyInRasterPictures) {
    EXPECT_EQ(ReductionDots({0.02, true}, 1200, true), 1);  // 0.945 dots
    EXPECT_NEAR(ReductionDots({0.02, true}, 1200, false), 0.9449, 0.0001);
    EXPECT_EQ(ReductionDots({2, false}, 300, true), 2);
}

// The runs of one row: dark and light alternating, starting with a light one.
std::vector<int> Runs(const uchar* row, int width) {
    std::vector<int> runs{0};
    bool dark = false;
    for (int x = 0; x < width; ++x) {
        if ((row[x] < 128) != dark) {
            dark = !dark;
            runs.push_back(0);
        }
        ++runs.back();
    }
    return runs;
}

bool OnlyBlackAndWhite(const QImage& grey) {
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (row[x] != 0 && row[x] != 255) {
                return false;
            }
        }
    }
    return true;
}

// A decoder needs a few pixels a module, not the printer's dozens.
QImage ForTheDecoder(const QImage& picture, int moduleDots) {
    const int factor = std::max(1, moduleDots / 4);
    return factor == 1 ? picture
                       : picture.scaled(picture.width() / factor, picture.height() / factor,
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct KindCase {
    std::string barString;
    int leftQuiet;   // modules before the first bar
    int rightQuiet;  // after the last
    const char* scanned;
};

TEST(ExactPicture, EveryBarAndSpaceIsWholeModulesLessOrMoreTheReduction) {
    const std::array<KindCase, 3> kinds{{
        {EncodeEan13("590123412345")->barString, 11, 7, "5901234123457"},
        {EncodeEan8("1234567")->barString, 7, 7, "12345670"},
        {EncodeBookland("9780306406157", true, "90000")->barString, 11, 5, "9780306406157 90000"},
    }};
    QTemporaryDir dir;
    for (const KindCase& kind : kinds) {
        for (const int dpi : {203, 300, 600, 2400}) {
            for (const int percent : {80, 100, 200}) {
                for (const int reduction : {0, 1}) {
                    SCOPED_TRACE(kind.barString + " " + std::to_string(dpi) + " dpi " +
                                 std::to_string(percent) + " % less " + std::to_string(reduction));
                    PictureJob job;
                    job.barText = QString::fromStdString(kind.barString);
                    job.height = HeightLetter::B;  // low bars keep the 2400 dpi pictures small
                    job.dpi = dpi;
                    job.exact = ExactChoices{{ExactSize::By::Magnification, percent / 100.0},
                                             {double(reduction), false},
                                             false};
                    job.fileName = dir.filePath("exact.png");
                    job.expected = kind.scanned;
                    PictureMaker maker;
                    const Outcome<MadePicture> outcome = MakePicture(job, maker);
                    ASSERT_TRUE(outcome.ok()) << outcome.message();
                    const int m = outcome->module->dots;
                    EXPECT_TRUE(outcome->check->passed()) << outcome->check->read.value_or("-");

                    const QImage picture(job.fileName);
                    EXPECT_EQ(picture.dotsPerMeterX(), std::lround(dpi / 0.0254));
                    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
                    EXPECT_TRUE(OnlyBlackAndWhite(grey));
                    // Half-way up: through the main bars and the add-on's.
                    const std::vector<int> runs =
                        Runs(grey.constScanLine(grey.height() / 2), grey.width());
                    ASSERT_GE(runs.size(), 3u);
                    EXPECT_EQ(runs.front(), kind.leftQuiet * m + reduction / 2) << "left quiet";
                    EXPECT_EQ(runs.back(), kind.rightQuiet * m + reduction - reduction / 2)
                        << "right quiet";
                    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
                        const bool bar = i % 2 == 1;
                        const int whole = runs[i] + (bar ? reduction : -reduction);
                        EXPECT_EQ(whole % m, 0) << "run " << i << " of " << runs[i];
                        const int modules = whole / m;
                        // The add-on's gap after the end guard is its only wide space.
                        EXPECT_TRUE(bar ? modules >= 1 && modules <= 4
                                        : modules >= 1 && (modules <= 4 || modules == 9))
                            << "run " << i << " is " << modules << " modules";
                    }
                    EXPECT_EQ(testing::Scan(ForTheDecoder(picture, m)).text, kind.scanned);
                }
            }
        }
    }
}

TEST(ExactPicture, ALightMarginIndicatorStaysInItsQuietZone) {
    PictureJob job;
    job.barText = QString::fromStdString(EncodeEan8("1234567")->barString);
    job.dpi = 300;
    job.exact = ExactChoices{{}, {}, true};
    QTemporaryDir dir;
    job.fileName = dir.filePath("margins.png");
    job.expected = "12345670";
    PictureMaker maker;
    const Outcome<MadePicture> outcome = MakePicture(job, maker);
    ASSERT_TRUE(outcome.ok() && outcome->check && outcome->check->passed());
    const QImage grey = QImage(job.fileName).convertToFormat(QImage::Format_Grayscale8);
    const int m = outcome->module->dots;
    // A row through the digits below the guards: each indicator is the only dark thing in its
    // seven-module quiet zone, its point on the zone's outer edge.
    const std::vector<int> runs = Runs(grey.constScanLine(grey.height() - 5 * m), grey.width());
    ASSERT_GE(runs.size(), 6u);
    EXPECT_LT(runs.front(), m) << "the '<' points at the picture's left edge";
    EXPECT_LE(runs[1], 4 * m);
    EXPECT_GE(runs[0] + runs[1] + runs[2], 7 * m);
    EXPECT_LT(runs.back(), m) << "the '>' points at the right edge";
    EXPECT_LE(runs[runs.size() - 2], 4 * m);
    EXPECT_GE(runs[runs.size() - 2] + runs[runs.size() - 3], 7 * m);
}

// A picture whose file does not read as its number fails the check, and is still written.
TEST(ScanCheckTest, OneModuleFlippedFailsTheCheck) {
    QTemporaryDir dir;
    PictureJob job;
    job.barText = QString::fromStdString(EncodeEan13("590123412345")->barString);
    job.dpi = 300;
    job.exact = ExactChoices{};
    job.fileName = dir.filePath("flipped.png");
    job.expected = "5901234123457";
    // The first light module of the fifth digit made dark, all the bars' height long.
    job.alterDrawing = [](Drawing& d) {
        const double m = 4, left = (11 + 3 + 4 * 7) * m;
        d.outline.moveTo({left, 0});
        d.outline.lineTo({left + m, 0});
        d.outline.lineTo({left + m, double(d.height)});
        d.outline.lineTo({left, double(d.height)});
        d.outline.close();
    };
    PictureMaker maker;
    const Outcome<MadePicture> outcome = MakePicture(job, maker);
    ASSERT_TRUE(outcome.ok());
    ASSERT_TRUE(outcome->check.has_value());
    EXPECT_FALSE(outcome->check->passed());
    EXPECT_NE(outcome->check->read, std::optional<std::string>("5901234123457"));
    EXPECT_FALSE(QImage(job.fileName).isNull()) << "the file stays written";
    EXPECT_TRUE(outcome->check->summary(300).startsWith("Check failed: the picture reads "));

    job.alterDrawing = nullptr;
    EXPECT_EQ(MakePicture(job, maker)->check->summary(300), "Checked: reads 5901234123457");
}

TEST(ExactPicture, TextThatDrawsNoBarCodeAndAReductionAsWideAsTheModuleAreRefused) {
    PictureMaker maker;
    PictureJob job;
    job.exact = ExactChoices{};
    job.barText = QStringLiteral("[BCDE|5670]k");
    EXPECT_TRUE(!DrawPicture(job, maker).ok());
    job.barText = QStringLiteral("[BCDE|5670]");
    job.dpi = 300;  // 4 dots at 100 %
    job.exact->reduction = {4, false};
    EXPECT_EQ(QString::fromStdString(DrawPicture(job, maker).message()),
              "The bar width reduction must be less than the module of 4 dots.");
    job.exact->reduction = {3, false};
    EXPECT_TRUE(DrawPicture(job, maker).ok());
    job.dpi = 4801;
    EXPECT_EQ(QString::fromStdString(DrawPicture(job, maker).message()),
              "Exact pictures are made for 100 to 4800 dpi, not 4801.");
}

}  // namespace
}  // namespace quorvel
