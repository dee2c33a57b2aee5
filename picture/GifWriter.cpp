// GIF: a grey picture keeps its levels in a 256-grey palette; colour is quantised.
#include <gif_lib.h>

#include <array>
#include <memory>
#include <vector>

#include "picture/Encoders.h"
#include "picture/PictureWriter.h"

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
bool QuantizeColours(const QImage& rgb32, std::vector<GifByteType>& indices, ColorMap& map) {
    const auto count = static_cast<std::size_t>(rgb32.width()) * rgb32.height();
    std::vector<GifByteType> red(count), green(count), blue(count);
    const int width = rgb32.width();
    std::size_t i = 0;
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* in = Row(rgb32, y);
        for (int x = 0; x < width; ++x, ++i) {
            red[i] = static_cast<GifByteType>(qRed(in[x]));
            green[i] = static_cast<GifByteType>(qGreen(in[x]));
            blue[i] = static_cast<GifByteType>(qBlue(in[x]));
        }
    }
    std::array<GifColorType, 256> palette{};
    int size = 256;
    indices.resize(count);
    if (GifQuantizeBuffer(static_cast<unsigned>(rgb32.width()),
                          static_cast<unsigned>(rgb32.height()), &size, red.data(), green.data(),
                          blue.data(), indices.data(), palette.data()) != GIF_OK)
        return false;
    map.reset(GifMakeMapObject(256, palette.data()));
    return map != nullptr;
}

}  // namespace

bool EncodeGif(const QImage& rgb32, Sink& sink) {
    // giflib would write an empty screen, or cut larger sides to 16 bits without a word.
    constexpr int kMaxGifSide = 65535;
    if (rgb32.isNull() || rgb32.width() > kMaxGifSide || rgb32.height() > kMaxGifSide)
        return false;
    const bool grey = IsGreyPicture(rgb32);
    ColorMap map;
    std::vector<GifByteType> indices;
    if (grey)
        map = GreyColorMap();
    else if (!QuantizeColours(rgb32, indices, map))
        return false;
    if (!map)
        return false;

    int error = 0;
    GifFile gif(EGifOpen(&sink, &GifWriteData, &error));
    if (!gif)
        return false;
    const int width = rgb32.width();
    if (EGifPutScreenDesc(gif.get(), width, rgb32.height(), 8, 0, map.get()) != GIF_OK ||
        EGifPutImageDesc(gif.get(), 0, 0, width, rgb32.height(), false, nullptr) != GIF_OK)
        return false;
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int y = 0; y < rgb32.height(); ++y) {
        GifPixelType* line = row.data();
        if (grey)
            GreyRow(rgb32, y, line);
        else
            line = indices.data() + static_cast<std::size_t>(y) * width;
        if (EGifPutLine(gif.get(), line, width) != GIF_OK)
            return false;
    }
    return EGifCloseFile(gif.release(), &error) == GIF_OK;
}

}  // namespace quorvel::encoders
