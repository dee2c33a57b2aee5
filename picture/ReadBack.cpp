// Reading a written picture back, for the scan check: each reader takes the file as it lies on
// the disk, row by row, and hands the rows to a Shrinker, so that even the largest picture costs
// only a row and the small picture it is shrunk into.
#include "picture/ReadBack.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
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
    // In 64 bits: a width near the largest int must not overflow on its way to the rounding.
    out_.width = static_cast<int>((std::int64_t{width} + factor_ - 1) / factor_);
    out_.height = static_cast<int>((std::int64_t{height} + factor_ - 1) / factor_);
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
            const auto columns = static_cast<std::uint64_t>(
                std::min(std::int64_t{factor_}, std::int64_t{width_} - std::int64_t{x} * factor_));
            out[x] = static_cast<std::uint8_t>(sums_[std::size_t(x)] /
                                               (columns * std::uint64_t(rowsInBlock_)));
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
    const std::int64_t most = std::max(1, widest);
    return static_cast<int>(std::max<std::int64_t>(1, (std::int64_t{width} + most - 1) / most));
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

QString TypeName(PictureType type) {
    return type == PictureType::Jpeg ? QStringLiteral("JPEG") : PictureTypeName(type).toUpper();
}

Failure NotWritten(PictureType type) {
    return Failure(QStringLiteral("the file read back is not the %1 picture just written")
                       .arg(TypeName(type))
                       .toStdString());
}

Failure OtherSize(PictureType type, std::int64_t width, std::int64_t height, PictureSize written) {
    return Failure(QStringLiteral("the file read back is a %1 picture of %2 x %3 pixels, not the "
                                  "%4 x %5 just written")
                       .arg(TypeName(type))
                       .arg(width)
                       .arg(height)
                       .arg(written.width)
                       .arg(written.height)
                       .toStdString());
}

Failure NotReadBack(const QString& reason) {
    return Failure("the file could not be read back: " + reason.toStdString());
}

bool Written(std::int64_t width, std::int64_t height, PictureSize written) {
    return width == written.width && height == written.height;
}

// Anything else at the name (a pipe swapped in) could block the reader or never end.
Done RegularFile(const QString& fileName) {
    const QFileInfo info(fileName);
    if (info.isFile()) {
        return {};
    }
    return Failure(info.exists() ? "the file read back is not a regular file"
                                 : "the file read back is gone");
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
        : height_(height),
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

    int height_, channels_;
    Shrinker shrinker_;
    std::size_t rowSize_;
    std::vector<std::uint8_t> raw_, above_;
    std::size_t filled_ = 0;
    int y_ = 0;
    bool ended_ = false;
    z_stream z_{};
};

// A chunk's data is read in pieces of this size, whatever length its header claims.
constexpr qint64 kPngPiece = 1 << 16;

// The IHDR chunk's data: the picture as written, or why not.
Outcome<std::unique_ptr<PngRows>> PngHeader(const std::uint8_t* data, PictureSize written,
                                            int widest) {
    const std::uint32_t width = Big32(data), height = Big32(data + 4);
    if (!Written(width, height, written)) {
        return OtherSize(PictureType::Png, width, height, written);
    }
    const int channels = data[9] == 0 ? 1 : (data[9] == 2 ? 3 : 0);
    if (data[8] != 8 || channels == 0 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
        return NotWritten(PictureType::Png);
    }
    return std::make_unique<PngRows>(written.width, written.height, channels, widest);
}

ReadBackOutcome ReadPng(const QString& fileName, PictureSize written, int widest) {
    const Failure notPng = NotWritten(PictureType::Png);
    QFile file(fileName);
    std::array<std::uint8_t, 8> head{};
    if (!file.open(QIODevice::ReadOnly)) {
        return NotReadBack(file.errorString());
    }
    if (!ReadExactly(file, head.data(), 8) ||
        std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8) != 0) {
        return notPng;
    }
    const qint64 size = file.size();
    std::unique_ptr<PngRows> rows;
    std::vector<std::uint8_t> piece(std::size_t{kPngPiece});
    for (;;) {
        if (!ReadExactly(file, head.data(), 8)) {
            return notPng;
        }
        const qint64 length = Big32(head.data());
        const std::string type(reinterpret_cast<const char*>(head.data()) + 4, 4);
        // The data and its CRC within the file; IHDR first, once, and of its own length.
        if (length + 4 > size - file.pos() || (type == "IHDR") != !rows ||
            (type == "IHDR" && length != 13)) {
            return notPng;
        }
        uLong crc = crc32(0, head.data() + 4, 4);
        for (qint64 left = length; left > 0;) {
            const qint64 now = std::min(left, kPngPiece);
            if (!ReadExactly(file, piece.data(), now)) {
                return notPng;
            }
            crc = crc32(crc, piece.data(), static_cast<uInt>(now));
            if (type == "IHDR") {
                auto header = PngHeader(piece.data(), written, widest);
                if (!header.ok()) {
                    return Failure(header.message());
                }
                rows = std::move(header.value());
            } else if (type == "IDAT" && !rows->add(piece.data(), std::size_t(now))) {
                return notPng;
            }
            left -= now;
        }
        if (!ReadExactly(file, head.data(), 4) || crc != Big32(head.data())) {
            return notPng;
        }
        if (type == "IEND") {
            break;
        }
    }
    if (!rows || !rows->complete()) {
        return notPng;
    }
    return rows->picture();
}

// ---- BMP: 8-bit with a palette, or 24-bit, uncompressed.

ReadBackOutcome ReadBmp(const QString& fileName, PictureSize written, int widest) {
    const Failure notBmp = NotWritten(PictureType::Bmp);
    QFile file(fileName);
    std::array<std::uint8_t, 54> head{};
    if (!file.open(QIODevice::ReadOnly)) {
        return NotReadBack(file.errorString());
    }
    if (!ReadExactly(file, head.data(), 54) || head[0] != 'B' || head[1] != 'M') {
        return notBmp;
    }
    const qint64 size = file.size();
    const std::int64_t dataStart = Little32(&head[10]);
    const std::int64_t infoSize = Little32(&head[14]);
    const std::int64_t width = static_cast<std::int32_t>(Little32(&head[18]));
    const std::int64_t signedHeight = static_cast<std::int32_t>(Little32(&head[22]));
    const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (!Written(width, height, written)) {
        return OtherSize(PictureType::Bmp, width, height, written);
    }
    const int bits = head[28] | head[29] << 8;
    if (infoSize < 40 || (bits != 8 && bits != 24) || Little32(&head[30]) != 0) {
        return notBmp;
    }
    const std::int64_t stride = (width * (bits / 8) + 3) & ~std::int64_t{3};
    // Every row within the file, before a row is read.
    if (dataStart > size || height > (size - dataStart) / stride) {
        return notBmp;
    }
    std::array<std::uint8_t, 1024> palette{};
    if (bits == 8 && (!file.seek(14 + infoSize) || !ReadExactly(file, palette.data(), 1024))) {
        return notBmp;
    }
    std::vector<std::uint8_t> line(static_cast<std::size_t>(stride));
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
    Shrinker shrinker(written.width, written.height, ShrinkFactor(written.width, widest));
    if (!file.seek(dataStart)) {
        return notBmp;
    }
    for (int i = 0; i < written.height; ++i) {
        if (!ReadExactly(file, line.data(), stride)) {
            return notBmp;
        }
        for (std::size_t x = 0; x < std::size_t(width); ++x) {
            const std::uint8_t* bgr = bits == 8 ? &palette[std::size_t{line[x]} * 4] : &line[3 * x];
            rgb[3 * x] = bgr[2];
            rgb[3 * x + 1] = bgr[1];
            rgb[3 * x + 2] = bgr[0];
        }
        shrinker.addRow(signedHeight < 0 ? i : written.height - 1 - i, rgb.data(), 3);
    }
    return shrinker.picture();
}

// ---- GIF: the first image, through its palette, a row at a time.

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Past the extensions (comments, the application's) before the first image.
bool SkipGifExtension(GifFileType* gif) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
        return false;
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
            return false;
        }
    }
    return true;
}

ReadBackOutcome ReadGifImage(GifFileType* gif, PictureSize written, int widest) {
    const GifImageDesc& image = gif->Image;
    if (!Written(image.Width, image.Height, written)) {
        return OtherSize(PictureType::Gif, image.Width, image.Height, written);
    }
    const ColorMapObject* colours = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
    if (colours == nullptr || colours->ColorCount < 1 || image.Interlace) {
        return NotWritten(PictureType::Gif);
    }
    Shrinker shrinker(written.width, written.height, ShrinkFactor(written.width, widest));
    std::vector<GifPixelType> in(std::size_t(written.width));
    std::vector<std::uint8_t> rgb(std::size_t(written.width) * 3);
    for (int y = 0; y < written.height; ++y) {
        if (DGifGetLine(gif, in.data(), written.width) != GIF_OK) {
            return NotWritten(PictureType::Gif);
        }
        for (std::size_t x = 0; x < in.size(); ++x) {
            const GifColorType c = colours->Colors[std::min(int(in[x]), colours->ColorCount - 1)];
            rgb[3 * x] = c.Red;
            rgb[3 * x + 1] = c.Green;
            rgb[3 * x + 2] = c.Blue;
        }
        shrinker.addRow(y, rgb.data(), 3);
    }
    return shrinker.picture();
}

ReadBackOutcome ReadGif(const QString& fileName, PictureSize written, int widest) {
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(
        DGifOpenFileName(QFile::encodeName(fileName).constData(), &error));
    if (!gif) {
        return NotWritten(PictureType::Gif);
    }
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) {
            return NotWritten(PictureType::Gif);
        }
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) != GIF_OK) {
                return NotWritten(PictureType::Gif);
            }
            return ReadGifImage(gif.get(), written, widest);
        }
        if (record != EXTENSION_RECORD_TYPE || !SkipGifExtension(gif.get())) {
            return NotWritten(PictureType::Gif);
        }
    }
}

// ---- JPEG: decoded to grey.

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// A damaged file's warnings are the check's to report, not lines on standard error.
void JpegQuiet(j_common_ptr /*info*/) {}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Holds no object with a destructor: libjpeg leaves it by longjmp on any error. `header` is
// the size the file's header gives, known before anything of the picture is allocated.
bool DecodeJpeg(jpeg_decompress_struct& info, JpegErrors& errors, std::FILE* file,
                PictureSize written, int widest, std::unique_ptr<Shrinker>& shrinker,
                std::vector<JSAMPLE>& row, PictureSize& header) {
    if (setjmp(errors.jump)) {
        return false;
    }
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    header = {static_cast<int>(std::min<JDIMENSION>(info.image_width, INT_MAX)),
              static_cast<int>(std::min<JDIMENSION>(info.image_height, INT_MAX))};
    if (!Written(info.image_width, info.image_height, written)) {
        return false;
    }
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    if (!Written(info.output_width, info.output_height, written)) {
        return false;
    }
    shrinker = std::make_unique<Shrinker>(written.width, written.height,
                                          ShrinkFactor(written.width, widest));
    row.resize(std::size_t(written.width));
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        shrinker->addRow(y, row.data(), 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

ReadBackOutcome ReadJpeg(const QString& fileName, PictureSize written, int widest) {
    const std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(QFile::encodeName(fileName).constData(), "rb"));
    if (!file) {
        return NotReadBack(qt_error_string(errno));
    }
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &JpegErrorExit;
    errors.manager.output_message = &JpegQuiet;
    jpeg_create_decompress(&info);
    std::unique_ptr<Shrinker> shrinker;
    std::vector<JSAMPLE> row;
    PictureSize header{-1, -1};
    const bool ok = DecodeJpeg(info, errors, file.get(), written, widest, shrinker, row, header);
    jpeg_destroy_decompress(&info);
    if (header.width >= 0 && !Written(header.width, header.height, written)) {
        return OtherSize(PictureType::Jpeg, header.width, header.height, written);
    }
    if (!ok || !shrinker) {
        return NotWritten(PictureType::Jpeg);
    }
    return shrinker->picture();
}

}  // namespace

ReadBackOutcome ReadRasterFile(const QString& fileName, PictureType type, PictureSize written,
                               int widest) {
    if (Done regular = RegularFile(fileName); !regular.ok()) {
        return Failure(regular.message());
    }
    if (written.width < 1 || written.height < 1) {
        return NotWritten(type);
    }
    switch (type) {
        case PictureType::Bmp:
            return ReadBmp(fileName, written, widest);
        case PictureType::Gif:
            return ReadGif(fileName, written, widest);
        case PictureType::Jpeg:
            return ReadJpeg(fileName, written, widest);
        case PictureType::Png:
            return ReadPng(fileName, written, widest);
        // Read back through their own checks (picture/SvgCheck, the drawing at the dpi).
        case PictureType::Svg:
        case PictureType::Pdf:
        case PictureType::Eps:
            break;
    }
    return NotWritten(type);
}

GreyPicture ShrinkRows(PictureRows& rows, int widest) {
    Shrinker shrinker(rows.width(), rows.height(), ShrinkFactor(rows.width(), widest));
    for (int y = 0; y < rows.height(); ++y) {
        shrinker.addRow(y, rows.row(y), rows.channels());
    }
    return shrinker.picture();
}

}  // namespace quorvel
