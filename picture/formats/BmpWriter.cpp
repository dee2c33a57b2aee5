// BMP: 8-bit with a grey palette for a grey picture, 24-bit otherwise; rows from the bottom
// up, each padded to four bytes. Each row is placed where it belongs as it comes, so the
// picture never has to be held whole.
#include <array>
#include <cstdint>
#include <vector>

#include "picture/formats/Encoders.h"

namespace quorvel::encoders {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// File header, BITMAPINFOHEADER and, for 8 bits, the 256 greys.
std::vector<std::uint8_t> Headers(int width, int height, bool grey, std::uint32_t stride, int dpi) {
    const std::uint32_t paletteSize = grey ? 256 * 4 : 0;
    const std::uint32_t dataStart = kFileHeaderSize + kInfoHeaderSize + paletteSize;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> h;
    h.push_back('B');
    h.push_back('M');
    Put32(h, dataStart + dataSize);
    Put32(h, 0);
    Put32(h, dataStart);
    Put32(h, kInfoHeaderSize);
    Put32(h, static_cast<std::uint32_t>(width));
    Put32(h, static_cast<std::uint32_t>(height));  // positive: bottom row first
    Put16(h, 1);                                   // planes
    Put16(h, grey ? 8 : 24);
    Put32(h, 0);  // no compression
    Put32(h, dataSize);
    const auto perMetre = static_cast<std::uint32_t>(DotsPerMetre(dpi));
    Put32(h, perMetre);  // horizontal and vertical resolution
    Put32(h, perMetre);
    Put32(h, grey ? 256 : 0);
    Put32(h, 0);
    for (std::uint32_t i = 0; i < paletteSize / 4; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        h.insert(h.end(), {level, level, level, 0});
    }
    return h;
}

}  // namespace

bool EncodeBmp(PictureRows& rows, int dpi, Sink& sink) {
    const int width = rows.width(), height = rows.height();
    const bool grey = rows.channels() == 1;
    const auto rowBytes = static_cast<std::uint32_t>(width) * (grey ? 1 : 3);
    const std::uint32_t stride = (rowBytes + 3) & ~3u;
    if (std::uint64_t{stride} * static_cast<std::uint64_t>(height) > 0xffff'0000u) {
        return false;  // beyond what the header's 32-bit sizes can say
    }
    const std::vector<std::uint8_t> headers = Headers(width, height, grey, stride, dpi);
    if (!Write(sink, headers.data(), headers.size())) {
        return false;
    }
    std::vector<std::uint8_t> line(stride, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rows.row(y);
        if (grey) {
            std::copy(in, in + width, line.begin());
        } else {
            for (std::size_t x = 0; x < std::size_t(width); ++x) {  // stored blue, green, red
                line[3 * x] = in[3 * x + 2];
                line[3 * x + 1] = in[3 * x + 1];
                line[3 * x + 2] = in[3 * x];
            }
        }
        const qint64 at = static_cast<qint64>(headers.size()) + qint64{stride} * (height - 1 - y);
        if (!WriteAt(sink, at, line.data(), line.size())) {
            return false;
        }
    }
    return true;
}

}  // namespace quorvel::encoders
