// JPEG: quality 90, baseline, three components; an exact picture grey at quality 100 with
// every component sampled at full resolution, so that its black and white stray the least.
#include <cstdio>  // before jpeglib.h, which needs FILE

#include <jpeglib.h>

#include <jerror.h>  // after jpeglib.h, which it needs

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include "picture/formats/Encoders.h"

namespace quorvel::encoders {

namespace {

constexpr int kJpegQuality = 90;
constexpr int kExactJpegQuality = 100;

struct JpegErrorManager {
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
    if (!Write(*d->sink, d->buffer, d->size)) {
        ERREXIT(info, JERR_FILE_WRITE);
    }
    JpegInitDestination(info);
    return TRUE;
}

void JpegTermDestination(j_compress_ptr info) {
    JpegDestination* d = DestinationOf(info);
    if (!Write(*d->sink, d->buffer, d->size - d->manager.free_in_buffer)) {
        ERREXIT(info, JERR_FILE_WRITE);
    }
}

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
        if (created) {
            jpeg_destroy_compress(&info);
        }
    }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;

    jpeg_compress_struct info{};
    JpegErrorManager errors{};
    std::vector<JOCTET> buffer = std::vector<JOCTET>(std::size_t{64} * 1024);
    JpegDestination destination{};
    bool created = false;
};

// Holds no object with a destructor: libjpeg leaves it by longjmp on any error.
bool EncodeJpegRows(JpegCompressor& c, PictureRows& rows, int dpi, bool exact, JSAMPLE* rgb) {
    if (setjmp(c.errors.jump)) {
        return false;
    }
    jpeg_create_compress(&c.info);
    c.created = true;
    c.info.dest = &c.destination.manager;
    c.info.image_width = static_cast<JDIMENSION>(rows.width());
    c.info.image_height = static_cast<JDIMENSION>(rows.height());
    c.info.input_components = exact ? 1 : 3;
    c.info.in_color_space = exact ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c.info);
    jpeg_set_quality(&c.info, exact ? kExactJpegQuality : kJpegQuality, TRUE);
    for (int i = 0; exact && i < c.info.num_components; ++i) {
        c.info.comp_info[i].h_samp_factor = 1;
        c.info.comp_info[i].v_samp_factor = 1;
    }
    // The JFIF header's density, in dots per inch.
    c.info.write_JFIF_header = TRUE;
    c.info.density_unit = 1;
    c.info.X_density = static_cast<UINT16>(dpi);
    c.info.Y_density = static_cast<UINT16>(dpi);
    jpeg_start_compress(&c.info, TRUE);
    const bool grey = rows.channels() == 1;
    while (c.info.next_scanline < c.info.image_height) {
        const std::uint8_t* in = rows.row(static_cast<int>(c.info.next_scanline));
        if (exact && grey) {
            std::copy(in, in + c.info.image_width, rgb);
        } else if (exact) {  // the grey level as libjpeg would weigh the colours
            for (std::size_t x = 0; x < c.info.image_width; ++x) {
                const std::uint8_t* p = in + 3 * x;
                rgb[x] = static_cast<JSAMPLE>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
            }
        } else if (grey) {  // libjpeg makes colour from red, green and blue only
            for (std::size_t x = 0; x < c.info.image_width; ++x) {
                rgb[3 * x] = rgb[3 * x + 1] = rgb[3 * x + 2] = in[x];
            }
        } else {
            std::copy(in, in + std::size_t{3} * c.info.image_width, rgb);
        }
        JSAMPROW row = rgb;
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
}

}  // namespace

bool EncodeJpeg(PictureRows& rows, int dpi, Sink& sink, bool exact) {
    // Larger sides do not fit the 16 bits of the frame header.
    constexpr int kMaxJpegSide = 65500;
    if (rows.width() < 1 || rows.height() < 1 || rows.width() > kMaxJpegSide ||
        rows.height() > kMaxJpegSide) {
        return false;
    }
    JpegCompressor compressor(sink);
    std::vector<JSAMPLE> rgb(static_cast<std::size_t>(rows.width()) * 3);
    return EncodeJpegRows(compressor, rows, dpi, exact, rgb.data());
}

}  // namespace quorvel::encoders
