// ISSN, ISMN and the add-ons of any EAN-13: what each takes, what it makes, and the one message
// of each failure, the first in a fixed order.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/AddOn.h"
#include "core/Ean.h"
#include "core/Encode.h"
#include "core/Ismn.h"
#include "core/Issn.h"

namespace quorvel {
namespace {

// One row: what is typed, and what EncodeIssn must give for it. With `barString` and `message`
// both empty, as for 2434-561x, only success and `cleaned` are tested.
struct IssnCase {
    std::string_view input, variant, issue;
    std::string_view barString;  // empty: a failure with `message`
    std::string_view message;
    // Compared for failures too: the input without its name, dashes and blanks, letters in
    // capitals, a missing check character added (0317-847 becomes 03178471).
    std::string_view cleaned;
    const char* why;
};

// 0317-8471 is the ISSN whose EAN-13 is 977 0317847 00 1; 2434-561X ends in X (sum 122,
// remainder 1).
constexpr std::array<IssnCase, 17> kIssns{{
    {"0317-8471", "00", "", "*HXQDRH|847001]", "", "03178471", "the usual way of writing it"},
    {"ISSN 0317-8471", "00", "", "*HXQDRH|847001]", "", "03178471", "with its name"},
    {"issn0317 8471", "00", "", "*HXQDRH|847001]", "", "03178471", "the name in any case"},
    {"03178471", "00", "", "*HXQDRH|847001]", "", "03178471", "without a dash"},
    {"0317-847", "00", "", "*HXQDRH|847001]", "", "03178471", "the check character added"},
    {"0317-8471", "00", "05", "*HXQDRH|847001] /a.v", "", "03178471",
     "issue 05: 5 mod 4 = 1, parities A B"},
    {"0317-8471", "01", "12", "*HXQDRH|847018] /b.c", "", "03178471",
     "variant 01 changes the EAN check digit; issue 12: A A"},
    {"2434-561x", "00", "", "", "", "2434561X", "an x reads as X"},
    {"0317-8472", "00", "", "", "The ISSN check character is not correct", "03178472", ""},
    {"2434-5610", "00", "", "", "The ISSN check character is not correct", "24345610",
     "X is ten, never 0"},
    {"0317-84711", "00", "", "", "An ISSN has 7 digits and a check character", "031784711", ""},
    {"", "00", "", "", "An ISSN has 7 digits and a check character", "", "nothing typed"},
    {"031A-8471", "00", "", "", "The first 7 characters of an ISSN must be digits", "031A8471", ""},
    {"0317-8471", "1", "", "", "The ISSN variant must be 2 digits", "03178471", ""},
    {"0317-8471", "0a", "", "", "The ISSN variant must be 2 digits", "03178471", ""},
    {"0317-8471", "00", "123", "", "The issue number must be 2 digits", "03178471", ""},
    {"0317-8472", "x", "1", "", "The ISSN check character is not correct", "03178472",
     "the check character is tested before the options"},
}};

TEST(Issn, EachWayOfWritingItAndEachFailure) {
    for (const IssnCase& c : kIssns) {
        SCOPED_TRACE(std::string(c.input) + " " + c.why);
        const Encoding r = EncodeIssn(c.input, c.variant, c.issue);
        EXPECT_EQ(r.cleaned, c.cleaned);
        // A row counts as a failure by its message alone; a failing row without one would be
        // tested as a success.
        if (!c.message.empty()) {
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.message(), c.message);
        } else if (!c.barString.empty()) {
            // ASSERT, because the next line reads the encoding's contents, which only a success
            // has. It leaves the whole test, so the rows after a failing one are not run.
            ASSERT_TRUE(r.ok()) << r.message();
            EXPECT_EQ(r->barString, c.barString);
        } else {
            EXPECT_TRUE(r.ok()) << r.message();
        }
    }
    // `dataDigits` is 977, the seven ISSN digits and the variant, then a blank and the issue; the
    // ISSN's own check character is left out. The EAN check digit comes from weights 1 and 3 in
    // turn: 30 + 3 * 23 = 99, and 1 more makes 100.
    const Encoding r = EncodeIssn("0317-8471", "00", "05");
    EXPECT_EQ(r->dataDigits, "977031784700 05");
    EXPECT_EQ(r->checkDigit, 1);
    EXPECT_EQ(IssnCheckCharacter("2434561"), 'X');
}

struct IsmnCase {
    std::string_view input;
    std::string_view thirteen;  // the EAN-13 it must make; empty: a failure with `message`
    std::string_view message;
    std::string_view cleaned;
    const char* why;
};

// The accepted forms all end as the same 13 digits, with check digit 8: 24 + 3 * 16 = 72, and 8
// more makes 80. In the 978 row the check digit is wrong as well (23 + 48 = 71 needs 9), so its
// message shows that the prefix is tested before the checksum.
constexpr std::array<IsmnCase, 10> kIsmns{{
    {"979-0-2600-0043-8", "9790260000438", "", "9790260000438", "the 13-digit form"},
    {"M-2600-0043-8", "9790260000438", "", "9790260000438", "the old form: M is 979-0"},
    {"ISMN m 2600 0043 8", "9790260000438", "", "9790260000438", "name, blanks, a small m"},
    {"979-0-2600-0043", "9790260000438", "", "9790260000438", "the check digit added"},
    {"979-0-2600-0043-9", "", "The checksum you entered is not correct", "9790260000439", ""},
    {"M-2600-0043-9", "", "The checksum you entered is not correct", "9790260000439",
     "the old form keeps its check digit, so a wrong one stays wrong"},
    {"978-0-2600-0043-8", "", "A 13 digit ISMN must start with 979-0", "9780260000438",
     "an ISBN is no ISMN"},
    {"M-2600-004X-8", "", "An ISMN must be all digits after 979-0 or M", "97902600004X8", ""},
    {"979-0-2600", "", "An ISMN has 13 digits starting with 979-0, or M and 9 digits", "97902600",
     ""},
    {"", "", "An ISMN has 13 digits starting with 979-0, or M and 9 digits", "", "nothing typed"},
}};

TEST(Ismn, EachWayOfWritingItAndEachFailure) {
    for (const IsmnCase& c : kIsmns) {
        SCOPED_TRACE(std::string(c.input) + " " + c.why);
        const Encoding r = EncodeIsmn(c.input);
        EXPECT_EQ(r.cleaned, c.cleaned);
        if (c.thirteen.empty()) {
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.message(), c.message);
        } else {
            ASSERT_TRUE(r.ok()) << r.message();
            // The expected bars come from EncodeEan13, so this tests that an ISMN is drawn like
            // its number entered as an EAN-13; a mistake in EncodeEan13 itself would not show
            // here.
            EXPECT_EQ(r->barString, EncodeEan13(c.thirteen)->barString);
        }
    }
}

TEST(AddOn, TwoDigitsTakeTheirParityFromTheValueModuloFour) {
    struct Case {
        std::string_view digits;
        std::optional<std::string_view> text;
        const char* why;
    };
    // The four two-digit values leave the remainders 0 to 3, so each parity pair occurs once. Row
    // 22 has one digit in both parities: the first 2, in B, gives s and the second, in A, gives c.
    for (const Case& c : {
             Case{"12", " /b.c", "12 mod 4 = 0: A A"},
             Case{"13", " /b.t", "1: A B"},
             Case{"22", " /s.c", "2: B A"},
             Case{"99", " /z.z", "3: B B"},
             Case{"90000", " /j.q.a.q.a", "five digits: the price add-on's parities"},
             Case{"1", std::nullopt, "one digit"},
             Case{"123", std::nullopt, "three digits"},
             Case{"1a", std::nullopt, "not digits"},
         }) {
        const auto text = AddOnString(c.digits);
        // Compared as optionals, since nullopt equals only nullopt: a refused add-on cannot pass
        // for an empty string.
        EXPECT_EQ(text ? std::optional<std::string_view>(*text) : std::nullopt, c.text) << c.why;
    }
}

TEST(AddOn, AnyEan13TakesOneAndItsMessageComesAfterTheNumbers) {
    EncodeOptions options;
    options.addOn = "12";
    const Encoding r = Encode(SymbolKind::Ean13, "590123412345", options);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->barString, "&JQRCDU|123457] /b.c");
    EXPECT_EQ(r->dataDigits, "590123412345 12");
    // Four digits lie between the two lengths allowed; the number is still right, so the add-on is
    // what gets reported.
    options.addOn = "1234";
    EXPECT_EQ(Encode(SymbolKind::Ean13, "590123412345", options).message(),
              "The add-on must be 2 or 5 digits");
    // Both are wrong now, 11 digits and the add-on still "1234", and the number's message must
    // win.
    EXPECT_EQ(Encode(SymbolKind::Ean13, "59012341234", options).message(),
              "EAN 13 bar codes have 12 data digits plus a checksum");
    // An empty add-on means none, not one of a wrong length: the bars are those above without "
    // /b.c".
    options.addOn = "";
    EXPECT_EQ(Encode(SymbolKind::Ean13, "590123412345", options)->barString, "&JQRCDU|123457]");
}

}  // namespace
}  // namespace quorvel
