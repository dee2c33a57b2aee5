#include "core/BarFont.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using quorvel::HeightLetter;

struct FontCase {
    HeightLetter letter;
    bool humanReadable;
    const char* family;
};

// Every letter with and without the digits: a swapped row or column shows as one failure.
constexpr std::array<FontCase, 10> kFontCases{{
    {HeightLetter::A, true, "Sample EAN a"},
    {HeightLetter::A, false, "Sample EAN a plain"},
    {HeightLetter::B, true, "Sample EAN b"},
    {HeightLetter::B, false, "Sample EAN b plain"},
    {HeightLetter::C, true, "Sample EAN c"},
    {HeightLetter::C, false, "Sample EAN c plain"},
    {HeightLetter::D, true, "Sample EAN d"},
    {HeightLetter::D, false, "Sample EAN d plain"},
    {HeightLetter::E, true, "Sample EAN e"},
    {HeightLetter::E, false, "Sample EAN e plain"},
}};

TEST(BarFontNameTest, TenFamilies) {
    for (const FontCase& c : kFontCases) {
        EXPECT_EQ(quorvel::BarFontName(c.letter, c.humanReadable), c.family)
            << "letter " << static_cast<int>(c.letter) << " humanReadable " << c.humanReadable;
    }
}

}  // namespace
