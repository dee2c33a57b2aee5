#define ZX_USE_UTF8
#include "tests/support/Scan.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXingNames.h>

#include <QPainter>

namespace quorvel::testing {

ScanResult Scan(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    zxing::ReaderOptions hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    hints.setTryRotate(false);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    const zxing::Barcode result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return {};
    }
    return {true, ZXing::ToString(result.format()), result.text()};
}

std::string ScanQrCode(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    zxing::ReaderOptions hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    const zxing::Barcode result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? result.text() : std::string();
}

QImage ReferenceSymbol(const std::string& digits, double moduleWidth, int height) {
    const auto format =
        digits.size() == 8 ? ZXing::BarcodeFormat::EAN8 : ZXing::BarcodeFormat::EAN13;
    const ZXing::BitMatrix bars =
        ZXing::MultiFormatWriter(format).setMargin(0).encode(digits, 0, 1);
    const double quiet = 12 * moduleWidth;
    QImage picture(static_cast<int>(bars.width() * moduleWidth + 2 * quiet), height,
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int x = 0; x < bars.width(); ++x) {
        if (bars.get(x, 0)) {
            painter.fillRect(QRectF(quiet + x * moduleWidth, 0, moduleWidth, height), Qt::black);
        }
    }
    return picture;
}

}  // namespace quorvel::testing
