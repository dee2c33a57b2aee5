// The PNG image data: whatever the shape of the rows, zlib inflates the stream back to every
// row behind its Sub filter byte, so the repeat blocks of our own and the two halves made on two
// threads join into one valid stream.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "picture/formats/Deflate.h"

namespace quorvel {
namespace {

using RowMaker = std::function<std::uint8_t(int x, int y)>;

// Rows from a function of the pixel; a second source of the same rows can be asked for.
class MadeRows final : public PictureRows {
public:
    MadeRows(int width, int height, int channels, RowMaker pixel)
        : width_(width), height_(height), channels_(channels), pixel_(std::move(pixel)),
          row_(std::size_t(width) * std::size_t(channels)) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    int channels() const override { return channels_; }
    const std::uint8_t* row(int y) override {
        for (std::size_t i = 0; i < row_.size(); ++i) {
            row_[i] = pixel_(int(i) / channels_, y);
        }
        return row_.data();
    }
    std::unique_ptr<PictureRows> another() const override {
        return std::make_unique<MadeRows>(width_, height_, channels_, pixel_);
    }

private:
    int width_, height_, channels_;
    RowMaker pixel_;
    std::vector<std::uint8_t> row_;
};

// What the stream must inflate to, written from the PNG standard: each row's filter type 1, then
// each byte less the byte one pixel to its left.
std::vector<std::uint8_t> SubFiltered(MadeRows& rows) {
    std::vector<std::uint8_t> out;
    const auto step = std::size_t(rows.channels());
    for (int y = 0; y < rows.height(); ++y) {
        const std::uint8_t* row = rows.row(y);
        out.push_back(1);
        const std::size_t size = std::size_t(rows.width()) * step;
        for (std::size_t i = 0; i < size; ++i) {
            out.push_back(static_cast<std::uint8_t>(row[i] - (i >= step ? row[i - step] : 0)));
        }
    }
    return out;
}

std::vector<std::uint8_t> Inflated(const std::vector<std::uint8_t>& stream, std::size_t size) {
    std::vector<std::uint8_t> out(size + 1);  // one more: a longer stream must show
    uLongf length = out.size();
    if (uncompress(out.data(), &length, stream.data(), stream.size()) != Z_OK) {
        return {};
    }
    out.resize(length);
    return out;
}

struct Shape {
    const char* name;
    int width, height, channels;
    RowMaker pixel;
    const char* why;
};

std::uint8_t Noise(int x, int y) {
    return static_cast<std::uint8_t>((x * 73 + y * 151 + (x * y) % 97) & 0xff);
}

const std::array<Shape, 9> kShapes{{
    {"one pixel", 1, 1, 1, [](int, int) { return std::uint8_t{0}; }, "the smallest picture"},
    {"all rows differ", 300, 120, 1, Noise, "zlib alone, no repeats"},
    {"one long repeat", 500, 400, 1, [](int x, int) { return std::uint8_t(x % 7 < 3 ? 0 : 255); },
     "399 repeats of a 501-byte row: one block of our own after the first row"},
    {"repeats just short of a window", 100, 325, 1,
     [](int x, int) { return std::uint8_t(x % 5 ? 255 : 0); },
     "324 × 101 bytes stay below 32 KiB and are left to zlib"},
    {"runs between changes", 400, 900, 1,
     [](int x, int y) { return y % 300 == 0 ? Noise(x, y) : std::uint8_t(x % 9 ? 255 : 0); },
     "zlib carries on after each block from the one row it refers back to"},
    {"row wider than the window", 40000, 30, 1,
     [](int x, int) { return std::uint8_t(x % 11 < 4 ? 0 : 255); },
     "a back-reference cannot reach a row of 40001 bytes: zlib takes the repeats"},
    {"colour", 200, 300, 3, [](int x, int y) { return std::uint8_t(y < 10 ? x * 3 : x % 3 * 100); },
     "three bytes a pixel: the Sub filter looks three bytes back"},
    {"two halves", 2000, 1100, 1,
     [](int x, int y) { return y % 250 == 7 ? Noise(x, y) : std::uint8_t(x % 13 < 5 ? 0 : 255); },
     "2.2 million pixels: two bands on two threads joined into one stream"},
    {"two halves, a repeat over the middle", 1500, 1500, 1,
     [](int x, int y) { return y < 3 ? Noise(x, y) : std::uint8_t(x % 6 < 2 ? 0 : 255); },
     "the second band starts inside a run of repeats, from the first band's window"},
}};

TEST(Deflate, ZlibInflatesEveryShapeOfRowsBackToTheFilteredRows) {
    for (const Shape& shape : kShapes) {
        MadeRows rows(shape.width, shape.height, shape.channels, shape.pixel);
        const std::vector<std::uint8_t> expected = SubFiltered(rows);
        const auto stream = encoders::CompressRows(rows);
        ASSERT_TRUE(stream.has_value()) << shape.name;
        EXPECT_EQ(Inflated(*stream, expected.size()), expected) << shape.name << ": " << shape.why;
    }
}

}  // namespace
}  // namespace quorvel
