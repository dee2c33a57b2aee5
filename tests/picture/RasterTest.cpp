// Filling outlines: each pixel's grey level is the exact share of its area under the outlines,
// by the non-zero rule, and a row is the same however and wherever it is made.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "picture/Drawing.h"
#include "picture/Raster.h"

namespace quorvel {
namespace {

void AddRectangle(Outline& outline, double left, double top, double right, double bottom,
                  bool clockwise = true) {
    if (clockwise) {
        outline.moveTo({left, top});
        outline.lineTo({right, top});
        outline.lineTo({right, bottom});
        outline.lineTo({left, bottom});
    } else {
        outline.moveTo({left, top});
        outline.lineTo({left, bottom});
        outline.lineTo({right, bottom});
        outline.lineTo({right, top});
    }
    outline.close();
}

std::vector<std::vector<int>> Pixels(const Drawing& drawing) {
    RasterRows rows(std::make_shared<const RasterEdges>(drawing));
    std::vector<std::vector<int>> pixels;
    for (int y = 0; y < drawing.height; ++y) {
        const std::uint8_t* row = rows.row(y);
        pixels.emplace_back(row, row + drawing.width);
    }
    return pixels;
}

TEST(Raster, EachPixelGetsTheShareOfItsAreaThatIsCovered) {
    Drawing d{8, 6, 300, {}};
    AddRectangle(d.outline, 1.25, 1.5, 5.75, 4);
    struct Case {
        int x, y, grey;
        const char* why;
    };
    // Grey is 255 − round(255 × covered share).
    constexpr std::array<Case, 8> cases{{
        {0, 2, 255, "left of the edge"},
        {1, 2, 64, "three quarters covered: 255 − 191.25"},
        {2, 2, 0, "inside"},
        {5, 2, 64, "the right edge at 5.75"},
        {6, 2, 255, "right of it"},
        {1, 1, 159, "three quarters wide, half high: 3/8 covered"},
        {3, 1, 127, "half high: 255 − 127.5 rounds half up"},
        {3, 4, 255, "the bottom edge lies on the pixel border"},
    }};
    const auto pixels = Pixels(d);
    for (const Case& c : cases) {
        EXPECT_EQ(pixels[c.y][c.x], c.grey) << c.x << "," << c.y << ": " << c.why;
    }
}

TEST(Raster, NonZeroRuleKeepsOverlapsBlackAndCutsHolesDrawnTheOtherWay) {
    Drawing d{10, 4, 300, {}};
    AddRectangle(d.outline, 0, 0, 6, 4);
    AddRectangle(d.outline, 2, 0, 4, 4);  // same direction: still black, not doubled
    AddRectangle(d.outline, 6, 0, 10, 4);
    AddRectangle(d.outline, 7, 1, 9, 3, false);  // against it: a hole
    const auto pixels = Pixels(d);
    EXPECT_EQ(pixels[2][3], 0);
    EXPECT_EQ(pixels[2][5], 0);
    EXPECT_EQ(pixels[2][8], 255);
    EXPECT_EQ(pixels[0][8], 0);
}

TEST(Raster, SlantedAndCurvedEdgesCoverTheirArea) {
    // A triangle over a 4 × 4 square: half of it, exactly, whatever the pixels.
    Drawing d{4, 4, 300, {}};
    d.outline.moveTo({0, 0});
    d.outline.lineTo({4, 4});
    d.outline.lineTo({0, 4});
    d.outline.close();
    int darkness = 0;
    for (const auto& row : Pixels(d)) {
        for (const int grey : row) {
            darkness += 255 - grey;
        }
    }
    EXPECT_NEAR(darkness, 8 * 255, 4);  // rounding per pixel only

    // A circle of radius 20 drawn with four cubics covers π·r², less what flattening its curves
    // to within 1/50 pixel cuts off: at most its perimeter (126 pixels) × 1/50.
    Drawing c{50, 50, 300, {}};
    constexpr double k = 0.5522847498 * 20;
    c.outline.moveTo({45, 25});
    c.outline.cubicTo({45, 25 + k}, {25 + k, 45}, {25, 45});
    c.outline.cubicTo({25 - k, 45}, {5, 25 + k}, {5, 25});
    c.outline.cubicTo({5, 25 - k}, {25 - k, 5}, {25, 5});
    c.outline.cubicTo({25 + k, 5}, {45, 25 - k}, {45, 25});
    c.outline.close();
    double covered = 0;
    for (const auto& row : Pixels(c)) {
        for (const int grey : row) {
            covered += (255 - grey) / 255.0;
        }
    }
    EXPECT_NEAR(covered, 3.14159265 * 400, 2.6);
}

TEST(Raster, PartsOutsideThePictureAreCut) {
    Drawing d{6, 4, 300, {}};
    AddRectangle(d.outline, -3, -2, 2.5, 2);  // reaches over the left and top edges
    AddRectangle(d.outline, 5, 3, 9, 9);      // over the right and bottom edges
    const auto pixels = Pixels(d);
    EXPECT_EQ(pixels[0][0], 0);
    EXPECT_EQ(pixels[1][2], 127);
    EXPECT_EQ(pixels[1][3], 255);
    EXPECT_EQ(pixels[3][5], 0);
    EXPECT_EQ(pixels[3][4], 255);
}

// The PNG writer makes the two halves of a large picture at once, from two row makers.
TEST(Raster, ARowIsTheSameMadeInOrderOutOfOrderOrByAnotherMaker) {
    Drawing d{300, 200, 300, {}};
    for (int i = 0; i < 30; ++i) {
        AddRectangle(d.outline, 10 + i * 9.37, 20.3 + i, 14.1 + i * 9.37, 180.6 - i);
    }
    d.outline.moveTo({0, 0});
    d.outline.cubicTo({100, 250}, {200, -50}, {300, 200});
    d.outline.lineTo({0, 200});
    d.outline.close();
    const auto inOrder = Pixels(d);
    RasterRows first(std::make_shared<const RasterEdges>(d));
    const auto second = first.another();
    for (const int y : {150, 20, 199, 0, 100, 101, 57}) {
        const std::uint8_t* a = first.row(y);
        EXPECT_EQ(std::vector<int>(a, a + d.width), inOrder[y]) << y;
        const std::uint8_t* b = second->row(y);
        EXPECT_EQ(std::vector<int>(b, b + d.width), inOrder[y]) << y;
    }
}

}  // namespace
}  // namespace quorvel
