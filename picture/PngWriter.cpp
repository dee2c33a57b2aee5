// PNG: 8-bit grey or RGB, zlib level 7, Sub filter on every row, not interlaced.
#include <png.h>

#include <vector>

#include "picture/Encoders.h"
#include "picture/PictureWriter.h"

namespace quorvel::encoders {

namespace {

constexpr int kPngCompressionLevel = 7;

class PngWriteStruct {
public:
    PngWriteStruct() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
    }
    ~PngWriteStruct() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;

    bool valid() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

void PngWriteData(png_structp png, png_bytep data, std::size_t length) {
    if (!Write(*static_cast<Sink*>(png_get_io_ptr(png)), data, length))
        png_error(png, "write failed");
}

void PngFlush(png_structp) {}

// Holds no object with a destructor: libpng leaves it by longjmp on any error.
bool EncodePngRows(png_structp png, png_infop info, const QImage& rgb32, bool grey, uchar* row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb32.width()),
                 static_cast<png_uint_32>(rgb32.height()), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kPngCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < rgb32.height(); ++y) {
        if (grey)
            GreyRow(rgb32, y, row);
        else
            RgbRow(rgb32, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool EncodePng(const QImage& rgb32, Sink& sink) {
    PngWriteStruct writer;
    if (!writer.valid())
        return false;
    const bool grey = IsGreyPicture(rgb32);
    std::vector<uchar> row(static_cast<std::size_t>(rgb32.width()) * (grey ? 1 : 3));
    png_set_write_fn(writer.png(), &sink, &PngWriteData, &PngFlush);
    return EncodePngRows(writer.png(), writer.info(), rgb32, grey, row.data());
}

}  // namespace quorvel::encoders
