// PNG: 8-bit grey or RGB, zlib compression level 7, the Sub filter on every row, not
// interlaced (the image data: Deflate.cpp).
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/formats/Deflate.h"
#include "picture/formats/Encoders.h"

namespace quorvel::encoders {

namespace {

constexpr std::size_t kChunkSize = 1 << 16;  // IDAT data per chunk

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

bool Chunk(Sink& sink, const char* type, const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> head;
    Put32(head, static_cast<std::uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    if (size > 0) {  // with no data, zlib would start the checksum over
        crc = crc32(crc, data, static_cast<uInt>(size));
    }
    std::vector<std::uint8_t> tail;
    Put32(tail, static_cast<std::uint32_t>(crc));
    return Write(sink, head.data(), head.size()) && Write(sink, data, size) &&
           Write(sink, tail.data(), tail.size());
}

// Image data in chunks of at most kChunkSize bytes.
bool ImageDataChunks(Sink& sink, const std::vector<std::uint8_t>& data) {
    for (std::size_t at = 0; at < data.size(); at += kChunkSize) {
        if (!Chunk(sink, "IDAT", data.data() + at, std::min(kChunkSize, data.size() - at))) {
            return false;
        }
    }
    return true;
}

bool Chunk(Sink& sink, const char* type, const std::vector<std::uint8_t>& data) {
    return Chunk(sink, type, data.data(), data.size());
}

std::vector<std::uint8_t> Header(int width, int height, int channels) {
    std::vector<std::uint8_t> h;
    Put32(h, static_cast<std::uint32_t>(width));
    Put32(h, static_cast<std::uint32_t>(height));
    h.push_back(8);                      // bits per sample
    h.push_back(channels == 1 ? 0 : 2);  // grey or RGB
    h.insert(h.end(), {0, 0, 0});        // deflate, adaptive filtering, not interlaced
    return h;
}

// The physical size of a pixel, in pixels per metre.
std::vector<std::uint8_t> PhysicalSize(int dpi) {
    std::vector<std::uint8_t> p;
    const auto perMetre = static_cast<std::uint32_t>(DotsPerMetre(dpi));
    Put32(p, perMetre);
    Put32(p, perMetre);
    p.push_back(1);  // the unit is the metre
    return p;
}

}  // namespace

bool EncodePng(PictureRows& rows, int dpi, Sink& sink) {
    const int width = rows.width(), height = rows.height(), channels = rows.channels();
    if (width < 1 || height < 1) {
        return false;
    }
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (!Write(sink, kSignature, 8) || !Chunk(sink, "IHDR", Header(width, height, channels)) ||
        !Chunk(sink, "pHYs", PhysicalSize(dpi))) {
        return false;
    }
    const auto imageData = CompressRows(rows);
    return imageData && ImageDataChunks(sink, *imageData) && Chunk(sink, "IEND", {});
}

}  // namespace quorvel::encoders
