#include "picture/SheetCheck.h"

#include <QImage>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Gs1Size.h"
#include "picture/ReadBack.h"
#include "picture/ScanCheck.h"

namespace quorvel {

namespace {

int Dots(double mm, int dpi) {
    return static_cast<int>(std::lround(mm / kMmPerInch * dpi));
}

// One label's rectangle of the page, rendered without smoothing and shrunk for the decoder.
GreyPicture RenderLabel(QPdfDocument& pdf, int page, const RectMm& label, const PaperSize& paper,
                        int dpi) {
    const QRect clip(Dots(label.left, dpi), Dots(label.top, dpi), Dots(label.width, dpi),
                     Dots(label.height, dpi));
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::PathAliased |
                           QPdfDocumentRenderOptions::RenderFlag::Grayscale);
    options.setScaledSize(QSize(Dots(paper.widthMm, dpi), Dots(paper.heightMm, dpi)));
    options.setScaledClipRect(clip);
    const QImage image =
        pdf.render(page, clip.size(), options).convertToFormat(QImage::Format_ARGB32);
    Shrinker shrinker(image.width(), image.height(), ShrinkFactor(image.width(), kWidestScanned));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        // What is not drawn comes back transparent: the paper is white.
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(pixels[x]);
            row[static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(255 - alpha + qGray(pixels[x]) * alpha / 255);
        }
        shrinker.addRow(y, row.data(), 1);
    }
    return shrinker.picture();
}

}  // namespace

std::optional<QString> CheckSheetFile(const QString& fileName, const SheetChoices& c,
                                      const std::vector<SheetRun>& runs) {
    QPdfDocument pdf;
    if (pdf.load(fileName) != QPdfDocument::Error::None) {
        return QStringLiteral("scan check: %1 could not be read as a PDF").arg(fileName);
    }
    const PaperSize paper = SizeOf(c.stock.paper);
    for (const SheetRun& run : runs) {
        for (long i = run.from; i < run.from + run.copies; ++i) {
            const LabelPlace at = PlaceOf(c.stock, c.firstLabel(), i);
            if (at.page >= pdf.pageCount()) {
                return QStringLiteral("scan check: page %1 is missing").arg(at.page + 1);
            }
            const RectMm label = LabelRect(c.stock, at.row, at.column, c.offsetXMm, c.offsetYMm);
            const auto read =
                ScanPicture(RenderLabel(pdf, static_cast<int>(at.page), label, paper, c.dpi));
            if (read != run.expected) {
                return QStringLiteral("scan check: page %1, row %2, column %3 read %4, expected %5")
                    .arg(at.page + 1)
                    .arg(at.row + 1)
                    .arg(at.column + 1)
                    .arg(QString::fromStdString(read.value_or("nothing")),
                         QString::fromStdString(run.expected));
            }
        }
    }
    return std::nullopt;
}

}  // namespace quorvel
