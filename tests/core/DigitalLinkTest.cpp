// The GS1 Digital Link URI: built from the bar code being made, and checked as a reader of GS1
// Digital Link checks it, one message a broken rule in a fixed order.
#include "core/DigitalLink.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Encode.h"
#include "core/Kinds.h"

namespace quorvel {
namespace {

struct UriCase {
    const char* uri;
    std::vector<std::string> faults;  // empty: a good URI
};

const std::vector<UriCase>& UriCases() {
    static const std::vector<UriCase> cases{
        {"https://id.gs1.org/01/05901234123457", {}},
        {"https://id.gs1.org/01/05901234123457/10/ABC123?17=271231", {}},
        {"https://example.com/shop/01/09780306406157/22/2A/10/L%2F7/21/S-1?15=280200&linkType=x",
         {}},
        {"https://id.gs1.org/01/96385074", {}},
        {"https://id.gs1.org/01/05901234123458",
         {"the GTIN 05901234123458's check digit is 8, it should be 7"}},
        {"https://id.gs1.org/01/05901234123457/21/S1/10/ABC",
         {"the path has 10 after 21: its order is 01, then 22, 10 and 21, each once"}},
        {"https://id.gs1.org/01/05901234123457?10=ABC",
         {"AI 10 is a key or qualifier: it belongs in the path, not the query"}},
        {"https://id.gs1.org/01/05901234123457/10/AB(C",
         {"AI 10's value \"AB(C\" holds \"(\" unescaped: it is written %28"}},
        {"https://id.gs1.org/01/05901234123457/10/AB%2",
         {"AI 10's value \"AB%2\" has a % that "
          "is not followed by two hexadecimal "
          "digits"}},
        {"https://id.gs1.org/01/05901234123457/10/%7E",
         {"AI 10's value \"~\" holds \"~\", which is not in GS1's set of 82 characters"}},
        {"https://id.gs1.org/01/05901234123457?17=271331",
         {"AI 17's date \"271331\" has no month 13: months are 01 to 12"}},
        {"https://id.gs1.org/01/05901234123457?17=270229",
         {"AI 17's date \"270229\" has no day 29: month 02 has days 00 (the month itself) to 28"}},
        {"https://id.gs1.org/01/05901234123457?15=2812",
         {"AI 15's date \"2812\" is not six digits YYMMDD"}},
        {"https://id.gs1.org/01/05901234123457/10/ABCDEFGHIJKLMNOPQRSTU",
         {"AI 10's value \"ABCDEFGHIJKLMNOPQRSTU\" is 21 characters long: at most 20"}},
        {"HTTPS://id.gs1.org/01/05901234123457", {"the scheme \"HTTPS\" is written in lower case"}},
        {"http://id.gs1.org/01/05901234123457", {"the scheme is \"http\": only https is taken"}},
        // Several faults: each once, scheme first, then the path's order, then values in order.
        {"Http://id.gs1.org/01/05901234123458/21/S1/10/A%20B?17=991232",
         {"the scheme \"Http\" is written in lower case",
          "the scheme is \"Http\": only https is taken",
          "the path has 10 after 21: its order is 01, then 22, 10 and 21, each once",
          "the GTIN 05901234123458's check digit is 8, it should be 7",
          "AI 10's value \"A B\" holds \" \", which is not in GS1's set of 82 characters",
          "AI 17's date \"991232\" has no day 32: month 12 has days 00 (the month itself) to 31"}},
        {"https:///01/05901234123457", {"the host \"\" is not a domain name"}},
        {"https://id.gs1.org/gtin/05901234123457",
         {"the path has no 01 (GTIN) followed by its value"}},
        {"https://id.gs1.org/01/05901234123457/99/X",
         {"the path's \"99\" is not a qualifier of a GTIN: the path holds 01, then 22, 10 and 21 "
          "in that order"}},
        {"id.gs1.org/01/05901234123457",
         {"\"id.gs1.org/01/05901234123457\" is not a web address: it starts with https://"}},
    };
    return cases;
}

TEST(DigitalLinkTest, UrisAreCheckedRuleByRuleInAFixedOrder) {
    for (const UriCase& c : UriCases()) {
        EXPECT_EQ(DigitalLinkFaults(c.uri), c.faults) << c.uri;
        const Outcome<std::string> checked = CheckDigitalLink(c.uri);
        EXPECT_EQ(checked.ok(), c.faults.empty()) << c.uri;
        if (!c.faults.empty()) {
            EXPECT_EQ(checked.message().find(c.faults.front()), 0U) << c.uri;
        }
    }
}

struct BuildCase {
    SymbolKind kind;
    const char* number;
    EncodeOptions options;
    DigitalLinkData data;
    const char* uri;  // or the message
};

TEST(DigitalLinkTest, TheUriCarriesTheGtinOfTheBarCodeBeingMade) {
    const std::array<BuildCase, 12> cases{{
        {SymbolKind::Ean13, "590123412345", {}, {}, "https://id.gs1.org/01/05901234123457"},
        {SymbolKind::Ean8, "9638507", {}, {}, "https://id.gs1.org/01/00000096385074"},
        // Bookland as its EAN-13, the price add-on left out; ISSN and ISMN likewise.
        {SymbolKind::Bookland, "0-306-40615-2", {}, {}, "https://id.gs1.org/01/09780306406157"},
        {SymbolKind::Issn,
         "0317-8471",
         {.addOn = {}, .issue = "05"},
         {},
         "https://id.gs1.org/01/09770317847001"},
        {SymbolKind::Ismn, "979-0-2600-0043-8", {}, {}, "https://id.gs1.org/01/09790260000438"},
        {SymbolKind::Ean13,
         "5901234123457",
         {.addOn = "12", .issue = {}},
         {"ABC1/2", "S(7)", "271231", "280200", "https://brand.example/dl/"},
         "https://brand.example/dl/01/05901234123457/10/ABC1%2F2/21/S%287%29"
         "?17=271231&15=280200"},
        {SymbolKind::Ean13,
         "5901234123457",
         {},
         {"ABC123", "", "271231", "", ""},
         "https://id.gs1.org/01/05901234123457/10/ABC123?17=271231"},
        {SymbolKind::Ean13,
         "5901234123457",
         {},
         {"", "", "", "", "http://brand.example"},
         "the resolver \"http://brand.example\" is not an address starting with https://"},
        {SymbolKind::Ean13,
         "5901234123457",
         {},
         {"", "", "", "", "HTTPS://brand.example"},
         "the resolver \"HTTPS://brand.example\" is not an address starting with https://"},
        {SymbolKind::Ean13,
         "5901234123457",
         {},
         {"123456789012345678901", "", "", "", ""},
         "the batch \"123456789012345678901\" is 21 characters long: at most 20"},
        {SymbolKind::Ean13,
         "5901234123457",
         {},
         {"", "S~1", "", "", ""},
         "the serial number \"S~1\" holds \"~\", which is not in GS1's set of 82 characters"},
        {SymbolKind::Ean13,
         "5901234123457",
         {},
         {"", "", "270230", "", ""},
         "the expiry date \"270230\" has no day 30: month 02 has days 00 (the month itself) to 28"},
    }};
    for (const BuildCase& c : cases) {
        const Encoding encoding = Encode(c.kind, c.number, c.options);
        ASSERT_TRUE(encoding.ok()) << c.number << ": " << encoding.message();
        const Outcome<std::string> uri = BuildDigitalLink(encoding.value(), c.data);
        if (uri.ok()) {
            EXPECT_EQ(uri.value(), c.uri) << c.number;
            // What is built reads back as the same GTIN.
            EXPECT_EQ(CheckDigitalLink(uri.value()).value(), Gtin14Of(encoding.value()));
        } else {
            EXPECT_EQ(uri.message(), c.uri) << c.number;
        }
    }
}

TEST(DigitalLinkTest, DatesAreRealDaysOrDayZero) {
    const std::array<std::pair<const char*, bool>, 8> dates{{
        {"240229", true},   // a leap year
        {"250229", false},  // not one
        {"270400", true},   // day 00: the month itself
        {"270431", false},
        {"271231", true},
        {"270001", false},
        {"27123a", false},
        {"2712310", false},
    }};
    for (const auto& [date, good] : dates) {
        EXPECT_EQ(DateFault(date).empty(), good) << date;
    }
}

}  // namespace
}  // namespace quorvel
