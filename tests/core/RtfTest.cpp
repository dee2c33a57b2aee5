/*
 * Tests the RTF that RtfDocument writes for a list of runs, each a text, a typeface name and a
 * size in points. Escaping is tested on one-run documents, from which Body cuts the text. The
 * other tests compare a whole document or look for a part of it, covering the font table, the
 * sizes, and names or sizes that could spoil the document.
 */
#include "core/Rtf.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace quorvel {
namespace {

// The body of a one-run document: what follows "{\f0\fs80 " up to the closing brace.
std::string Body(const std::string& text) {
    // Name and size must stay in step with `open`: the only typeface is \f0, and 40 points are 80
    // half-points.
    const std::string rtf = RtfDocument({{text, "Sample EAN d", 40}});
    const std::string open = "{\\f0\\fs80 ";
    const auto from = rtf.find(open) + open.size();
    // Searched from the end, because a text with a closing brace before a line break also holds
    // "}\par" and would be cut short.
    const auto to = rtf.rfind("}\\par");
    return rtf.substr(from, to - from);
}

struct EscapeRow {
    std::string_view text;  // UTF-8
    std::string_view rtf;
    const char* why;
};

// Expected texts typed from the RTF rules, not computed by the writer.
constexpr std::array<EscapeRow, 11> kEscapes{{
    {" [BCDE|5670]", " [BCDE|5670]", "the preview's text: ASCII stays as it is, the space too"},
    {"a\\b", "a\\\\b", "backslash"},
    {"{x}", "\\{x\\}", "braces"},
    {"\xC3\xA9", "\\u233?", "U+00E9 as a decimal unit with a fallback"},
    {"\xE2\x82\xAC", "\\u8364?", "U+20AC"},
    {"\xEF\xBF\xBD", "\\u-3?", "units above 32767 are written signed"},
    {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?", "outside the BMP: a surrogate pair"},
    {"\xFF", "\\u-3?", "a byte that is not UTF-8 becomes U+FFFD"},
    {"\xC0\x80", "\\u-3?\\u-3?", "an overlong NUL is two bad bytes"},
    {"a\tb", "a\\tab b", "tab"},
    {"a\r\nb", "a\\par b", "a line break ends the paragraph"},
}};

// A unit above 32767 is written less 65536: U+FFFD is 65533, so -3, and the surrogate D83D is
// 55357, so -10179.
TEST(RtfTest, CharactersAreEscapedAsRtfRequires) {
    for (const EscapeRow& row : kEscapes) {
        EXPECT_EQ(Body(std::string(row.text)), row.rtf) << row.why;
    }
}

TEST(RtfTest, ADocumentNamesEachTypefaceOnceWithItsSizeInHalfPoints) {
    const std::string rtf = RtfDocument({{" ", "Sample EAN d", 40},
                                         {"*HYQDQG|406157]", "Sample EAN d", 40},
                                         {"x", "Arial", 12.25}});
    // Typefaces are numbered as they first appear, so two runs share \f0. After the first \fs80
    // the first blank ends the control word and the second is the run's text. 12.25 points are
    // 24.5 half-points, rounded up to 25.
    EXPECT_EQ(rtf,
              "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fnil Sample EAN d;}"
              "{\\f1\\fnil Arial;}}\n\\pard\\plain {\\f0\\fs80  }{\\f0\\fs80 *HYQDQG|406157]}"
              "{\\f1\\fs25 x}\\par\n}");
}

TEST(RtfTest, AFontNameCannotEndItsEntryEarlyOrOpenAGroup) {
    const std::string rtf = RtfDocument({{"x", "Evil;}{\\rtf1", 10}});
    // A semicolon ends a font table entry and has no backslash escape of its own, so it is written
    // as its hexadecimal code 3b.
    EXPECT_NE(rtf.find("{\\f0\\fnil Evil\\'3b\\}\\{\\\\rtf1;}"), std::string::npos) << rtf;
}

TEST(RtfTest, UnusableSizesFallBackToTwelvePoints) {
    // NaN needs its own case: it compares false with every number, so a test for `points <= 0`
    // alone would let it through.
    for (double points : {0.0, -4.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_NE(RtfDocument({{"x", "Arial", points}}).find("\\fs24 x"), std::string::npos)
            << points;
    }
}

// Found by the RTF fuzzer (tests/fuzz/RtfFuzzer.cpp).
struct FoundRow {
    RtfRun run;
    std::string_view expected;  // a part the document must hold
    const char* why;
};

const FoundRow kFound[] = {
    {{"x", "Sample\tEAN\r\nd\x01\xE2\x80\xA8", 40},
     "{\\f0\\fnil SampleEANd;}",
     "a tab, line break or control character in a typeface name wrote a control word "
     "(\\tab, \\par) into its font table entry"},
    {{"x", "Arial", 0.1}, "\\fs1 x", "a size below a quarter point was written as \\fs0"},
    {{"x", "Arial", 1e300},
     "\\fs3276 x",
     "a huge size stays the largest RTF takes when small ones are raised"},
};

TEST(RtfTest, FuzzerFindings) {
    // Only the part named in the row is looked for, so the rest of the document may change without
    // touching these rows.
    for (const FoundRow& row : kFound) {
        const std::string rtf = RtfDocument({row.run});
        EXPECT_NE(rtf.find(row.expected), std::string::npos) << row.why << "\n" << rtf;
    }
}

}  // namespace
}  // namespace quorvel
