#include "picture/ScanCheck.h"

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <ZXingNames.h>

#include "picture/Drawing.h"
#include "picture/Raster.h"

namespace quorvel {

namespace {

zxing::ReaderOptions EanHints(bool tryHarder) {
    zxing::ReaderOptions hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    hints.setTryRotate(false);
    hints.setTryHarder(tryHarder);
    return hints;
}

std::optional<std::string> Decode(const GreyPicture& picture, int top, int rows, bool tryHarder) {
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
    if (auto text = Decode(picture, (picture.height - band) / 2, band, false)) {
        return text;
    }
    return Decode(picture, 0, picture.height, true);
}

QString ScanCheck::summary(int dpi) const {
    const QString how =
        fromDrawing ? QStringLiteral(" (the drawing at %1 dpi)").arg(dpi) : QString();
    if (passed()) {
        return QStringLiteral("Checked%1: reads %2").arg(how, QString::fromStdString(expected));
    }
    if (!unreadable.isEmpty()) {
        return QStringLiteral("Check failed%1: %2, expected %3")
            .arg(how, unreadable, QString::fromStdString(expected));
    }
    const QString got = read ? QStringLiteral("reads %1").arg(QString::fromStdString(*read))
                             : QStringLiteral("reads nothing");
    return QStringLiteral("Check failed%1: the picture %2, expected %3")
        .arg(how, got, QString::fromStdString(expected));
}

ReadBackOutcome PictureCheck::readBack(const QString& fileName, PictureType type,
                                       const Drawing& drawing) const {
    if (!IsVectorType(type)) {
        return ReadRasterFile(fileName, type, {drawing.width, drawing.height}, kWidestScanned);
    }
    RasterRows rows(std::make_shared<const RasterEdges>(drawing));
    return ShrinkRows(rows, kWidestScanned);
}

ScanCheck CheckPicture(const QString& fileName, PictureType type, const Drawing& drawing,
                       const std::string& expected, const PictureCheck& reader) {
    ScanCheck check;
    check.expected = expected;
    check.fromDrawing = !reader.readsFromFile(type);
    const ReadBackOutcome back = reader.readBack(fileName, type, drawing);
    if (const auto* picture = std::get_if<GreyPicture>(&back)) {
        check.read = ScanPicture(*picture);
    } else {
        check.unreadable = std::get<QString>(back);
    }
    return check;
}

}  // namespace quorvel
