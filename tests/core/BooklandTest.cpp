#include "core/Bookland.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <string_view>

namespace quorvel {
namespace {

namespace m = messages;

struct Row {
    std::string_view input;
    bool priceOn;
    std::string_view price;
    std::string_view cleaned;    // expected in every outcome
    std::string_view barString;  // empty when a message is expected
    std::string_view dataDigits;
    std::string_view message;
    const char* why;
};

const Row kRows[] = {
    {"0-306-40615-2",
     true,
     "90000",
     "0306406152",
     "*HYQDQG|406157] /j.q.a.q.a",
     "978030640615 90000",
     {},
     "ISBN-10 with dashes, add-on checksum 7"},
    {"030640615X",
     true,
     "51595",
     "030640615",
     "*HYQDQG|406157] /f.b.v.z.f",
     "978030640615 51595",
     {},
     "X dropped, nine digits; add-on checksum 5"},
    {"9780306406157",
     false,
     "anything",
     "9780306406157",
     "*HYQDQG|406157]",
     "978030640615 ",
     {},
     "price off: price box not read, DataDigits end in a space"},
    {"9780306406158",
     true,
     "90000",
     "9780306406158",
     "*HYQDQG|406157] /j.q.a.q.a",
     "978030640615 90000",
     {},
     "entered ISBN check digit is replaced, not compared"},
    {"979-10-90636-07-1",
     true,
     "00000",
     "9791090636071",
     "*HZRAZA|636071] /q.q.a.a.a",
     "979109063607 00000",
     {},
     "979 prefix; add-on checksum 0"},
    {"ISBN 0 306 40615 2",
     true,
     "90000",
     "0306406152",
     "*HYQDQG|406157] /j.q.a.q.a",
     "978030640615 90000",
     {},
     "leading word and spaces go"},
    {"1234567890123", true, "90000", "1234567890123", {}, {}, m::kIsbnPrefix, "13 digits, not 97x"},
    {"12345678", true, "90000", "12345678", {}, {}, m::kIsbnLength, "8 digits"},
    {"12345678901", true, "90000", "12345678901", {}, {}, m::kIsbnLength, "11 digits"},
    {"123456789012", true, "90000", "123456789012", {}, {}, m::kIsbnLength, "12 digits"},
    {"ISBN", true, "90000", "", {}, {}, m::kIsbnLength, "no digit at all"},
    {"123", true, "x", "123", {}, {}, m::kIsbnLength, "ISBN failure comes before price failure"},
    {"0306406152", true, "9000", "0306406152", {}, {}, m::kPriceLength, "price too short"},
    {"0306406152", true, "900000", "0306406152", {}, {}, m::kPriceLength, "price too long"},
    {"0306406152",
     true,
     "9a0000",
     "0306406152",
     {},
     {},
     m::kPriceLength,
     "price length is tested before its digits"},
    {"0306406152", true, "9 000", "0306406152", {}, {}, m::kPriceDigits, "space in the price"},
    {"0306406152", true, "90.00", "0306406152", {}, {}, m::kPriceDigits, "price is never cleaned"},
    {"0306406152",
     true,
     "9000\xC3\xA9",
     "0306406152",
     {},
     {},
     m::kPriceDigits,
     "é is one character: five characters, one not a digit"},
    {"0306406152",
     true,
     "900\xC3\xA9",
     "0306406152",
     {},
     {},
     m::kPriceLength,
     "four characters, though five bytes"},
    {"\xD9\xA0\xD9\xA1"
     "0306406152",
     true,
     "90000",
     "0306406152",
     "*HYQDQG|406157] /j.q.a.q.a",
     "978030640615 90000",
     {},
     "Arabic-Indic digits are not digits and go"},
};

TEST(EncodeBookland, Table) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.why) + " / input \"" + std::string(row.input) + "\"");
        const Encoding r = EncodeBookland(row.input, row.priceOn, row.price);
        EXPECT_EQ(r.cleaned, row.cleaned);
        if (row.message.empty()) {
            ASSERT_TRUE(r.ok()) << r.message();
            EXPECT_EQ(r->barString, row.barString);
            EXPECT_EQ(r->dataDigits, row.dataDigits);
        } else {
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.message(), row.message);
        }
    }
}

TEST(EncodeBookland, CheckDigitIsTheEanOne) {
    const Encoding r = EncodeBookland("979-10-90636-07-1", false, "");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->checkDigit, 1);
}

// The add-on's space, slash, delineators and lower-case digits stand where the typefaces
// expect them.
TEST(EncodeBookland, AddOnPositions) {
    const Encoding r = EncodeBookland("0306406152", true, "51595");
    ASSERT_TRUE(r.ok());
    const std::string& s = r->barString;
    ASSERT_EQ(s.size(), 26u);
    EXPECT_EQ(s[15], ' ');
    EXPECT_EQ(s[16], '/');
    for (int pos : {18, 20, 22, 24, 26}) {
        EXPECT_TRUE(std::islower(s[pos - 1])) << pos;
    }
    for (int pos : {19, 21, 23, 25}) {
        EXPECT_EQ(s[pos - 1], '.') << pos;
    }
}

TEST(EncodeBookland, LongInputIsCleanedWhole) {
    const std::string input = std::string(200, '-') + "0306406152" + std::string(200, 'x');
    const Encoding r = EncodeBookland(input, true, "90000");
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r.cleaned, "0306406152");

    const Encoding tooMany = EncodeBookland(std::string(500, '7'), true, "90000");
    EXPECT_EQ(tooMany.message(), m::kIsbnLength);
    EXPECT_EQ(tooMany.cleaned, std::string(500, '7'));
}

// Prices 0000k chosen so that the add-on checksum runs through 0 to 9 and every row of
// the add-on parity table is used once.
TEST(SupplementString, ChecksumRows) {
    struct SupplementRow {
        std::string_view price;
        int checksum;
        std::string_view text;
    };
    constexpr SupplementRow rows[] = {
        {"00000", 0, " /q.q.a.a.a"}, {"00007", 1, " /q.a.q.a.h"}, {"00004", 2, " /q.a.a.q.e"},
        {"00001", 3, " /q.a.a.a.r"}, {"00008", 4, " /a.q.q.a.i"}, {"00005", 5, " /a.a.q.q.f"},
        {"00002", 6, " /a.a.a.q.s"}, {"00009", 7, " /a.q.a.q.j"}, {"00006", 8, " /a.q.a.a.w"},
        {"00003", 9, " /a.a.q.a.t"},
    };
    for (const SupplementRow& row : rows) {
        const SupplementResult r = SupplementString(row.price);
        EXPECT_EQ(r.checksum, row.checksum) << row.price;
        EXPECT_EQ(r.text, row.text) << row.price;
    }
    // Weights 3 and 9, and the checksum is the remainder itself, not 10 minus it.
    EXPECT_EQ(SupplementString("90000").checksum, 7);
    EXPECT_EQ(SupplementString("51595").checksum, 5);
}

}  // namespace
}  // namespace quorvel
