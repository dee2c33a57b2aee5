#include "core/Ean.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorvel {
namespace {

namespace m = messages;

// One row per input: either the BarString, DataDigits and check digit, or the message.
struct Row {
    std::string_view input;
    std::string_view barString;  // empty when a message is expected
    std::string_view dataDigits;
    int checkDigit;
    std::string_view message;
    const char* why;
};

void ExpectRow(const Encoding& r, const Row& row) {
    SCOPED_TRACE(std::string(row.why) + " / input \"" + std::string(row.input) + "\"");
    if (row.message.empty()) {
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_EQ(r->barString, row.barString);
        EXPECT_EQ(r->dataDigits, row.dataDigits);
        EXPECT_EQ(r->checkDigit, row.checkDigit);
        EXPECT_TRUE(r.message().empty());
    } else {
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.message(), row.message);
    }
    EXPECT_TRUE(r.cleaned.empty()) << "only Bookland cleans its input";
}

constexpr Row kEan8Rows[] = {
    {"1234567", "[BCDE|5670]", "1234567", 0, {}, "weighted sum 60 gives check digit 0, not 10"},
    {"12345670", "[BCDE|5670]", "1234567", 0, {}, "entered check digit accepted"},
    {"96385074", "[JGDI|5074]", "9638507", 4, {}, "published example"},
    {"73513537", "[HDFB|3537]", "7351353", 7, {}, "published example"},
    {"12345671", {}, {}, 0, m::kChecksum, "wrong check digit is reported, not replaced"},
    {"123456", {}, {}, 0, m::kEan8Length, "too short"},
    {"123456789", {}, {}, 0, m::kEan8Length, "too long"},
    {"ABCDEF", {}, {}, 0, m::kEan8Length, "length is tested before any digit"},
    {"", {}, {}, 0, m::kEan8Length, "empty input"},
    {"123A567", {}, {}, 0, m::kEan8Digits, "letter among the data"},
    {" 1234567", {}, {}, 0, m::kEan8Digits, "input is never trimmed"},
    {"1234567A", {}, {}, 0, m::kChecksum, "eighth character is not tested for being a digit"},
    {"1234567 ", {}, {}, 0, m::kChecksum, "trailing space is the eighth character"},
    {"1234567\xC3\xA9", {}, {}, 0, m::kChecksum, "é is one character: 8, not 9 bytes"},
    {"123456\xC3\xA9", {}, {}, 0, m::kEan8Digits, "é counts once: 7 characters, not a digit"},
    {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93"
     "4567",
     {},
     {},
     0,
     m::kEan8Digits,
     "full-width digits are not digits"},
    {"1234567\xFF", {}, {}, 0, m::kChecksum, "an invalid byte counts as one character"},
    {"12345\xE2\x82", {}, {}, 0, m::kEan8Digits, "each byte of a broken sequence is one character"},
    {"\xF0\x9F\x98\x80"
     "1234567",
     {},
     {},
     0,
     m::kEan8Digits,
     "emoji is one character"},
};

TEST(EncodeEan8, Table) {
    for (const Row& row : kEan8Rows) {
        ExpectRow(EncodeEan8(row.input), row);
    }
}

constexpr Row kEan13Rows[] = {
    {"590123412345", "&JQRCDU|123457]", "590123412345", 7, {}, "row 5 BBAAB for digits 3-7"},
    {"5901234123457", "&JQRCDU|123457]", "590123412345", 7, {}, "entered check digit accepted"},
    {"012345678901", "!BCDEFG|789012]", "012345678901", 2, {}, "row 0 puts digits 3-7 in set A"},
    {"400638133393", "%AQGDYR|333931]", "400638133393", 1, {}, "row 4 BAABB"},
    {"5901234123458", {}, {}, 0, m::kChecksum, "wrong check digit"},
    {"59012341234", {}, {}, 0, m::kEan13Length, "11 characters"},
    {"59012341234570", {}, {}, 0, m::kEan13Length, "14 characters"},
    {"5901234 12345", {}, {}, 0, m::kEan13Digits, "separator among the data"},
    {"590123412345X", {}, {}, 0, m::kChecksum, "13th character is not tested for being a digit"},
    {"59012341234\xC3\xA9", {}, {}, 0, m::kEan13Digits, "é is one character"},
};

TEST(EncodeEan13, Table) {
    for (const Row& row : kEan13Rows) {
        ExpectRow(EncodeEan13(row.input), row);
    }
}

// The leading digit picks the parity row of digits 3-7; digit 2 is always set A.
TEST(EncodeEan13, FirstDigitParityRows) {
    struct ParityRow {
        std::string_view input;
        std::string_view barString;
    };
    // Digits 2-7 are all 1 so that set A gives 'B' and set B gives 'R'.
    constexpr ParityRow rows[] = {
        {"011111100000", "!BBBBBB|000008]"}, {"111111100000", "\"BBRBRR|000007]"},
        {"211111100000", "#BBRRBR|000006]"}, {"311111100000", "$BBRRRB|000005]"},
        {"411111100000", "%BRBBRR|000004]"}, {"511111100000", "&BRRBBR|000003]"},
        {"611111100000", "'BRRRBB|000002]"}, {"711111100000", "(BRBRBR|000001]"},
        {"811111100000", ")BRBRRB|000000]"}, {"911111100000", "*BRRBRB|000009]"},
    };
    for (const ParityRow& row : rows) {
        const Encoding r = EncodeEan13(row.input);
        ASSERT_TRUE(r.ok()) << row.input;
        EXPECT_EQ(r->barString, row.barString) << row.input;
    }
}

TEST(CheckDigit, WeightsAndZero) {
    EXPECT_EQ(CheckDigit("1234567", 3, 1), 0);
    EXPECT_EQ(CheckDigit("9638507", 3, 1), 4);
    EXPECT_EQ(CheckDigit("590123412345", 1, 3), 7);
    EXPECT_EQ(CheckDigit("000000000000", 1, 3), 0);
}

TEST(ParityTable, Corners) {
    EXPECT_EQ(ParityTable(0, 1), 'A');
    EXPECT_EQ(ParityTable(9, 5), 'A');
    EXPECT_EQ(ParityTable(9, 1), 'B');
    EXPECT_EQ(ParityTable(10, 1), 'B');
    EXPECT_EQ(ParityTable(19, 5), 'B');
}

// Numbers printed on real products and books, with their published check digits: an
// independent check of the weights and of the ISBN-to-EAN mapping.
TEST(EncodeEan13, RealProductNumbers) {
    constexpr std::string_view published[] = {
        "4006381333931",  // ballpoint pen, widely used as the EAN-13 example
        "5901234123457",  // GS1 example number
        "9780306406157",  // ISBN 0-306-40615-2
        "9780201633610",  // ISBN 0-201-63361-2
        "9780131103627",  // ISBN 0-13-110362-8
        "9780262033848",  // ISBN 978-0-262-03384-8
        "9780596517748",  // ISBN 978-0-596-51774-8
        "9780321563842",  // ISBN 978-0-321-56384-2
    };
    for (std::string_view number : published) {
        const Encoding r = EncodeEan13(number);
        EXPECT_TRUE(r.ok()) << number << ": " << r.message();
    }
}

}  // namespace
}  // namespace quorvel
