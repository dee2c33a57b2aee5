// The label stocks, custom sheets, the fit of a symbol on a label and where each label of a
// run lies. Sizes are typed in from the stocks' published dimensions and worked out by hand
// from the rules, never taken from the code under test.
#include "core/LabelSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "core/LabelStocks.h"

namespace quorvel {
namespace {

constexpr double kIn = 25.4;
constexpr double kTolerance = 0.2 + 1e-9;  // mm: how closely a sheet must match its maker's

struct StockRow {
    std::string_view name;
    int perSheet, columns, rows;
    double width, height, across, down, left, top;  // mm
    Paper paper;
};

// Letter: the label dialog's sizes; A4: the published sizes of the usual 21-, 24-, 65- and
// 14-up sheets.
constexpr std::array<StockRow, 12> kStockRows{{
    {"vf167", 80, 4, 20, 1.75 * kIn, 0.5 * kIn, 2.0625 * kIn, 0.5 * kIn, 0.28125 * kIn, 0.5 * kIn,
     Paper::Letter},
    {"vf570", 32, 4, 8, 1.75 * kIn, 1.25 * kIn, 2.0625 * kIn, 1.25 * kIn, 0.28125 * kIn, 0.5 * kIn,
     Paper::Letter},
    {"vf060", 30, 3, 10, 2.625 * kIn, 1 * kIn, 2.75 * kIn, 1 * kIn, 0.1875 * kIn, 0.5 * kIn,
     Paper::Letter},
    {"vf161", 20, 2, 10, 4 * kIn, 1 * kIn, 4.1875 * kIn, 1 * kIn, 0.15625 * kIn, 0.5 * kIn,
     Paper::Letter},
    {"vf162", 14, 2, 7, 4 * kIn, 1.33 * kIn, 4.1875 * kIn, 1.33 * kIn, 0.15625 * kIn, 0.83 * kIn,
     Paper::Letter},
    {"vf197", 12, 2, 6, 4 * kIn, 1.5 * kIn, 4.1875 * kIn, 1.5 * kIn, 0.15625 * kIn, 1 * kIn,
     Paper::Letter},
    {"vf163", 10, 2, 5, 4 * kIn, 2 * kIn, 4.1875 * kIn, 2 * kIn, 0.15625 * kIn, 0.5 * kIn,
     Paper::Letter},
    {"vf164", 6, 2, 3, 4 * kIn, 3.33 * kIn, 4.1875 * kIn, 3.33 * kIn, 0.15625 * kIn, 0.5 * kIn,
     Paper::Letter},
    {"a4-21", 21, 3, 7, 63.5, 38.1, 66.0, 38.1, 7.25, 15.15, Paper::A4},
    {"a4-24", 24, 3, 8, 63.5, 33.9, 66.0, 33.9, 7.25, 13.1, Paper::A4},
    {"a4-65", 65, 5, 13, 38.1, 21.2, 40.6, 21.2, 4.65, 10.7, Paper::A4},
    {"a4-14", 14, 2, 7, 99.1, 38.1, 101.6, 38.1, 4.65, 15.15, Paper::A4},
}};

TEST(LabelStockTest, EveryStockHasItsCountSizesAndPitches) {
    ASSERT_EQ(Stocks().size(), kStockRows.size()) << "a stock missing from the table, or extra";
    for (std::size_t i = 0; i < kStockRows.size(); ++i) {
        const StockRow& row = kStockRows[i];
        SCOPED_TRACE(std::string(row.name));
        const LabelStock& stock = Stocks()[i];
        EXPECT_EQ(stock.name, row.name) << "the table's order is the dialog's";
        EXPECT_EQ(stock.perSheet(), row.perSheet);
        EXPECT_EQ(stock.columns, row.columns);
        EXPECT_EQ(stock.rows, row.rows);
        EXPECT_NEAR(stock.width, row.width, kTolerance);
        EXPECT_NEAR(stock.height, row.height, kTolerance);
        EXPECT_NEAR(stock.across, row.across, kTolerance);
        EXPECT_NEAR(stock.down, row.down, kTolerance);
        EXPECT_NEAR(stock.left, row.left, kTolerance);
        EXPECT_NEAR(stock.top, row.top, kTolerance);
        EXPECT_EQ(stock.paper, row.paper);
    }
}

// The last label ends where the sheet's far margin begins: the margins of every sheet are
// symmetric, so a wrong pitch or count shows as a lopsided sheet or labels off the paper.
TEST(LabelStockTest, LabelsSitSymmetricallyOnTheirPaper) {
    for (const LabelStock& s : Stocks()) {
        SCOPED_TRACE(s.name);
        const PaperSize paper = SizeOf(s.paper);
        const double right = paper.widthMm - s.left - (s.columns - 1) * s.across - s.width;
        const double bottom = paper.heightMm - s.top - (s.rows - 1) * s.down - s.height;
        EXPECT_NEAR(right, s.left, kTolerance);
        EXPECT_NEAR(bottom, s.top, kTolerance);
        EXPECT_GE(s.across, s.width);
        EXPECT_GE(s.down, s.height);
    }
    EXPECT_DOUBLE_EQ(SizeOf(Paper::Letter).widthMm, 215.9);
    EXPECT_DOUBLE_EQ(SizeOf(Paper::Letter).heightMm, 279.4);
    EXPECT_DOUBLE_EQ(SizeOf(Paper::A4).widthMm, 210);
    EXPECT_DOUBLE_EQ(SizeOf(Paper::A4).heightMm, 297);
}

TEST(LabelStockTest, TitlesNameTheStockAndItsLabel) {
    EXPECT_EQ(FindStock("vf060")->title(), "vf060 (2.625 x 1.00 in)");
    EXPECT_EQ(FindStock("vf162")->title(), "vf162 (4.00 x 1.33 in)") << "4/3 in as the dialog";
    EXPECT_EQ(FindStock("vf167")->title(), "vf167 (1.75 x 0.50 in)");
    EXPECT_EQ(FindStock("A4-21")->title(), "a4-21 (63.5 x 38.1 mm)") << "names in any case";
    EXPECT_EQ(FindStock("vf999"), nullptr);
}

struct ParseRow {
    std::string_view text;
    std::string_view error;  // empty: parsed
    const char* why;
};

// Each refusal names the value that is wrong and the values it may take, in words that fit the
// window's field as well as --sheet.
constexpr std::array<ParseRow, 23> kParseRows{{
    {"vf060", "", "a stock of the table"},
    {"VF060", "", "letters in any case"},
    {"custom:3,7,63.5,38.1,7.25,15.15,66,38.1,a4", "", "an A4 sheet given by its numbers"},
    {"CUSTOM:2,5,101.6,50.8,3.97,12.7,106.36,50.8,Letter", "", "prefix and paper in any case"},
    {"custom:1,1,210,297,0,0,0,0,a4", "", "one label the size of the paper"},
    {"custom:3,7,63.5,38.1,7.25,15.15,66,38.1",
     "a custom sheet is COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,ACROSS,DOWN,PAPER: 9 values, not 8",
     "a number missing"},
    {"custom:3,7,63.5,38.1,7.25,15.15,66,38.1,a4,",
     "a custom sheet is COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,ACROSS,DOWN,PAPER: 9 values, not 10",
     "a number too many"},
    {"custom:0,7,63.5,38.1,7.25,15.15,66,38.1,a4",
     "the custom sheet's COLUMNS \"0\" is not a whole number from 1 to 40", "no column"},
    {"custom:3,81,63.5,38.1,7.25,15.15,66,38.1,a4",
     "the custom sheet's ROWS \"81\" is not a whole number from 1 to 80", "too many rows"},
    {"custom:3,7,63.5,38.1,-7.25,15.15,66,38.1,a4",
     "the custom sheet's LEFT \"-7.25\" is not a length from 0 to 210 mm", "a negative margin"},
    {"custom:3,7,63.5,38.1,7.25,15.15,66,38.1,legal",
     "the custom sheet's PAPER \"legal\" is not letter or a4", "a paper we do not know"},
    {"custom:3,7,63.5,0,7.25,15.15,66,38.1,a4",
     "the custom sheet's HEIGHT \"0\" is not a length over 0 and up to 297 mm",
     "labels of no height"},
    {"custom:3,7,300,38.1,7.25,15.15,66,38.1,a4",
     "the custom sheet's WIDTH \"300\" is not a length over 0 and up to 210 mm",
     "wider than the paper"},
    {"custom:3,7,63.5,38.1,7.25,15.15,66,3x,letter",
     "the custom sheet's DOWN \"3x\" is not a length from 0 to 279.4 mm", "not a number"},
    {"custom:3,7,63.5,38.1,7.25,15.15,60,38.1,a4",
     "the custom sheet's ACROSS 60 is less than its WIDTH 63.5: the labels overlap",
     "pitch below the label's width"},
    {"custom:3,7,63.5,38.1,7.25,15.15,66,30,a4",
     "the custom sheet's DOWN 30 is less than its HEIGHT 38.1: the labels overlap",
     "pitch below the label's height"},
    {"custom:3,7,70,38.1,7.25,15.15,70,38.1,a4",
     "the custom sheet's labels run off the paper: LEFT + (COLUMNS - 1) x ACROSS + WIDTH is "
     "217.25 mm, more than its width of 210 mm",
     "third column past the edge"},
    {"custom:3,8,63.5,38.1,7.25,15.15,66,38.1,a4",
     "the custom sheet's labels run off the paper: TOP + (ROWS - 1) x DOWN + HEIGHT is 319.95 mm, "
     "more than its height of 297 mm",
     "eighth row past the edge"},
    // Bytes that an OR with 0x20 took for letters, digits, dashes and colons.
    {"a4\r21", "unknown sheet \"a4\r21\"", "a CR is no dash"},
    {"VF\x10"
     "60",
     "unknown sheet \"VF\x10"
     "60\"",
     "0x10 is no zero"},
    {"custom\x1a"
     "1,1,100,100,0,0,0,0,a4",
     "unknown sheet \"custom\x1a", "0x1A is no colon"},
    {"custom:1,1,100,100,0,0,0,0,a\x14", "the custom sheet's PAPER \"a\x14\" is not letter or a4",
     "0x14 is no 4"},
    {"custom:1,1,100,100,0,0,0,0,A4", "", "the paper's letter in any case"},
}};

TEST(LabelStockTest, ParsesNamesAndCustomSheets) {
    for (const ParseRow& row : kParseRows) {
        const auto parsed = ParseStock(row.text);
        if (row.error.empty()) {
            EXPECT_TRUE(parsed.ok()) << row.why;
        } else {
            ASSERT_FALSE(parsed.ok()) << row.why;
            // An unknown name's message goes on with the list of names.
            EXPECT_EQ(parsed.message().substr(0, row.error.size()), row.error) << row.why;
            if (!row.error.starts_with("unknown")) {
                EXPECT_EQ(parsed.message(), row.error) << row.why;
            }
        }
    }
    const auto unknown = ParseStock("vf999");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.message(),
              "unknown sheet \"vf999\": give one of vf167, vf570, vf060, vf161, vf162, vf197, "
              "vf163, vf164, a4-21, a4-24, a4-65, a4-14, or "
              "custom:COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,ACROSS,DOWN,PAPER");
}

TEST(LabelStockTest, CustomSheetKeepsItsNumbers) {
    const auto parsed = ParseStock("custom:3,7,63.5,38.1,7.25,15.15,66,38.1,a4");
    const LabelStock& s = parsed.value();
    EXPECT_EQ(s.name, "custom");
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.rows, 7);
    EXPECT_DOUBLE_EQ(s.width, 63.5);
    EXPECT_DOUBLE_EQ(s.height, 38.1);
    EXPECT_DOUBLE_EQ(s.left, 7.25);
    EXPECT_DOUBLE_EQ(s.top, 15.15);
    EXPECT_DOUBLE_EQ(s.across, 66);
    EXPECT_DOUBLE_EQ(s.down, 38.1);
    EXPECT_EQ(s.paper, Paper::A4);
    EXPECT_EQ(CustomNumbers(s), "3,7,63.5,38.1,7.25,15.15,66,38.1,a4") << "what the settings keep";
}

// BarStrings of the three widths: EAN-8 81 modules, EAN-13 113, EAN-13 with a five-digit
// add-on 167 (quiet zones included).
constexpr std::string_view kEan8 = "[BCDE|5670]";
constexpr std::string_view kEan13 = "*HYQDQG|406157]";
constexpr std::string_view kWithAddOn = "*HYQDQG|406157] /j.q.a.q.a";

using V = LabelFit::Verdict;

struct FitRow {
    std::string_view barString;
    HeightLetter height;
    std::string_view stock;
    V verdict;
    int dots;         // at 600 dpi, where 7 to 15 dots are 80 to 200 %
    int shorten = 0;  // modules
};

// Worked out by hand: every symbol keeps 1.5 mm from each label edge, so a label of W x H mm
// offers W - 3 by H - 3. The largest module of 7..15 dots whose symbol fits that with full bars;
// only when none does, the largest whose bars, shortened to the height, keep 18 modules.
// Family d is 61 modules high with 50-module bars, e 80 with 69, a 29 with 18.
constexpr std::array<FitRow, 28> kFitRows{{
    // 12.7 mm high, 9.7 inside the margins: 32 modules at 7 dots, 28 at 8 (bars of 17).
    {kEan13, HeightLetter::D, "vf167", V::Shortened, 7, 29},
    {kEan13, HeightLetter::D, "vf570", V::Fits, 8},   // 9 dots are 43.1 mm wide, 41.45 inside
    {kEan13, HeightLetter::D, "vf060", V::Fits, 8},   // 22.4 mm inside: 61 modules of 0.339
    {kEan13, HeightLetter::D, "vf161", V::Fits, 8},   // not 200 % with shortened bars
    {kEan13, HeightLetter::D, "vf162", V::Fits, 11},  // 30.9 mm inside
    {kEan13, HeightLetter::D, "vf197", V::Fits, 13},
    {kEan13, HeightLetter::D, "vf163", V::Fits, 15},
    {kEan13, HeightLetter::D, "vf164", V::Fits, 15},
    {kEan13, HeightLetter::D, "a4-21", V::Fits, 12},  // 13 dots are 62.2 mm wide, 60.5 inside
    {kEan13, HeightLetter::D, "a4-24", V::Fits, 11},
    {kEan13, HeightLetter::D, "a4-65", V::Fits, 7},  // 18.2 mm inside: 61.4 modules at 80 %
    {kEan13, HeightLetter::D, "a4-14", V::Fits, 13},
    {kEan8, HeightLetter::D, "vf167", V::Shortened, 7, 29},
    {kEan8, HeightLetter::D, "vf570", V::Fits, 11},
    {kEan8, HeightLetter::D, "vf060", V::Fits, 8},
    {kEan8, HeightLetter::D, "a4-21", V::Fits, 13},  // 14 dots are 36.2 mm high, 35.1 inside
    {kEan8, HeightLetter::D, "a4-65", V::Fits, 7},
    {kWithAddOn, HeightLetter::D, "vf167", V::Refused, 0},
    {kWithAddOn, HeightLetter::D, "vf570", V::Refused, 0},
    {kWithAddOn, HeightLetter::D, "a4-65", V::Refused, 0},
    {kWithAddOn, HeightLetter::D, "vf060", V::Fits, 8},
    {kWithAddOn, HeightLetter::D, "vf161", V::Fits, 8},  // full 50-module bars, not 31
    {kWithAddOn, HeightLetter::D, "vf162", V::Fits, 11},
    {kWithAddOn, HeightLetter::D, "a4-21", V::Fits, 8},       // 9 dots are 63.6 mm wide
    {kEan13, HeightLetter::E, "vf167", V::Shortened, 7, 48},  // down to 21-module bars
    {kEan13, HeightLetter::E, "a4-65", V::Shortened, 7, 19},
    {kEan13, HeightLetter::A, "vf167", V::Fits, 7},  // family a is never shortened
    {kEan13, HeightLetter::A, "vf161", V::Fits, 15},
}};

TEST(LabelFitTest, LargestModuleWithFullBarsThenShortenedBars) {
    for (const FitRow& row : kFitRows) {
        SCOPED_TRACE(std::string(row.barString) + " on " + std::string(row.stock) + ", letter " +
                     std::to_string(static_cast<int>(row.height)));
        const auto box = SymbolBoxOf(row.barString, row.height, true);
        ASSERT_TRUE(box);
        const LabelFit fit = FitLabel(*box, *FindStock(row.stock), 600);
        EXPECT_EQ(fit.verdict, row.verdict);
        if (row.verdict != V::Refused) {
            EXPECT_EQ(fit.moduleDots, row.dots);
            EXPECT_NEAR(fit.moduleMm, row.dots * kIn / 600, 1e-9);
            EXPECT_EQ(fit.shortenModules, row.verdict == V::Shortened ? row.shorten : 0);
        }
    }
}

TEST(LabelFitTest, MessagesSayShortenedOrNameTheSmallestStockThatFits) {
    const auto box = SymbolBoxOf(kEan13, HeightLetter::D, true);
    EXPECT_EQ(FitLabel(*box, *FindStock("vf167"), 600).message,
              "no size from 80 to 200 % fits with full bars; the bars are shortened from 50 to 21 "
              "modules (GS1 advises against it)");
    EXPECT_EQ(FitLabel(*box, *FindStock("vf060"), 600).message, "");

    const auto wide = SymbolBoxOf(kWithAddOn, HeightLetter::D, true);
    EXPECT_EQ(FitLabel(*wide, *FindStock("vf167"), 600).message,
              "the bar code does not fit a label of vf167 (1.75 x 0.50 in) at 80 % or more; the "
              "smallest stock it fits is vf060 (2.625 x 1.00 in)");

    // A chosen size is kept, not shrunk to fit: 15 dots are 0.635 mm, 192 %.
    const LabelFit chosen = FitLabel(*box, *FindStock("vf167"), 600, 15);
    EXPECT_EQ(chosen.verdict, V::Refused);
    EXPECT_EQ(chosen.message,
              "the bar code does not fit a label of vf167 (1.75 x 0.50 in) at 192 %; the smallest "
              "stock it fits is vf161 (4.00 x 1.00 in)");
    EXPECT_EQ(FitLabel(*box, *FindStock("vf570"), 600, 7).moduleDots, 7);
    // A chosen size may shorten the bars: 9 dots on vf060 leave 58 modules of height.
    const LabelFit shortened = FitLabel(*box, *FindStock("vf060"), 600, 9);
    EXPECT_EQ(shortened.verdict, V::Shortened);
    EXPECT_EQ(shortened.message,
              "the bars are shortened from 50 to 47 modules (GS1 advises against it)");
}

// A QR code of 18.8 mm square (37 modules of 0.508 mm, its quiet zone included) keeps its size:
// the bar code's module leaves room for it, and on a wide label stays small enough for the two
// centres to keep within 50 mm; a label too small for both is refused naming both sizes.
TEST(LabelFitTest, AQrCodeBesideKeepsItsSizeAndBothCentresKeepWithinTheRadius) {
    const double qrMm = 37 * 0.508;
    const LabelStock wide = ParseStock("custom:1,1,150,60,10,10,150,60,a4").value();
    struct Row {
        std::string_view barString;
        const LabelStock* stock;
        V verdict;
        int dots;
    };
    for (const Row& row : {Row{kEan13, FindStock("vf060"), V::Fits, 8},
                           Row{kWithAddOn, FindStock("a4-14"), V::Fits, 10},  // by its width
                           Row{kWithAddOn, &wide, V::Fits, 11},  // 12 dots: centres 50.4 mm
                           Row{kEan13, FindStock("vf167"), V::Refused, 0}}) {
        SCOPED_TRACE(row.stock->name);
        auto box = SymbolBoxOf(row.barString, HeightLetter::D, true);
        ASSERT_TRUE(box);
        box->besideMm = qrMm;
        const LabelFit fit = FitLabel(*box, *row.stock, 600);
        EXPECT_EQ(fit.verdict, row.verdict);
        EXPECT_EQ(fit.moduleDots, row.dots);
    }
    auto box = SymbolBoxOf(kEan13, HeightLetter::D, true);
    box->besideMm = qrMm;
    EXPECT_EQ(FitLabel(*box, *FindStock("vf167"), 600).message,
              "the bar code and its QR code do not fit a label of vf167 (1.75 x 0.50 in) at 80 % "
              "or more: with the QR code 18.8 mm square they need 55.3 x 21.8 mm of the label's "
              "44.5 x 12.7 mm, its margins of 1.5 mm included; the smallest stock they fit is "
              "vf060 (2.625 x 1.00 in)");
    // A chosen module that puts the centres too far apart says so.
    auto withAddOn = SymbolBoxOf(kWithAddOn, HeightLetter::D, true);
    withAddOn->besideMm = qrMm;
    EXPECT_EQ(FitLabel(*withAddOn, wide, 600, 15).message,
              "the bar code and its QR code do not fit a label of custom (150 x 60 mm) at 192 %: "
              "with the QR code 18.8 mm square they need 127.8 x 21.8 mm of the label's 150.0 x "
              "60.0 mm, its margins of 1.5 mm included, and their centres would lie 62.4 mm "
              "apart, GS1 allows 50.0 mm; they fit none of the stocks");
}

TEST(LabelFitTest, RetailRangeInWholeDots) {
    // 80 % is 0.264 mm, 200 % 0.66 mm.
    EXPECT_EQ(RetailModuleDots(600).fewest, 7);
    EXPECT_EQ(RetailModuleDots(600).most, 15);
    EXPECT_EQ(RetailModuleDots(300).fewest, 4);
    EXPECT_EQ(RetailModuleDots(300).most, 7);
    EXPECT_EQ(RetailModuleDots(1200).fewest, 13);
    EXPECT_EQ(RetailModuleDots(1200).most, 31);
}

struct PlaceRow {
    std::string_view stock;
    int first;
    long index;
    LabelPlace at;
    const char* why;
};

constexpr std::array<PlaceRow, 7> kPlaceRows{{
    {"vf060", 0, 0, {0, 0, 0}, "the first label top left"},
    {"vf060", 0, 2, {0, 0, 2}, "rows fill left to right"},
    {"vf060", 0, 3, {0, 1, 0}, "then the next row"},
    {"vf060", 0, 30, {1, 0, 0}, "the 31st label starts the second sheet"},
    {"vf060", 5, 0, {0, 1, 2}, "started at row 2, column 3"},
    {"vf060", 5, 25, {1, 0, 0}, "a partly used sheet holds 25 more"},
    {"a4-65", 64, 1, {1, 0, 0}, "the last label of a sheet, then the next sheet"},
}};

TEST(LabelPlaceTest, LabelsFillRowsThenSheets) {
    for (const PlaceRow& row : kPlaceRows) {
        const LabelPlace at = PlaceOf(*FindStock(row.stock), row.first, row.index);
        EXPECT_EQ(at.page, row.at.page) << row.why;
        EXPECT_EQ(at.row, row.at.row) << row.why;
        EXPECT_EQ(at.column, row.at.column) << row.why;
    }
    const LabelStock& vf060 = *FindStock("vf060");
    EXPECT_EQ(SheetsFor(vf060, 0, 1000), 34) << "1,000 labels of 30 a sheet";
    EXPECT_EQ(SheetsFor(vf060, 29, 1), 1);
    EXPECT_EQ(SheetsFor(vf060, 29, 2), 2);
    EXPECT_EQ(SheetsFor(vf060, 0, 0), 0);
}

TEST(LabelPlaceTest, RectanglesFollowTheTableAndTheOffset) {
    const LabelStock& vf060 = *FindStock("vf060");
    const RectMm r = LabelRect(vf060, 9, 2, 1.0, -0.5);
    EXPECT_NEAR(r.left, 0.1875 * kIn + 2 * 2.75 * kIn + 1.0, 1e-9);
    EXPECT_NEAR(r.top, 0.5 * kIn + 9 * kIn - 0.5, 1e-9);
    EXPECT_NEAR(r.width, 2.625 * kIn, 1e-9);
    EXPECT_NEAR(r.height, kIn, 1e-9);
    const RectMm c = CentredIn({10, 20, 60, 30}, 40, 10);
    EXPECT_DOUBLE_EQ(c.left, 20);
    EXPECT_DOUBLE_EQ(c.top, 30);
}

// A symbol of 30 x 15 mm (50 x 10 on vf167) on the labels a run takes, moved by an offset:
// refused on the first label that leaves its label or the paper, with the side and by how much.
struct PlacementRow {
    std::string_view stock;
    int first;
    long from, count;
    double offsetX, offsetY;
    std::string_view refusal;
};

constexpr std::array<PlacementRow, 10> kPlacementRows{{
    // Label 1,5 starts at 4.75 + 4 x 40.6 + 50 = 217.15 mm; the symbol 4.05 mm further in.
    {"a4-65", 4, 0, 1, 50, 0,
     "the bar code of label 1,5 of sheet 1 would lie 41.2 mm past the paper's right edge"},
    {"a4-65", 0, 0, 65, 0, 0, ""},
    {"a4-65", 0, 0, 1'000'000, 0, 0, ""},  // every label of every sheet, told by one sheet
    {"a4-65", 0, 0, 65, -5, 0, ""},        // the label leaves the paper, its symbol does not
    {"a4-65", 0, 0, 65, -10, 0,
     "the bar code of label 1,1 of sheet 1 would lie 1.2 mm past the paper's left edge"},
    // Row 10 of vf060 ends at 12.7 + 10 x 25.4 = 266.7 mm, its symbol 5.2 mm above that.
    {"vf060", 0, 0, 30, 0, 15, ""},
    {"vf060", 0, 0, 30, 0, 20,
     "the bar code of label 10,1 of sheet 1 would lie 2.1 mm past the paper's bottom edge"},
    {"vf060", 0, 0, 3, 0, 20, ""},  // only the first row is used
    {"vf060", 29, 0, 2, 0, 20,
     "the bar code of label 10,3 of sheet 1 would lie 2.1 mm past the paper's bottom edge"},
    {"vf167", 0, 0, 1, 0, 0,
     "the bar code of label 1,1 of sheet 1 would lie 2.8 mm past the label's left edge"},
}};

TEST(LabelPlaceTest, SymbolsOffTheirLabelOrThePaperAreRefused) {
    for (const PlacementRow& row : kPlacementRows) {
        SCOPED_TRACE(std::string(row.stock) + " from label " + std::to_string(row.first + 1) +
                     ", offset " + std::to_string(row.offsetX) + "," + std::to_string(row.offsetY));
        const bool wide = row.stock == "vf167";
        const Placement placement{FindStock(row.stock), row.first,   wide ? 50.0 : 30.0,
                                  wide ? 10.0 : 15.0,   row.offsetX, row.offsetY};
        EXPECT_EQ(CheckPlacement(placement, row.from, row.count).message(), row.refusal);
    }
}

}  // namespace
}  // namespace quorvel
