/*
 * Encodes a picture as BMP, GIF, JPEG or PNG and replaces the target file only once the result is
 * complete. WritePicture converts the picture to 32-bit RGB, opens a QSaveFile and hands both to
 * one encoder through Encode. BMP goes through Qt; giflib, libjpeg and libpng send their bytes
 * through callbacks that end in Write. The shared Sink keeps the errno of a failed write, so that
 * the cause can still be named after an encoder has returned false. libpng and libjpeg report
 * errors by longjmp, so objects with destructors live outside the functions that call setjmp.
 */
#include "ImageWriters.h"

#include <cstdio>  // before jpeglib.h, which needs FILE

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <jerror.h>  // after jpeglib.h, which it needs

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <memory>
#include <vector>

namespace quorvel {

namespace {

constexpr int kPngCompressionLevel = 7;
constexpr int kJpegQuality = 90;

QImage AsRgb32(const QImage& picture) {
    return picture.format() == QImage::Format_RGB32 ? picture
                                                    : picture.convertToFormat(QImage::Format_RGB32);
}

// The cast holds only for a 32-bit format, which is why pictures pass through AsRgb32 first. The
// pointer is good only while the image lives.
const QRgb* Row(const QImage& rgb32, int y) {
    return reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
}

// For a grey picture the blue byte is the grey level.
void GreyRow(const QImage& rgb32, int y, uchar* out) {
    const QRgb* in = Row(rgb32, y);
    const int width = rgb32.width();
    for (int x = 0; x < width; ++x)
        out[x] = static_cast<uchar>(qBlue(in[x]));
}

// Fills three bytes per pixel, so out needs 3 * width bytes. The order is the one PNG stores:
// 0xff102030 becomes the bytes 10 20 30 in hex, and the top byte is dropped.
void RgbRow(const QImage& rgb32, int y, uchar* out) {
    const QRgb* in = Row(rgb32, y);
    const int width = rgb32.width();
    for (int x = 0; x < width; ++x) {
        *out++ = static_cast<uchar>(qRed(in[x]));
        *out++ = static_cast<uchar>(qGreen(in[x]));
        *out++ = static_cast<uchar>(qBlue(in[x]));
    }
}

// The file being written and, after a failed write, the system's reason (errno), which says
// more than the device's own message.
struct Sink {
    QIODevice& device;
    int systemError = 0;
};

bool Write(Sink& sink, const void* data, std::size_t length) {
    // Cleared first, since a successful call need not reset errno and an old value would be
    // reported as the reason. A short write counts as a failure too, and may leave systemError at
    // zero.
    errno = 0;
    if (sink.device.write(static_cast<const char*>(data), static_cast<qint64>(length)) ==
        static_cast<qint64>(length))
        return true;
    sink.systemError = errno;
    return false;
}

// ---- PNG: 8-bit grey or RGB, zlib level 7, Sub filter on every row, not interlaced.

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
    // libpng requires that its error handler does not return. The jump lands at the setjmp in
    // EncodePngRows, so libpng calls that can fail belong after that setjmp.
    static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

void PngWriteData(png_structp png, png_bytep data, std::size_t length) {
    if (!Write(*static_cast<Sink*>(png_get_io_ptr(png)), data, length))
        png_error(png, "write failed");
}

// The file is opened unbuffered, so there is nothing to flush. The function must still exist:
// given a null pointer, libpng would install its own flush, which treats the I/O pointer as a
// FILE.
void PngFlush(png_structp) {}

// Holds no object with a destructor: libpng leaves it by longjmp on any error.
bool EncodePngRows(png_structp png, png_infop info, const QImage& rgb32, bool grey, uchar* row) {
    // Zero on the direct call; an error in a libpng call below comes back here with 1.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb32.width()),
                 static_cast<png_uint_32>(rgb32.height()), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kPngCompressionLevel);
    // Sub stores each byte as its difference from the same channel of the pixel to the left, so a
    // run of one colour turns into zeros, which deflate packs well.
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

bool EncodePng(const QImage& rgb32, Sink& sink) {
    PngWriteStruct writer;
    if (!writer.valid())
        return false;
    const bool grey = IsGreyPicture(rgb32);
    // Allocated here rather than in EncodePngRows, because a longjmp must not skip the vector's
    // destructor. A 100-pixel row takes 100 bytes in grey and 300 in colour.
    std::vector<uchar> row(static_cast<std::size_t>(rgb32.width()) * (grey ? 1 : 3));
    png_set_write_fn(writer.png(), &sink, &PngWriteData, &PngFlush);
    return EncodePngRows(writer.png(), writer.info(), rgb32, grey, row.data());
}

// ---- GIF: a grey picture keeps its levels in a 256-grey palette; colour is quantised.

struct GifCloser {
    // Runs when EncodeGif leaves early. Closing also writes the GIF trailer through GifWriteData,
    // so the Sink must outlive the handle.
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

// Entry i is grey level i, so the bytes from GreyRow serve directly as palette indices: level 200
// is index 200. The result is null when giflib cannot allocate it, which EncodeGif checks.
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
    // The quantiser may lower size, but the map is still made with 256 entries, because giflib
    // refuses a count that is not a power of two. The unused entries stay black.
    map.reset(GifMakeMapObject(256, palette.data()));
    return map != nullptr;
}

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
    // release() gives up the handle before the close frees it, so that GifCloser cannot close it
    // again. Closing here rather than in the deleter lets the result decide success.
    return EGifCloseFile(gif.release(), &error) == GIF_OK;
}

// ---- JPEG: quality 90, baseline, three components.

struct JpegErrorManager {
    // Must stay first: libjpeg holds a pointer to this part, and JpegErrorExit casts it back to
    // the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Streams the compressed data to the file through a buffer of our own, so that an error
// at any point leaves nothing behind to free.
struct JpegDestination {
    jpeg_destination_mgr manager;  // first: libjpeg sees only this part
    Sink* sink;
    JOCTET* buffer;
    std::size_t size;
};

JpegDestination* DestinationOf(j_compress_ptr info) {
    return reinterpret_cast<JpegDestination*>(info->dest);
}

void JpegInitDestination(j_compress_ptr info) {
    JpegDestination* d = DestinationOf(info);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = d->size;
}

boolean JpegEmptyBuffer(j_compress_ptr info) {
    JpegDestination* d = DestinationOf(info);
    // Writes all of size without looking at free_in_buffer: libjpeg calls this when the buffer is
    // full and does not keep that count up to date at that moment.
    if (!Write(*d->sink, d->buffer, d->size))
        ERREXIT(info, JERR_FILE_WRITE);
    JpegInitDestination(info);
    return TRUE;
}

// Called from jpeg_finish_compress for the rest that did not fill the buffer: with 65536 bytes and
// 65000 of them free, 536 are written.
void JpegTermDestination(j_compress_ptr info) {
    JpegDestination* d = DestinationOf(info);
    if (!Write(*d->sink, d->buffer, d->size - d->manager.free_in_buffer))
        ERREXIT(info, JERR_FILE_WRITE);
}

// Keeps what libjpeg works on outside the function that calls setjmp, so that the destructor runs
// whether EncodeJpegRows returns normally or after a jump. Copying is off because info and
// destination hold pointers to other members of the same object.
class JpegCompressor {
public:
    explicit JpegCompressor(Sink& sink) {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = &JpegErrorExit;
        destination.manager.init_destination = &JpegInitDestination;
        destination.manager.empty_output_buffer = &JpegEmptyBuffer;
        destination.manager.term_destination = &JpegTermDestination;
        destination.sink = &sink;
        destination.buffer = buffer.data();
        destination.size = buffer.size();
    }
    ~JpegCompressor() {
        if (created)
            jpeg_destroy_compress(&info);
    }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;

    jpeg_compress_struct info{};
    JpegErrorManager errors{};
    std::vector<JOCTET> buffer = std::vector<JOCTET>(64 * 1024);
    JpegDestination destination{};
    // False until jpeg_create_compress has returned, so that the destructor does not destroy a
    // compressor that was not fully made.
    bool created = false;
};

// Holds no object with a destructor: libjpeg leaves it by longjmp on any error.
bool EncodeJpegRows(JpegCompressor& c, const QImage& rgb32) {
    if (setjmp(c.errors.jump))
        return false;
    jpeg_create_compress(&c.info);
    c.created = true;
    // Set only now, because jpeg_create_compress clears the struct. It keeps info.err, which the
    // constructor has set.
    c.info.dest = &c.destination.manager;
    c.info.image_width = static_cast<JDIMENSION>(rgb32.width());
    c.info.image_height = static_cast<JDIMENSION>(rgb32.height());
    // Four bytes per pixel with the top one ignored: libjpeg-turbo's extended colour spaces take
    // the QImage rows as they are, without a copy.
    c.info.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    c.info.in_color_space = JCS_EXT_BGRX;  // QRgb 0xffRRGGBB in memory order
#else
    c.info.in_color_space = JCS_EXT_XRGB;
#endif
    // Needs in_color_space, from which it picks the file's colour space. It also sets a default
    // quality, so jpeg_set_quality must follow it; TRUE there keeps the quantisation tables within
    // 8 bits, as baseline requires.
    jpeg_set_defaults(&c.info);
    jpeg_set_quality(&c.info, kJpegQuality, TRUE);
    jpeg_start_compress(&c.info, TRUE);
    while (c.info.next_scanline < c.info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb32.constScanLine(static_cast<int>(c.info.next_scanline)));
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
}

bool EncodeJpeg(const QImage& rgb32, Sink& sink) {
    JpegCompressor compressor(sink);
    return EncodeJpegRows(compressor, rgb32);
}

// ---- BMP: 8-bit with a grey palette for a grey picture, 24-bit otherwise.

bool WriteBmp(const QImage& image, Sink& sink) {
    QImageWriter writer(&sink.device, "bmp");
    errno = 0;
    if (writer.write(image))
        return true;
    sink.systemError = errno;
    return false;
}

bool EncodeBmp(const QImage& rgb32, Sink& sink) {
    if (!IsGreyPicture(rgb32))
        return WriteBmp(rgb32, sink);  // Qt stores RGB32 as 24-bit
    QImage indexed(rgb32.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return false;
    QList<QRgb> greys(256);
    for (int i = 0; i < 256; ++i)
        greys[i] = qRgb(i, i, i);
    indexed.setColorTable(greys);
    for (int y = 0; y < rgb32.height(); ++y)
        GreyRow(rgb32, y, indexed.scanLine(y));
    return WriteBmp(indexed, sink);
}

bool Encode(const QImage& rgb32, PictureType type, Sink& sink) {
    switch (type) {
        case PictureType::Bmp:
            return EncodeBmp(rgb32, sink);
        case PictureType::Gif:
            return EncodeGif(rgb32, sink);
        case PictureType::Jpeg:
            return EncodeJpeg(rgb32, sink);
        case PictureType::Png:
            break;
    }
    return EncodePng(rgb32, sink);
}

// Goes from the most to the least exact reason: the errno of the failed write, the file's own
// error, then a general sentence for failures inside an encoder, such as a picture too large for
// GIF.
QString EncodingFailureReason(const Sink& sink, const QFileDevice& file) {
    if (sink.systemError != 0)
        return qt_error_string(sink.systemError);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QStringLiteral("The picture could not be encoded.");
}

}  // namespace

PictureType PictureTypeForFilterIndex(int filterIndex) {
    switch (filterIndex) {
        case 1:
            return PictureType::Bmp;
        case 2:
            return PictureType::Gif;
        case 3:
            return PictureType::Jpeg;
        default:
            return PictureType::Png;
    }
}

QString PictureExtension(PictureType type) {
    switch (type) {
        case PictureType::Bmp:
            return QStringLiteral(".bmp");
        case PictureType::Gif:
            return QStringLiteral(".gif");
        case PictureType::Jpeg:
            return QStringLiteral(".jpg");
        case PictureType::Png:
            break;
    }
    return QStringLiteral(".png");
}

// A dot in a folder name must not count: in "a.b/code" the dot is at 1 and the separator at 3, so
// the name is kept whole and the extension appended. With neither found both are -1, with the same
// result.
QString WithPictureExtension(const QString& fileName, PictureType type) {
    const qsizetype lastSeparator =
        std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(QDir::separator()));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > lastSeparator ? fileName.left(dot) : fileName;
    return stem + PictureExtension(type);
}

bool IsGreyPicture(const QImage& picture) {
    const QImage rgb32 = AsRgb32(picture);
    const int width = rgb32.width();
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* in = Row(rgb32, y);
        // XOR with the pixel shifted by 8 compares two pairs of channels at once: 0xff808081 gives
        // 0x8081 ^ 0x8080 = 1, a colour, while 0xff808080 gives 0.
        for (int x = 0; x < width; ++x) {
            // Zero when blue equals green and green equals red.
            if (((in[x] ^ (in[x] >> 8)) & 0xffff) != 0)
                return false;
        }
    }
    return true;
}

std::optional<QString> WritePicture(const QImage& picture, PictureType type,
                                    const QString& fileName) {
    const QString fullName = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const auto failure = [&fullName](const QString& reason) {
        return QStringLiteral("Cannot create file \"%1\". %2").arg(fullName, reason);
    };
    if (picture.isNull())
        return failure(QStringLiteral("The picture is empty."));
    QSaveFile file(fileName);
    // Unbuffered, so that a failing write is seen, with its reason, where it happens.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString());
    Sink sink{file};
    if (!Encode(AsRgb32(picture), type, sink)) {
        // Taken before cancelWriting, which sets an error of its own on the file and would hide
        // the real one.
        const QString reason = EncodingFailureReason(sink, file);
        file.cancelWriting();
        return failure(reason);
    }
    errno = 0;
    if (!file.commit())
        return failure(errno != 0 ? qt_error_string(errno) : file.errorString());
    return std::nullopt;
}

}  // namespace quorvel
