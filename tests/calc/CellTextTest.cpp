// The number-cell rule without LibreOffice: what a cell holds, and the text or message the
// functions make of it. tests/calc/calc_test.py runs the same cases through Calc itself.
#include <gtest/gtest.h>

#include <string>

#include "calc/CellText.h"
#include "core/Bookland.h"

namespace {

using quorvel::SymbolKind;
using quorvel::calc::Blank;
using quorvel::calc::Cell;
namespace calc = quorvel::calc::messages;

struct Row {
    SymbolKind kind;
    Cell number;
    const char* barString;  // null when refused
    std::string_view message;
    const char* why;
};

const Row kRows[] = {
    {SymbolKind::Ean13, 9780306406157.0, "*HYQDQG|406157]", {}, "13 digits as a number"},
    {SymbolKind::Ean13,
     978030640615.0,
     "*HYQDQG|406157]",
     {},
     "12 digits; with a 0 before them no EAN-13, so none was lost"},
    {SymbolKind::Ean13,
     std::string("0012345678905"),
     "!ABCDEF|678905]",
     {},
     "a text cell keeps its zeros"},
    {SymbolKind::Ean13, 12345678905.0, nullptr, calc::kLostZero, "11 digits: a zero is gone"},
    {SymbolKind::Ean13, 123456789012.0, nullptr, calc::kMaybeLostZero,
     "0123456789012 is a good EAN-13 too: either reading would be a valid, different bar code"},
    {SymbolKind::Ean8, 123456.0, nullptr, calc::kLostZero, "an EAN-8 of 6 digits"},
    {SymbolKind::Bookland, 306406152.0, nullptr, calc::kMaybeLostZero,
     "ISBN 0-306-40615-2 typed as a number"},
    {SymbolKind::Ean13, 123.5, nullptr, calc::kDecimals, "a fraction"},
    {SymbolKind::Ean13, -978030640615.0, nullptr, calc::kNegative, "a minus sign"},
    {SymbolKind::Ean13, 1.2345678901234567e16, nullptr, calc::kScientific,
     "more digits than a number cell keeps"},
    {SymbolKind::Ean13, std::string("9.78031E+12"), nullptr, calc::kScientific,
     "text written in scientific notation"},
    {SymbolKind::Ean13, 0.0, nullptr, quorvel::messages::kEan13Length,
     "a blank cell reaches the add-in as 0: the encoder's message for nothing"},
};

TEST(CellTextTest, EachCellGivesItsBarStringOrItsMessage) {
    for (const Row& row : kRows) {
        const quorvel::Encoding got =
            quorvel::calc::EncodeCell(row.kind, row.number, Blank{}, Blank{});
        if (row.barString != nullptr) {
            ASSERT_TRUE(got.ok()) << row.why << ": " << got.message();
            EXPECT_EQ(got->barString, row.barString) << row.why;
        } else {
            EXPECT_EQ(got.message(), row.message) << row.why;
        }
    }
}

// Bookland's price: left out, the window's 90000; an empty cell (which arrives as 0) or "",
// none; ISSN's variant: left out or empty, 00.
TEST(CellTextTest, OptionsLeftOutAndEmptyDiffer) {
    const Cell isbn = std::string("0306406152");
    const auto bookland = [&](const Cell& price) {
        return quorvel::calc::EncodeCell(SymbolKind::Bookland, isbn, price, Blank{});
    };
    const auto withPrice = [&](bool on, std::string_view price) {
        return quorvel::EncodeBookland("0306406152", on, price)->barString;
    };
    EXPECT_EQ(bookland(Blank{})->barString, withPrice(true, "90000"));
    EXPECT_EQ(bookland(0.0)->barString, withPrice(false, ""));
    EXPECT_EQ(bookland(std::string())->barString, withPrice(false, ""));
    EXPECT_EQ(bookland(51995.0)->barString, withPrice(true, "51995"));
    const Cell issn = std::string("0317-8471");
    EXPECT_EQ(
        quorvel::calc::EncodeCell(SymbolKind::Issn, issn, 0.0, Blank{})->dataDigits,
        quorvel::calc::EncodeCell(SymbolKind::Issn, issn, std::string("00"), Blank{})->dataDigits);
}

TEST(CellTextTest, TheMessageFunctionNamesTheKindsForAWrongOne) {
    EXPECT_EQ(quorvel::calc::MessageFor(std::string("EAN13"), std::string("978030640615"), Blank{},
                                        Blank{}),
              "");
    EXPECT_EQ(quorvel::calc::MessageFor(std::string("upc"), std::string("1"), Blank{}, Blank{}),
              "The kind is ean8, ean13, bookland, issn or ismn");
}

}  // namespace
