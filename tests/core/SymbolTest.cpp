// A BarString laid out in modules, as the typefaces draw it: the bars must be the module pattern
// another encoder gives for the same number, and the digits what a scanner reads.
#include "core/Symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Bookland.h"
#include "core/Ean.h"
#include "core/Encode.h"
#include "core/Issn.h"

namespace quorvel {
namespace {

// The dark and light modules from the first bar of a kind of run to its last bar, as '1' and
// '0'.
std::string Modules(const SymbolLayout& layout, bool addOn) {
    std::string modules;
    int at = -1;
    for (const SymbolBar& bar : layout.bars) {
        if ((bar.kind == typefaces::BarKind::AddOn) != addOn) {
            continue;
        }
        if (at >= 0) {
            modules.append(std::size_t(bar.left - at), '0');
        }
        modules.append(std::size_t(bar.width), '1');
        at = bar.left + bar.width;
    }
    return modules;
}

// zint 2.11's --dump of the same number, its hexadecimal turned into bits (main symbol 95 or
// 67 modules, the add-on 47 after zint's 7-module gap).
std::string Bits(std::string_view hex, std::size_t count) {
    std::string bits;
    for (const char c : hex) {
        const int v = c <= '9' ? c - '0' : c - 'A' + 10;
        for (int b = 3; b >= 0; --b) {
            bits += (v >> b & 1) ? '1' : '0';
        }
    }
    return bits.substr(0, count);
}

struct PatternCase {
    std::string barString;
    const char* mainHex;
    std::size_t mainModules;
    const char* addOnHex;  // after the main symbol and zint's gap
    const char* scanned;
};

TEST(Symbol, BarsAreTheModulePatternOfTheNumber) {
    const std::array<PatternCase, 3> kCases{{
        {EncodeEan13("590123412345")->barString, "A2D3B326F4EAB36C8572744A", 95, "",
         "5901234123457"},
        {EncodeEan8("1234567")->barString, "A649BD46A9D42272A", 67, "", "12345670"},
        {EncodeBookland("9780306406157", true, "90000")->barString, "AEC4A77A9D7AAE72A19A744A", 95,
         "B16A746A9D1A", "9780306406157 90000"},
    }};
    for (const PatternCase& c : kCases) {
        const auto layout = LayOutSymbol(c.barString);
        ASSERT_TRUE(layout.has_value()) << c.barString;
        // The add-on's guard ends with a bar, so its modules begin at its first bar.
        EXPECT_EQ(Modules(*layout, false), Bits(c.mainHex, c.mainModules)) << c.barString;
        EXPECT_EQ(Modules(*layout, true),
                  Bits(c.addOnHex, std::string_view(c.addOnHex).empty() ? 0 : 47))
            << c.barString;
        EXPECT_EQ(ScannedText(c.barString), c.scanned);
    }
}

std::string RandomDigits(std::mt19937& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + random() % 10);
    }
    return digits;
}

// The BarStrings of 100 random ISSNs (with and without their issue add-on), 100 ISMNs and 100
// EAN-13s with a two- or five-digit add-on.
std::vector<std::string> NewKindsBarStrings() {
    std::mt19937 random(24);
    std::vector<std::string> bars;
    for (int i = 0; i < 100; ++i) {
        EncodeOptions issn;
        const std::string variant = RandomDigits(random, 2);
        const std::string issue = i % 2 ? RandomDigits(random, 2) : "";
        issn.variant = variant;
        issn.issue = issue;
        bars.push_back(Encode(SymbolKind::Issn, RandomDigits(random, 7), issn)->barString);
        bars.push_back(
            Encode(SymbolKind::Ismn, "9790" + RandomDigits(random, 8), EncodeOptions{})->barString);
        EncodeOptions ean13;
        const std::string addOn = RandomDigits(random, i % 2 ? 2 : 5);
        ean13.addOn = addOn;
        bars.push_back(Encode(SymbolKind::Ean13, RandomDigits(random, 12), ean13)->barString);
    }
    return bars;
}

// The same numbers drawn by zint (one batch run): its main symbol and its add-on, module for
// module, are the bars of our layout.
TEST(Symbol, NewKindsHaveZintsModulePatterns) {
    const std::vector<std::string> bars = NewKindsBarStrings();
    const std::string input = ::testing::TempDir() + "zint-numbers.txt";
    {
        std::ofstream numbers(input);
        for (const std::string& bar : bars) {
            std::string scanned = ScannedText(bar);
            std::replace(scanned.begin(), scanned.end(), ' ', '+');
            numbers << scanned << '\n';
        }
    }
    FILE* zint = ::popen((std::string(ZINT) + " -b 13 --batch --dump -i " + input).c_str(), "r");
    ASSERT_NE(zint, nullptr);
    char line[512];
    for (const std::string& bar : bars) {
        ASSERT_NE(std::fgets(line, sizeof line, zint), nullptr) << bar;
        std::string hex;
        for (const char* c = line; *c != '\0'; ++c) {
            if (std::isxdigit(static_cast<unsigned char>(*c))) {
                hex += *c;
            }
        }
        const std::string bits = Bits(hex, hex.size() * 4);
        const auto layout = LayOutSymbol(bar);
        ASSERT_TRUE(layout.has_value());
        const std::string addOn = Modules(*layout, true);
        EXPECT_EQ(Modules(*layout, false), bits.substr(0, 95)) << bar;
        // zint leaves seven light modules before an add-on.
        EXPECT_EQ(addOn, addOn.empty() ? "" : bits.substr(95 + 7, addOn.size())) << bar;
    }
    ::pclose(zint);
}

TEST(Symbol, TextThatIsNoBarCodeHasNoLayout) {
    EXPECT_FALSE(LayOutSymbol("[BCDE|5670]k").has_value()) << "k draws no bar code element";
    EXPECT_TRUE(LayOutSymbol("").has_value());
}

}  // namespace
}  // namespace quorvel
