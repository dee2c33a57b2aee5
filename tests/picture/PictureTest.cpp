// The exported picture, built with the real typefaces: its size follows from the font's own
// measurements and the resolution row, and it scans as the number that was encoded.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <tuple>

#include "core/Bookland.h"
#include "core/Ean.h"
#include "picture/PictureWriter.h"
#include "picture/Typeface.h"
#include "tests/picture/ImageFiles.h"
#include "tests/support/Scan.h"

namespace quorvel {
namespace {

using quorvel::WritePicture;
using testing::BuildPicture;
using testing::PictureFont;
using testing::PictureImage;
using testing::WritePicture;

// The margins as the dialog's table gives them, typed in rather than read from the code.
struct Row {
    int dpi, k, f, eOther, eLetterA, d;
};
constexpr std::array<Row, 4> kRows{{
    {300, 4, 30, 10, 5, 10},
    {600, 8, 60, 20, 10, 20},
    {900, 12, 90, 30, 15, 40},  // d is 40, not 45: a proportional table would miss it
    {1200, 16, 120, 40, 20, 60},
}};

TEST(ResolutionRows, MatchTheDialogTable) {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const ResolutionRow& r = kResolutionRows[i];
        EXPECT_EQ(std::tuple(r.dpi, r.scale, r.side, r.top, r.topLetterA, r.bottom),
                  std::tuple(kRows[i].dpi, kRows[i].k, kRows[i].f, kRows[i].eOther,
                             kRows[i].eLetterA, kRows[i].d))
            << kRows[i].dpi;
    }
}

TEST(ExportFontSize, ScalesByResolutionAndHalvesForLetterA) {
    struct Case {
        int pointSize, rowIndex;
        bool letterA;
        int expected;
    };
    constexpr std::array<Case, 6> cases{{
        {40, 1, false, 320},  // 600 dpi, letter D
        {40, 1, true, 160},   // 600 dpi, letter A: halved
        {60, 3, false, 960},  // the largest picture: 1200 dpi
        {18, 0, true, 36},    // 300 dpi, letter A
        {25, 2, true, 150},   // an odd point size still halves exactly at 900 dpi
        {36, 2, false, 432},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(ExportFontSize(c.pointSize, kResolutionRows[c.rowIndex], c.letterA), c.expected)
            << c.pointSize << " pt, row " << c.rowIndex << (c.letterA ? " A" : "");
    }
}

TEST(PointsToPixels, RoundsTheEmHeightAtNinetySixPixelsPerInch) {
    EXPECT_EQ(PointsToPixels(960), 1280);
    EXPECT_EQ(PointsToPixels(320), 427);  // 426.67 rounds up
    EXPECT_EQ(PointsToPixels(160), 213);  // 213.33 rounds down
    EXPECT_EQ(PointsToPixels(2), 3);
    EXPECT_EQ(PointsToPixels(1), 1);
}

TEST(TrimLeadingControls, DropsCodesUpToBlankAtTheStartOnly) {
    EXPECT_EQ(TrimLeadingControls(QStringLiteral(" \t\x01\r\nab c \t")), "ab c \t");
    EXPECT_EQ(TrimLeadingControls(QStringLiteral("!x")), "!x");  // code 33 stays
    EXPECT_EQ(TrimLeadingControls(QStringLiteral("   ")), "");
}

// ---- pictures with the real typefaces

constexpr int kPointSize = 24;

struct Symbol {
    const char* name;
    Encoding (*encode)();
    const char* scanned;  // what a scanner reads: the digits, then the add-on
};

constexpr std::array<Symbol, 3> kSymbols{{
    {"Ean8", [] { return Encoding(EncodeEan8("1234567")); }, "12345670"},
    {"Ean13", [] { return Encoding(EncodeEan13("590123412345")); }, "5901234123457"},
    {"BooklandAddOn", [] { return EncodeBookland("0-306-40615-2", true, "51595"); },
     "9780306406157 51595"},
}};

struct Letter {
    const char* name;
    bool isA;
    const char* typeface;
};
constexpr std::array<Letter, 2> kLetters{
    {{"A", true, "Sample EAN a"}, {"D", false, "Sample EAN d"}}};

using PictureCase = std::tuple<std::size_t, std::size_t, std::size_t>;  // row, letter, symbol

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

bool IsWhite(QRgb pixel) {
    return (pixel & 0xffffff) == 0xffffff;
}

TEST_P(PictureTest, SizeFollowsTheFontAndItScans) {
    const auto [rowIndex, letterIndex, symbolIndex] = GetParam();
    const Row& row = kRows[rowIndex];
    const Letter& letter = kLetters[letterIndex];
    const Symbol& symbol = kSymbols[symbolIndex];
    const Encoding encoded = symbol.encode();
    ASSERT_TRUE(encoded.ok()) << encoded.message();
    const QString text = QString::fromStdString(encoded->barString);

    const QImage picture =
        BuildPicture({text, letter.typeface, kPointSize, kResolutionRows[rowIndex], letter.isA});
    ASSERT_FALSE(picture.isNull());

    // The font's own measurements, at k·P points (halved for A) as pixels at 96 per inch.
    const int points = kPointSize * row.k / (letter.isA ? 2 : 1);
    QFont font(letter.typeface);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    ASSERT_EQ(QFontInfo(font).family(), letter.typeface) << "the typeface is not installed";
    const QFontMetrics metrics(font);
    const int H = metrics.ascent() + metrics.descent();
    const int W = metrics.horizontalAdvance(text);
    const int w2 = metrics.horizontalAdvance(text.at(1));
    const int g = letter.isA ? H / 4 : 0;
    const int e = letter.isA ? row.eLetterA : row.eOther;
    EXPECT_EQ(picture.width(), 3 * row.f + W + 2 * w2);
    EXPECT_EQ(picture.height(), e + H + row.d - g);

    // Nothing is drawn left of the text cell (x = f + w2) or in the bottom margin d.
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (!IsWhite(line[x])) {
                ASSERT_GE(x, row.f + w2) << "dark pixel at " << x << "," << y;
                ASSERT_LT(y, picture.height() - row.d) << "dark pixel at " << x << "," << y;
            }
        }
    }

    const testing::ScanResult scan = testing::Scan(picture);
    EXPECT_TRUE(scan.found);
    EXPECT_EQ(scan.text, symbol.scanned);
}

std::string CaseName(const ::testing::TestParamInfo<PictureCase>& info) {
    const auto [r, l, s] = info.param;
    return std::to_string(kRows[r].dpi) + "dpi_" + kLetters[l].name + "_" + kSymbols[s].name;
}

INSTANTIATE_TEST_SUITE_P(AllRows, PictureTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kRows.size()),
                                            ::testing::Range<std::size_t>(0, kLetters.size()),
                                            ::testing::Range<std::size_t>(0, kSymbols.size())),
                         CaseName);

// ---- every typeface in every file type, read back from disk

constexpr std::array<const char*, 10> kTypefaces{
    "Sample EAN a", "Sample EAN a plain", "Sample EAN b", "Sample EAN b plain",
    "Sample EAN c", "Sample EAN c plain", "Sample EAN d", "Sample EAN d plain",
    "Sample EAN e", "Sample EAN e plain"};

// The picture's measurements come from the typeface's file; they must be what the GUI's text
// measures, for every typeface and at every size, or the export would change its sizes.
TEST(LayoutPicture, MeasuresEveryTypefaceAsTheGuiDoes) {
    const std::array<QString, 4> texts{
        QString::fromStdString(EncodeBookland("0-306-40615-2", true, "51595")->barString),
        QString::fromStdString(EncodeEan13("590123412345")->barString),
        QString::fromStdString(EncodeEan8("1234567")->barString), "5"};
    PictureMaker maker;
    for (const char* name : kTypefaces) {
        const Typeface* face = maker.typeface(name);
        ASSERT_TRUE(face != nullptr && face->family() == name) << name << " is not installed";
        for (int em = 1; em <= 6000; em += em < 150 ? 1 : 89) {
            QFont font(name);
            font.setPixelSize(em);
            const QFontMetrics m(font);
            for (const QString& text : texts) {
                const PictureLayout l = LayoutPicture(text, *face, em, kResolutionRows[0], false);
                ASSERT_EQ(
                    std::tuple(l.ascent, l.lineHeight, l.textWidth, l.secondCharWidth),
                    std::tuple(m.ascent(), m.ascent() + m.descent(), m.horizontalAdvance(text),
                               text.size() > 1 ? m.horizontalAdvance(text.at(1)) : 0))
                    << name << " at " << em << " pixels: " << text.toStdString();
            }
        }
    }
}

constexpr std::array<PictureType, 4> kTypes{PictureType::Bmp, PictureType::Gif, PictureType::Jpeg,
                                            PictureType::Png};

using FileCase = std::tuple<std::size_t, std::size_t>;  // typeface, file type

class SavedPictureTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SavedPictureTest, ScansAfterWritingAndReadingBack) {
    const auto [typefaceIndex, typeIndex] = GetParam();
    const QString typeface = kTypefaces[typefaceIndex];
    const bool letterA = typeface.startsWith("Sample EAN a");
    const auto encoded = EncodeBookland("0-306-40615-2", true, "51595");
    const QImage picture = BuildPicture({QString::fromStdString(encoded->barString), typeface,
                                         kPointSize, kResolutionRows[0], letterA});
    ASSERT_EQ(QFontInfo(PictureFont(typeface, 96)).family(), typeface)
        << "the typeface is not installed";

    QTemporaryDir dir;
    const QString file = dir.filePath("code." + PictureTypeName(kTypes[typeIndex]));
    ASSERT_TRUE(WritePicture(picture, kTypes[typeIndex], file).ok());
    const QImage readBack(file);
    EXPECT_EQ(readBack.size(), picture.size());
    EXPECT_EQ(testing::Scan(readBack).text, "9780306406157 51595");
}

std::string FileCaseName(const ::testing::TestParamInfo<FileCase>& info) {
    const auto [t, f] = info.param;
    std::string name = kTypefaces[t];
    for (char& c : name) {
        if (c == ' ') {
            c = '_';
        }
    }
    return name + "_" + PictureTypeName(kTypes[f]).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllTypefaces, SavedPictureTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kTypefaces.size()),
                                            ::testing::Range<std::size_t>(0, kTypes.size())),
                         FileCaseName);

TEST(BuildPicture, LeadingBlanksAreNotDrawn) {
    const std::string bar = EncodeEan13("590123412345")->barString;
    const QString text = QString::fromStdString(bar);
    const QImage plain =
        BuildPicture({text, "Sample EAN d", kPointSize, kResolutionRows[0], false});
    const QImage blanks =
        BuildPicture({"  \t" + text, "Sample EAN d", kPointSize, kResolutionRows[0], false});
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(blanks, plain);
}

TEST(BuildPicture, OneCharacterHasNoSecondCharacterWidth) {
    const QImage one = BuildPicture({" 5", "Sample EAN d", kPointSize, kResolutionRows[0], false});
    QFont font("Sample EAN d");
    font.setPixelSize(qRound(kPointSize * 4 * 96.0 / 72.0));
    EXPECT_EQ(one.width(), 3 * 30 + QFontMetrics(font).horizontalAdvance("5"));
}

TEST(BuildPicture, RefusesPointSizesThatMakeNoSensiblePicture) {
    for (const int pointSize : {0, -40, kMaxPointSize + 1}) {
        EXPECT_TRUE(
            BuildPicture({"(0123456(", "Sample EAN d", pointSize, kResolutionRows[3], false})
                .isNull())
            << pointSize;
    }
}

}  // namespace
}  // namespace quorvel
