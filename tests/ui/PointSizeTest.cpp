#include "ui/PointSize.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <array>

#include "platform/MessageBoxes.h"
#include "tests/support/PlatformFakes.h"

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

TEST(PointSizeTest, ReadPointSizeTellsTheUserOnlyAboutBadText) {
    quorvel::platform::testing::FakeMessageBoxes boxes;
    quorvel::platform::ScopedFake<quorvel::platform::MessageBoxes> installed(boxes);
    QWidget parent;

    EXPECT_EQ(quorvel::ReadPointSize(QStringLiteral("36"), &parent), 36);
    EXPECT_TRUE(boxes.shown.empty());

    EXPECT_EQ(quorvel::ReadPointSize(QStringLiteral("abc"), &parent), std::nullopt);
    EXPECT_EQ(quorvel::ReadPointSize(QStringLiteral("0"), &parent), std::nullopt);
    EXPECT_EQ(quorvel::ReadPointSize(QStringLiteral(" -5"), &parent), std::nullopt);
    EXPECT_EQ(quorvel::ReadPointSize(QStringLiteral("1"), &parent), 1);
    EXPECT_EQ(boxes.texts(), (QStringList{"\"abc\" is not a valid whole number.",
                                          "\"0\" is not a valid point size.",
                                          "\" -5\" is not a valid point size."}));
}

}  // namespace
