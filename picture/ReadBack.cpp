// Reading a written picture back, for the scan check: each reader takes the file as it lies on
// the disk, row by row, and hands the rows to a Shrinker, so that even the largest picture costs
// only a row and the small picture it is shrunk into.
#include "picture/ReadBack.h"

#include <QFile>
#include <cstdio>  // before jpeglib.h, which needs FILE

#include <gif_lib.h>
#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "picture/PictureRows.h"

namespace quorvel {

Shrinker::Shrinker(int width, int height, int factor)
    : width_(width), height_(height), factor_(std::max(1, factor)) {
    out_.width = (width + factor_ - 1) / factor_;
    out_.height = (height + factor_ - 1) / factor_;
    out_.pixels.assign(std::size_t(out_.width) * std::size_t(out_.height), 255);
    if (factor_ > 1) {
        sums_.resize(std::size_t(out_.width));
    }
}

void Shrinker::addRow(int y, const std::uint8_t* row, int channels) {
    if (y < 0 || y >= height_) {
        return;
    }
    const auto grey = [&](int x) -> std::uint32_t {
        const std::uint8_t* pixel = row + std::size_t(x) * std::size_t(channels);
        return channels >= 3 ? (std::uint32_t{pixel[0]} + pixel[1] + pixel[2]) / 3 : pixel[0];
    };
    if (factor_ == 1) {  // the most common case: every pixel its own
        std::uint8_t* out = out_.pixels.data() + std::size_t(y) * std::size_t(out_.width);
        if (channels == 1) {
            std::memcpy(out, row, std::size_t(width_));
            return;
        }
        for (int x = 0; x < width_; ++x) {
            out[x] = static_cast<std::uint8_t>(grey(x));
        }
        return;
    }
    if (y / factor_ != block_) {
        finishBlock();
        block_ = y / factor_;
    }
    for (int x = 0; x < width_; ++x) {
        sums_[std::size_t(x / factor_)] += grey(x);
    }
    ++rowsInBlock_;
}

void Shrinker::finishBlock() {
    if (block_ >= 0 && rowsInBlock_ > 0) {
        std::uint8_t* out = out_.pixels.data() + std::size_t(block_) * std::size_t(out_.width);
        for (int x = 0; x < out_.width; ++x) {
            const int columns = std::min(factor_, width_ - x * factor_);
            out[x] = static_cast<std::uint8_t>(sums_[std::size_t(x)] /
                                               std::uint32_t(columns * rowsInBlock_));
        }
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    rowsInBlock_ = 0;
}

GreyPicture Shrinker::picture() {
    finishBlock();
    return std::move(out_);
}

int ShrinkFactor(int width, int widest) {
    return std::max(1, (width + widest - 1) / widest);
}

namespace {

std::uint32_t Big32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t Little32(const std::uint8_t* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

bool ReadExactly(QFile& file, std::uint8_t* to, qint64 length) {
    return file.read(reinterpret_cast<char*>(to), length) == length;
}

// ---- PNG: 8-bit grey or RGB, any filter, not interlaced; every chunk's CRC is checked.

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Undoes a row's filter in place, against the row above (all zero for the first).
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t size,
              std::size_t step) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = step; i < size; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
            }
            return true;
        case 2:
            for (std::size_t i = 0; i < size; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
            }
            return true;
        case 3:
            for (std::size_t i = 0; i < size; ++i) {
                const int left = i >= step ? row[i - step] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + (left + above[i]) / 2);
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < size; ++i) {
                const int left = i >= step ? row[i - step] : 0;
                const int upLeft = i >= step ? above[i - step] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + Paeth(left, above[i], upLeft));
            }
            return true;
        default:
            return false;
    }
}

class PngRows {
public:
    PngRows(int width, int height, int channels, int widest)
        : width_(width),
          height_(height),
          channels_(channels),
          shrinker_(width, height, ShrinkFactor(width, widest)),
          rowSize_(std::size_t(width) * std::size_t(channels)),
          raw_(rowSize_ + 1),
          above_(rowSize_) {
        inflateInit(&z_);
    }
    ~PngRows() { inflateEnd(&z_); }
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // Image data as it comes; false when it is not a valid stream of the picture's rows.
    bool add(const std::uint8_t* data, std::size_t size) {
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = static_cast<uInt>(size);
        while (z_.avail_in > 0 && !ended_) {
            z_.next_out = raw_.data() + filled_;
            z_.avail_out = static_cast<uInt>(raw_.size() - filled_);
            const int status = inflate(&z_, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                return false;
            }
            ended_ = status == Z_STREAM_END;
            filled_ = raw_.size() - z_.avail_out;
            if (filled_ == raw_.size() && !takeRow()) {
                return false;
            }
        }
        return true;
    }

    bool complete() const { return ended_ && y_ == height_; }
    GreyPicture picture() { return shrinker_.picture(); }

private:
    bool takeRow() {
        if (y_ >= height_ ||
            !Unfilter(raw_[0], raw_.data() + 1, above_.data(), rowSize_, std::size_t(channels_))) {
            return false;
        }
        std::memcpy(above_.data(), raw_.data() + 1, rowSize_);
        shrinker_.addRow(y_++, above_.data(), channels_);
        filled_ = 0;
        return true;
    }

    int width_, height_, channels_;
    Shrinker shrinker_;
    std::size_t rowSize_;
    std::vector<std::uint8_t> raw_, above_;
    std::size_t filled_ = 0;
    int y_ = 0;
    bool ended_ = false;
    z_stream z_{};
};

std::optional<GreyPicture> ReadPng(const QString& fileName, int widest) {
    QFile file(fileName);
    std::array<std::uint8_t, 8> head{};
    if (!file.open(QIODevice::ReadOnly) || !ReadExactly(file, head.data(), 8) ||
        std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8) != 0) {
        return std::nullopt;
    }
    std::unique_ptr<PngRows> rows;
    std::vector<std::uint8_t> data;
    for (;;) {
        if (!ReadExactly(file, head.data(), 8)) {
            return std::nullopt;
        }
        const std::uint32_t length = Big32(head.data());
        const std::string type(reinterpret_cast<const char*>(head.data()) + 4, 4);
        data.resize(length + 4);
        if (length > (1u << 30) || !ReadExactly(file, data.data(), qint64(length) + 4)) {
            return std::nullopt;
        }
        const uLong crc = crc32(crc32(0, head.data() + 4, 4), data.data(), length);
        if (crc != Big32(data.data() + length)) {
            return std::nullopt;
        }
        if (type == "IHDR" && length == 13) {
            const int width = static_cast<int>(Big32(data.data()));
            const int height = static_cast<int>(Big32(data.data() + 4));
            const int channels = data[9] == 0 ? 1 : (data[9] == 2 ? 3 : 0);
            if (width < 1 || height < 1 || data[8] != 8 || channels == 0 || data[12] != 0) {
                return std::nullopt;
            }
            rows = std::make_unique<PngRows>(width, height, channels, widest);
        } else if (type == "IDAT") {
            if (!rows || !rows->add(data.data(), length)) {
                return std::nullopt;
            }
        } else if (type == "IEND") {
            break;
        }
    }
    if (!rows || !rows->complete()) {
        return std::nullopt;
    }
    return rows->picture();
}

// ---- BMP: 8-bit with a palette, or 24-bit, uncompressed.

std::optional<GreyPicture> ReadBmp(const QString& fileName, int widest) {
    QFile file(fileName);
    std::array<std::uint8_t, 54> head{};
    if (!file.open(QIODevice::ReadOnly) || !ReadExactly(file, head.data(), 54) || head[0] != 'B' ||
        head[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t dataStart = Little32(&head[10]);
    const std::uint32_t infoSize = Little32(&head[14]);
    const int width = static_cast<int>(Little32(&head[18]));
    const auto signedHeight = static_cast<std::int32_t>(Little32(&head[22]));
    const int bits = head[28] | head[29] << 8;
    const int height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (width < 1 || height < 1 || (bits != 8 && bits != 24) || Little32(&head[30]) != 0) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 1024> palette{};
    if (bits == 8 && (!file.seek(14 + infoSize) || !ReadExactly(file, palette.data(), 1024))) {
        return std::nullopt;
    }
    const std::size_t stride = (std::size_t(width) * std::size_t(bits / 8) + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> line(stride), rgb(std::size_t(width) * 3);
    Shrinker shrinker(width, height, ShrinkFactor(width, widest));
    if (!file.seek(dataStart)) {
        return std::nullopt;
    }
    for (int i = 0; i < height; ++i) {
        if (!ReadExactly(file, line.data(), qint64(stride))) {
            return std::nullopt;
        }
        for (std::size_t x = 0; x < std::size_t(width); ++x) {
            const std::uint8_t* bgr = bits == 8 ? &palette[std::size_t{line[x]} * 4] : &line[3 * x];
            rgb[3 * x] = bgr[2];
            rgb[3 * x + 1] = bgr[1];
            rgb[3 * x + 2] = bgr[0];
        }
        shrinker.addRow(signedHeight < 0 ? i : height - 1 - i, rgb.data(), 3);
    }
    return shrinker.picture();
}

// ---- GIF: the first image, through its palette.

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

std::optional<GreyPicture> ReadGif(const QString& fileName, int widest) {
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(
        DGifOpenFileName(QFile::encodeName(fileName).constData(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
        return std::nullopt;
    }
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* colours =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    const int width = image.ImageDesc.Width, height = image.ImageDesc.Height;
    if (colours == nullptr || width < 1 || height < 1) {
        return std::nullopt;
    }
    Shrinker shrinker(width, height, ShrinkFactor(width, widest));
    std::vector<std::uint8_t> rgb(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        const GifByteType* in = image.RasterBits + std::size_t(y) * std::size_t(width);
        for (std::size_t x = 0; x < std::size_t(width); ++x) {
            const GifColorType c = colours->Colors[std::min(int(in[x]), colours->ColorCount - 1)];
            rgb[3 * x] = c.Red;
            rgb[3 * x + 1] = c.Green;
            rgb[3 * x + 2] = c.Blue;
        }
        shrinker.addRow(y, rgb.data(), 3);
    }
    return shrinker.picture();
}

// ---- JPEG: decoded to grey.

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Holds no object with a destructor: libjpeg leaves it by longjmp on any error.
bool DecodeJpeg(jpeg_decompress_struct& info, JpegErrors& errors, std::FILE* file, int widest,
                std::unique_ptr<Shrinker>& shrinker, std::vector<JSAMPLE>& row) {
    if (setjmp(errors.jump)) {
        return false;
    }
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    shrinker = std::make_unique<Shrinker>(width, static_cast<int>(info.output_height),
                                          ShrinkFactor(width, widest));
    row.resize(std::size_t(width));
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        shrinker->addRow(y, row.data(), 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

std::optional<GreyPicture> ReadJpeg(const QString& fileName, int widest) {
    const std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(QFile::encodeName(fileName).constData(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &JpegErrorExit;
    jpeg_create_decompress(&info);
    std::unique_ptr<Shrinker> shrinker;
    std::vector<JSAMPLE> row;
    const bool ok = DecodeJpeg(info, errors, file.get(), widest, shrinker, row);
    jpeg_destroy_decompress(&info);
    if (!ok || !shrinker) {
        return std::nullopt;
    }
    return shrinker->picture();
}

}  // namespace

std::optional<GreyPicture> ReadRasterFile(const QString& fileName, PictureType type, int widest) {
    switch (type) {
        case PictureType::Bmp:
            return ReadBmp(fileName, widest);
        case PictureType::Gif:
            return ReadGif(fileName, widest);
        case PictureType::Jpeg:
            return ReadJpeg(fileName, widest);
        case PictureType::Png:
            return ReadPng(fileName, widest);
        // Read back through their own checks (picture/SvgCheck, the drawing at the dpi).
        case PictureType::Svg:
        case PictureType::Pdf:
        case PictureType::Eps:
            break;
    }
    return std::nullopt;
}

GreyPicture ShrinkRows(PictureRows& rows, int widest) {
    Shrinker shrinker(rows.width(), rows.height(), ShrinkFactor(rows.width(), widest));
    for (int y = 0; y < rows.height(); ++y) {
        shrinker.addRow(y, rows.row(y), rows.channels());
    }
    return shrinker.picture();
}

}  // namespace quorvel
