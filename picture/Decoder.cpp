// The decoder linked into a program: ZXing, read the way a scanner reads.
#include <algorithm>

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <ZXingNames.h>

#include "picture/ScanCheck.h"

namespace quorvel {

namespace {

// Read accepts an add-on when there is one but does not demand it, so codes without one still
// decode. Rotation is off, so the bars must stand upright in the picture.
zxing::ReaderOptions EanHints(bool tryHarder) {
    zxing::ReaderOptions hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    hints.setTryRotate(false);
    hints.setTryHarder(tryHarder);
    return hints;
}

std::optional<std::string> Decode(const GreyPicture& picture, int top, int rows, bool tryHarder) {
    // The view points into picture.pixels without copying and assumes rows without padding, so
    // pixels must hold width * height bytes.
    const ZXing::ImageView view(
        picture.pixels.data() + std::size_t(top) * std::size_t(picture.width), picture.width, rows,
        ZXing::ImageFormat::Lum);
    const zxing::Barcode result = ZXing::ReadBarcode(view, EanHints(tryHarder));
    if (!result.isValid()) {
        return std::nullopt;
    }
    return result.text();
}

}  // namespace

std::optional<std::string> ScanPicture(const GreyPicture& picture) {
    if (picture.width < 1 || picture.height < 1) {
        return std::nullopt;
    }
    // The middle fifth first, where every family's bars and add-on bars cross; then all of it.
    const int band = std::max(1, picture.height / 5);
    // A height of 100 gives 20 rows starting at row 40. Below 5 rows the division gives 0, and max
    // keeps one row.
    if (auto text = Decode(picture, (picture.height - band) / 2, band, false)) {
        return text;
    }
    return Decode(picture, 0, picture.height, true);
}

// There is no middle band to try first: unlike bars, a QR code cannot be read from a slice.
std::optional<std::string> ScanQr(const GreyPicture& picture) {
    if (picture.width < 1 || picture.height < 1) {
        return std::nullopt;
    }
    zxing::ReaderOptions hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::ImageView view(picture.pixels.data(), picture.width, picture.height,
                                ZXing::ImageFormat::Lum);
    const zxing::Barcode result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return std::nullopt;
    }
    return result.text();
}

// The decoder is linked in, so no load can fail here, unlike in the on-demand counterpart.
std::string DecoderProblem() {
    return {};
}

}  // namespace quorvel
