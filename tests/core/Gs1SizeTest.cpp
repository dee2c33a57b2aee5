// Sizes in GS1 terms: the module of each typeface at a point size in a document and in the
// export's picture printed at its resolution, the magnification, the width with quiet zones, and
// the retail range of 80 to 200 %.
#include "core/Gs1Size.h"

#include <gtest/gtest.h>

#include <array>

#include "core/Bookland.h"
#include "core/Ean.h"
#include "core/Symbol.h"

namespace quorvel {
namespace {

struct SizeCase {
    HeightLetter letter;
    int points;
    int dpi;
    double documentMm;
    int documentPercent;
    Gs1Range documentRange;
    double pictureMm;
    int picturePercent;
    const char* why;
};

// Document: points / 72 inch × the family's module share of the em (1/40, family a 1/20).
// Picture: the em in whole pixels at 96 per inch of the point size × dpi / 75 (halved for a).
constexpr std::array<SizeCase, 5> kSizes{{
    {HeightLetter::D, 40, 600, 0.3528, 107, Gs1Range::InRange, 0.4519, 137,
     "the window's first size: 427-pixel em at 600 dpi"},
    {HeightLetter::D, 24, 600, 0.2117, 64, Gs1Range::TooSmall, 0.2709, 82,
     "too small on paper in a document, in range in the picture"},
    {HeightLetter::A, 40, 600, 0.7056, 214, Gs1Range::TooLarge, 0.4509, 137,
     "family a draws twice the module; the export halves its size: 213-pixel em"},
    {HeightLetter::E, 60, 1200, 0.5292, 160, Gs1Range::InRange, 0.6773, 205,
     "1280-pixel em at 1200 dpi: above 200 %"},
    {HeightLetter::B, 28, 300, 0.2469, 75, Gs1Range::TooSmall, 0.3154, 96,
     "149-pixel em at 300 dpi"},
}};

TEST(Gs1Size, ModuleOfEachTypefaceInADocumentAndInAPicture) {
    for (const SizeCase& c : kSizes) {
        const Gs1Size document = SizeForModule(DocumentModuleMm(c.letter, c.points), 113);
        EXPECT_NEAR(document.moduleMm, c.documentMm, 0.00005) << c.why;
        EXPECT_EQ(Percent(document.magnification), c.documentPercent) << c.why;
        EXPECT_EQ(document.range, c.documentRange) << c.why;
        const Gs1Size picture =
            SizeForModule(PictureModuleMm(c.letter, c.points, *RowForDpi(c.dpi)), 113);
        EXPECT_NEAR(picture.moduleMm, c.pictureMm, 0.00005) << c.why;
        EXPECT_EQ(Percent(picture.magnification), c.picturePercent) << c.why;
    }
}

TEST(Gs1Size, RetailRangeIncludesItsEnds) {
    struct RangeCase {
        double moduleMm;
        Gs1Range range;
    };
    constexpr std::array<RangeCase, 4> kRange{{
        {0.264, Gs1Range::InRange},  // 80 %
        {0.2639, Gs1Range::TooSmall},
        {0.660, Gs1Range::InRange},  // 200 %
        {0.6601, Gs1Range::TooLarge},
    }};
    for (const RangeCase& c : kRange) {
        EXPECT_EQ(SizeForModule(c.moduleMm, 113).range, c.range) << c.moduleMm;
    }
}

// Whole percent, as people write it, unless rounding would put a size outside the range on its
// limit and so contradict the verdict beside it.
TEST(Gs1Size, PercentShownBesideAVerdict) {
    struct PercentCase {
        double magnification;
        const char* shown;
        const char* why;
    };
    constexpr std::array<PercentCase, 9> kPercents{{
        {1.0697, "107", "inside: whole"},
        {2.00, "200", "the limit itself is inside"},
        {0.80, "80", "so is the lower one"},
        {2.0044, "200.4", "75 pt of letter D: too large, not 200"},
        {0.7960, "79.6", "too small, not 80"},
        {2.00004, "200.004", "one or two decimals still say 200: more"},
        {0.79999, "79.999", "below by less than a thousandth"},
        {2.0063, "201", "outside and rounding shows it"},
        {0.6400, "64", "far outside"},
    }};
    for (const PercentCase& c : kPercents) {
        EXPECT_EQ(PercentText(c.magnification), c.shown) << c.why;
    }
}

// The widths GS1 gives with quiet zones: EAN-13 11X + 95X + 7X, EAN-8 7X + 67X + 7X; an add-on
// adds its gap (9X in these typefaces), its own modules and 5X after it.
TEST(Gs1Size, WidthCountsTheQuietZones) {
    struct WidthCase {
        std::string barString;
        int modules;
        const char* why;
    };
    const std::array<WidthCase, 4> kWidths{{
        {EncodeEan13("590123412345")->barString, 113, "EAN-13"},
        {EncodeEan8("1234567")->barString, 81, "EAN-8"},
        {EncodeBookland("9780306406157", true, "90000")->barString, 167,
         "EAN-13 with the five-digit add-on: 113 + 2 + 47 + 5"},
        {EncodeBookland("9780306406157", false, "")->barString, 113, "no add-on"},
    }};
    for (const WidthCase& c : kWidths) {
        const auto layout = LayOutSymbol(c.barString);
        ASSERT_TRUE(layout.has_value()) << c.why;
        EXPECT_EQ(layout->width, c.modules) << c.why;
        EXPECT_NEAR(SizeForModule(0.33, layout->width).widthMm, c.modules * 0.33, 1e-9) << c.why;
    }
}

}  // namespace
}  // namespace quorvel
