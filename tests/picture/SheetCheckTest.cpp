// The check of a written sheet: the PDF rendered by Qt PDF and each label decoded in place. A
// label spoiled by the writer's test hook fails the check, named by page, row and column.
#include "picture/SheetCheck.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/LabelStocks.h"
#include "core/Symbol.h"
#include "picture/SheetPdf.h"

namespace quorvel {
namespace {

constexpr std::string_view kEan13 = "*HYQDQG|406157]";

TEST(SheetCheck, EveryLabelReadsInPlaceAndASpoiledOneIsNamed) {
    QTemporaryDir dir;
    SheetChoices c;
    c.stock = *FindStock("vf060");
    c.startRow = 2;  // from the fifth label: the 31st of the run is page 2, row 2, column 2
    c.startColumn = 2;
    c.offsetXMm = 1.5;
    c.offsetYMm = -1;
    PictureMaker maker;
    const Outcome<LabelSymbol> symbol = DrawLabelSymbol(QString::fromLatin1(kEan13), c, maker);
    ASSERT_TRUE(symbol.ok()) << symbol.message();
    const std::string expected = ScannedText(kEan13);
    const std::vector<SheetRun> runs{{0, 20, expected}, {20, 15, expected}};

    const QString good = dir.filePath("good.pdf");
    SheetPdf sheet(c, good);
    sheet.add(symbol->drawing, 20);
    sheet.add(symbol->drawing, 15);
    ASSERT_TRUE(sheet.finish().ok());
    EXPECT_EQ(sheet.pages(), 2);
    EXPECT_TRUE(CheckSheetFile(good, c, runs).ok());

    const QString bad = dir.filePath("bad.pdf");
    SheetPdf spoiled(c, bad);
    spoiled.spoilLabel(30);
    spoiled.add(symbol->drawing, 35);
    ASSERT_TRUE(spoiled.finish().ok());
    const Done failed = CheckSheetFile(bad, c, runs);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.message(),
              "scan check: page 2, row 2, column 2 read nothing, expected " + expected);

    // Checked with another offset than written: the labels are looked for where they are not.
    SheetChoices moved = c;
    moved.offsetXMm = 40;
    ASSERT_FALSE(CheckSheetFile(good, moved, runs).ok());
    EXPECT_EQ(
        CheckSheetFile(dir.filePath("none.pdf"), c, runs).message(),
        "scan check: " + dir.filePath("none.pdf").toStdString() + " could not be read as a PDF");
}

// A label with the QR code beside its EAN: both read in place; a QR code holding another text
// than the one expected fails the check with both texts.
TEST(SheetCheck, BothCodesOfALabelReadAndAnotherQrTextFails) {
    QTemporaryDir dir;
    SheetChoices c;
    c.stock = *FindStock("a4-21");
    c.qr = QrChoices{};
    PictureMaker maker;
    const std::string uri = "https://id.gs1.org/01/09780306406157";
    const Outcome<LabelSymbol> symbol = DrawLabelSymbol(QString::fromLatin1(kEan13), c, maker, uri);
    ASSERT_TRUE(symbol.ok()) << symbol.message();
    EXPECT_GT(symbol->drawing.barCodeWidth, 0);
    const QString file = dir.filePath("both.pdf");
    SheetPdf sheet(c, file);
    sheet.add(symbol->drawing, 4);
    ASSERT_TRUE(sheet.finish().ok());
    const std::string expected = ScannedText(kEan13);
    EXPECT_TRUE(CheckSheetFile(file, c, {{0, 4, expected, uri}}).ok());
    const std::string other = "https://id.gs1.org/01/04006381333931";
    EXPECT_EQ(
        CheckSheetFile(file, c, {{0, 4, expected, other}}).message(),
        "scan check: page 1, row 1, column 1: the QR code read " + uri + ", expected " + other);
}

}  // namespace
}  // namespace quorvel
