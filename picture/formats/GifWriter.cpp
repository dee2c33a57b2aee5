// GIF: a grey picture keeps its levels in a 256-grey palette, written row by row; colour is
// quantised, which needs the whole picture.
#include <gif_lib.h>

#include <array>
#include <memory>
#include <vector>

#include "picture/formats/Encoders.h"

namespace quorvel::encoders {

namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

struct ColorMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, ColorMapFree>;

int GifWriteData(GifFileType* gif, const GifByteType* data, int length) {
    return Write(*static_cast<Sink*>(gif->UserData), data, static_cast<std::size_t>(length))
               ? length
               : 0;
}

ColorMap GreyColorMap() {
    std::array<GifColorType, 256> greys{};
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<GifByteType>(i);
        greys[static_cast<std::size_t>(i)] = {level, level, level};
    }
    return ColorMap(GifMakeMapObject(256, greys.data()));
}

// Palette indices of a colour picture reduced to at most 256 colours, and its palette.
bool QuantizeColours(PictureRows& rows, std::vector<GifByteType>& indices, ColorMap& map) {
    const int width = rows.width(), height = rows.height();
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<GifByteType> red(count), green(count), blue(count);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rows.row(y);
        for (std::size_t x = 0; x < std::size_t(width); ++x, ++i) {
            red[i] = in[3 * x];
            green[i] = in[3 * x + 1];
            blue[i] = in[3 * x + 2];
        }
    }
    std::array<GifColorType, 256> palette{};
    int size = 256;
    indices.resize(count);
    if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &size,
                          red.data(), green.data(), blue.data(), indices.data(),
                          palette.data()) != GIF_OK) {
        return false;
    }
    map.reset(GifMakeMapObject(256, palette.data()));
    return map != nullptr;
}

}  // namespace

bool EncodeGif(PictureRows& rows, Sink& sink) {
    // giflib would write an empty screen, or cut larger sides to 16 bits without a word.
    constexpr int kMaxGifSide = 65535;
    const int width = rows.width(), height = rows.height();
    if (width < 1 || height < 1 || width > kMaxGifSide || height > kMaxGifSide) {
        return false;
    }
    const bool grey = rows.channels() == 1;
    ColorMap map;
    std::vector<GifByteType> indices;
    if (grey) {
        map = GreyColorMap();
    } else if (!QuantizeColours(rows, indices, map)) {
        return false;
    }
    if (!map) {
        return false;
    }

    int error = 0;
    GifFile gif(EGifOpen(&sink, &GifWriteData, &error));
    if (!gif) {
        return false;
    }
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) != GIF_OK ||
        EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) != GIF_OK) {
        return false;
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const GifPixelType* in = grey ? rows.row(y) : indices.data() + std::size_t(y) * width;
        line.assign(in, in + width);  // giflib takes the row as writable
        if (EGifPutLine(gif.get(), line.data(), width) != GIF_OK) {
            return false;
        }
    }
    return EGifCloseFile(gif.release(), &error) == GIF_OK;
}

}  // namespace quorvel::encoders
