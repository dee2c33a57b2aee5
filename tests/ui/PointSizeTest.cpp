#include "ui/PointSize.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct NumberCase {
    const char* text;
    std::optional<int> value;
    const char* why;
};

const std::array<NumberCase, 11> kNumberCases{{
    {"40", 40, "a listed size"},
    {"4", 4, "one digit, no lower bound when read"},
    {"100", 100, "three digits"},
    {" 36 ", 36, "blanks around the number are allowed"},
    {"-5", -5, "a sign is part of a whole number"},
    {"", std::nullopt, "empty text"},
    {"abc", std::nullopt, "letters"},
    {"4x", std::nullopt, "a number followed by a letter"},
    {"3.5", std::nullopt, "not whole"},
    {"0x20", std::nullopt, "no hexadecimal"},
    {"99999999999", std::nullopt, "too large for an integer"},
}};

TEST(PointSizeTest, ParseWholeNumber) {
    for (const NumberCase& c : kNumberCases) {
        EXPECT_EQ(quorvel::ParseWholeNumber(QString::fromLatin1(c.text)), c.value) << c.why;
    }
}

// A size is a whole number above 0; anything else carries the message the user is shown.
TEST(PointSizeTest, ReadPointSizeGivesTheSizeOrTheMessage) {
    struct Case {
        const char* text;
        std::optional<int> points;
        const char* problem;
    };
    for (const Case& c : {Case{"36", 36, ""}, Case{"1", 1, ""},
                          Case{"abc", std::nullopt, "\"abc\" is not a valid whole number."},
                          Case{"0", std::nullopt, "\"0\" is not a valid point size."},
                          Case{" -5", std::nullopt, "\" -5\" is not a valid point size."}}) {
        const quorvel::PointSizeReading r = quorvel::ReadPointSize(QString::fromLatin1(c.text));
        EXPECT_EQ(r.ok() ? std::optional<int>(r.value()) : std::nullopt, c.points) << c.text;
        EXPECT_EQ(r.message(), c.problem) << c.text;
    }
}

}  // namespace
