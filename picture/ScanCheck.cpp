#include "picture/ScanCheck.h"

#include <algorithm>
#include <cmath>

#include "core/DigitalLink.h"
#include "picture/Drawing.h"
#include "picture/Raster.h"

namespace quorvel {

namespace {

// The bar code's GTIN-14 from what the decoder read, the add-on left out.
std::string GtinOfRead(const std::string& read) {
    const std::string digits = read.substr(0, read.find(' '));
    return digits.size() < 14 ? std::string(14 - digits.size(), '0') + digits : digits;
}

QString Quoted(const std::string& text) {
    return QStringLiteral("\"%1\"").arg(QString::fromStdString(text));
}

QString Count(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

QString MeasureBars(const std::vector<std::uint8_t>& row, BarDots bars) {
    std::vector<int> runs;  // bar, space, bar, ... from the first dark pixel to the last
    bool dark = false;
    for (const std::uint8_t pixel : row) {
        const bool d = pixel < 128;
        if (runs.empty() && !d) {
            continue;
        }
        if (runs.empty() || d != dark) {
            runs.push_back(0);
            dark = d;
        }
        ++runs.back();
    }
    if (!runs.empty() && !dark) {
        runs.pop_back();
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const bool bar = i % 2 == 0;
        const int offBy = bar ? -bars.reduction : bars.reduction;
        const int modules = std::max(
            1, static_cast<int>(std::lround(double(runs[i] - offBy) / double(bars.module))));
        const int expected = modules * bars.module + offBy;
        if (runs[i] == expected) {
            continue;
        }
        const QString how = bars.reduction == 0
                                ? QString()
                                : QStringLiteral(" %1 %2").arg(
                                      bar ? QStringLiteral("less") : QStringLiteral("more"),
                                      Count(bars.reduction, "dot", "dots"));
        return QStringLiteral("%1 %2 is %3 wide, expected %4 (%5%6)")
            .arg(bar ? QStringLiteral("bar") : QStringLiteral("space"))
            .arg(i / 2 + 1)
            .arg(Count(runs[i], "dot", "dots"))
            .arg(expected)
            .arg(Count(modules, "module", "modules"), how);
    }
    return {};
}

QString ScanCheck::summary(int dpi) const {
    QString how;
    if (!notRendered.isEmpty()) {
        how = QStringLiteral(" (%1, so the drawing at %2 dpi)").arg(notRendered).arg(dpi);
    } else if (fromDrawing) {
        how = QStringLiteral(" (the drawing at %1 dpi)").arg(dpi);
    }
    const QString qr = expectedQr.empty() ? QString()
                       : expected.empty()
                           ? QStringLiteral("the QR code reads %1").arg(Quoted(expectedQr))
                           : QStringLiteral(" and the QR code %1").arg(Quoted(expectedQr));
    if (passed()) {
        return expected.empty() ? QStringLiteral("Checked%1: %2").arg(how, qr)
                                : QStringLiteral("Checked%1: reads %2%3")
                                      .arg(how, QString::fromStdString(expected), qr);
    }
    if (!unreadable.isEmpty()) {
        return QStringLiteral("Check failed%1: %2, expected %3")
            .arg(how, unreadable, QString::fromStdString(expected));
    }
    if (!expectedQr.empty() && readQr != expectedQr) {
        return QStringLiteral("Check failed%1: the QR code %2, expected %3")
            .arg(how,
                 readQr ? QStringLiteral("reads %1").arg(Quoted(*readQr))
                        : QStringLiteral("reads nothing"),
                 Quoted(expectedQr));
    }
    if (!gtinFault.isEmpty()) {
        return QStringLiteral("Check failed%1: %2").arg(how, gtinFault);
    }
    if (expected.empty() || read == expected) {
        return QStringLiteral("Check failed%1: %2").arg(how, widthFault);
    }
    const QString got = read ? QStringLiteral("reads %1").arg(QString::fromStdString(*read))
                             : QStringLiteral("reads nothing");
    return QStringLiteral("Check failed%1: the picture %2, expected %3")
        .arg(how, got, QString::fromStdString(expected));
}

ReadBackOutcome PictureCheck::readBack(const QString& fileName, PictureType type,
                                       const Drawing& drawing, MeasuredRow& /*row*/) const {
    if (!IsVectorType(type)) {
        return ReadRasterFile(fileName, type, {drawing.width, drawing.height}, kWidestScanned);
    }
    RasterRows rows(std::make_shared<const RasterEdges>(drawing));
    return ShrinkRows(rows, kWidestScanned);
}

ScanCheck CheckPicture(const QString& fileName, PictureType type, const Drawing& drawing,
                       const std::string& expected, const PictureCheck& reader,
                       std::optional<BarDots> bars, const std::string& expectedQr) {
    ScanCheck check;
    check.expected = expected;
    check.expectedQr = expectedQr;
    check.fromDrawing = !reader.readsFromFile(type);
    if (check.fromDrawing && IsVectorType(type)) {
        check.notRendered = reader.notRendered(type);
    }
    if (!expected.empty() || !expectedQr.empty()) {
        if (const std::string problem = DecoderProblem(); !problem.empty()) {
            check.unreadable = QString::fromStdString(problem);
            return check;
        }
    }
    // The middle of the drawing crosses every family's bars and an add-on's, below its digits.
    MeasuredRow row{drawing.height / 2, {}};
    const ReadBackOutcome back = reader.readBack(fileName, type, drawing, row);
    if (!back.ok()) {
        check.unreadable = QString::fromStdString(back.message());
        return check;
    }
    if (!expected.empty()) {
        check.read = ScanPicture(back.value());
    }
    if (!expectedQr.empty()) {
        check.readQr = ScanQr(back.value());
    }
    if (drawing.barCodeWidth > 0 && row.pixels.size() > std::size_t(drawing.barCodeWidth)) {
        row.pixels.resize(std::size_t(drawing.barCodeWidth));  // not the QR code beside it
    }
    if (bars && bars->module > 0 && !row.pixels.empty()) {
        check.widthFault = MeasureBars(row.pixels, *bars);
    }
    // The two codes agree on the GTIN, whatever each was made from.
    if (check.read && check.readQr) {
        const Outcome<std::string> qrGtin = CheckDigitalLink(*check.readQr);
        const std::string eanGtin = GtinOfRead(*check.read);
        if (!qrGtin.ok()) {
            check.gtinFault =
                QStringLiteral("the QR code's %1 is no GS1 Digital Link: %2")
                    .arg(Quoted(*check.readQr), QString::fromStdString(qrGtin.message()));
        } else if (qrGtin.value() != eanGtin) {
            check.gtinFault =
                QStringLiteral("the QR code's GTIN %1 is not the bar code's %2")
                    .arg(QString::fromStdString(qrGtin.value()), QString::fromStdString(eanGtin));
        }
    }
    return check;
}

}  // namespace quorvel
