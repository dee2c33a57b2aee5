#include "picture/SvgCheck.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>

#include "picture/Drawing.h"

namespace quorvel {

namespace {

// The largest PDF rendered whole for measuring its bars: 128 MB of pixels.
constexpr qint64 kMeasuredPixels = 32'000'000;

// The Ghostscript program, or empty when it is not installed.
QString Ghostscript() {
    return QStandardPaths::findExecutable(QStringLiteral("gs"));
}

// An image's grey levels on white paper: what a page does not draw comes back transparent.
std::vector<std::uint8_t> GreyRow(const QImage& image, int y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width()));
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
        const int alpha = qAlpha(pixels[x]);
        row[static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(255 - alpha + qGray(pixels[x]) * alpha / 255);
    }
    return row;
}

GreyPicture Shrunk(const QImage& rendered) {
    const QImage image = rendered.convertToFormat(QImage::Format_ARGB32);
    Shrinker shrinker(image.width(), image.height(), ShrinkFactor(image.width(), kWidestScanned));
    for (int y = 0; y < image.height(); ++y) {
        shrinker.addRow(y, GreyRow(image, y).data(), 1);
    }
    return shrinker.picture();
}

// The SVG drawn on white at `scale` pixels a drawing pixel, from the drawing's row `top` down.
QImage RenderSvg(QSvgRenderer& svg, const Drawing& drawing, double scale, int top, int rows) {
    QImage image(static_cast<int>(std::ceil(drawing.width * scale)), rows, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(0, -top);
    svg.render(&painter, QRectF(0, 0, drawing.width * scale, drawing.height * scale));
    painter.end();
    return image;
}

ReadBackOutcome ReadSvg(const QString& fileName, const Drawing& drawing, MeasuredRow& row) {
    QSvgRenderer svg(fileName);
    if (!svg.isValid() || svg.viewBoxF().isEmpty()) {
        return Failure("the file read back is not an SVG picture");
    }
    row.pixels = GreyRow(RenderSvg(svg, drawing, 1.0, row.y, 1), 0);
    // The decoder's picture straight at its size: one pixel of it per `factor` dots.
    const int factor = ShrinkFactor(drawing.width, kWidestScanned);
    const double scale = 1.0 / factor;
    return Shrunk(
        RenderSvg(svg, drawing, scale, 0, static_cast<int>(std::ceil(drawing.height * scale))));
}

ReadBackOutcome ReadPdf(const QString& fileName, const Drawing& drawing, MeasuredRow& row) {
    QPdfDocument pdf;
    if (pdf.load(fileName) != QPdfDocument::Error::None || pdf.pageCount() < 1) {
        return Failure("the file read back is not a PDF picture");
    }
    // Rendered whole at one pixel a dot: a clipped rendering places edges a dot off. Beyond
    // kMeasuredPixels the file is only decoded, rendered at the decoder's size.
    const int factor = ShrinkFactor(drawing.width, kWidestScanned);
    QPdfDocumentRenderOptions options;
    if (qint64(drawing.width) * drawing.height > kMeasuredPixels) {
        return Shrunk(pdf.render(
            0, QSize(std::max(1, drawing.width / factor), std::max(1, drawing.height / factor)),
            options));
    }
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::PathAliased);
    const QImage image = pdf.render(0, QSize(drawing.width, drawing.height), options)
                             .convertToFormat(QImage::Format_ARGB32);
    if (row.y < image.height()) {
        row.pixels = GreyRow(image, row.y);
    }
    return Shrunk(image);
}

ReadBackOutcome ReadEps(const QString& fileName, const Drawing& drawing, MeasuredRow& row) {
    const QTemporaryDir dir;
    if (!dir.isValid()) {
        return Failure("the EPS could not be rendered: no temporary folder");
    }
    const QString pgm = dir.filePath(QStringLiteral("eps.pgm"));
    QProcess gs;
    gs.start(Ghostscript(),
             {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
              QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"),
              QStringLiteral("-sDEVICE=pgmraw"), QStringLiteral("-dGraphicsAlphaBits=1"),
              QStringLiteral("-dTextAlphaBits=1"), QStringLiteral("-r%1").arg(drawing.dpi),
              QStringLiteral("-sOutputFile=") + pgm, fileName});
    gs.closeWriteChannel();
    if (!gs.waitForFinished(120'000) || gs.exitStatus() != QProcess::NormalExit ||
        gs.exitCode() != 0) {
        gs.kill();
        const QString why = QString::fromLocal8Bit(gs.readAllStandardError()).trimmed();
        return Failure(QStringLiteral("Ghostscript could not render the EPS%1")
                           .arg(why.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" (") + why.section('\n', 0, 0) + ')')
                           .toStdString());
    }
    const QImage image = QImage(pgm).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        return Failure("Ghostscript could not render the EPS");
    }
    if (row.y < image.height()) {
        row.pixels = GreyRow(image, row.y);
    }
    return Shrunk(image);
}

}  // namespace

bool VectorFileCheck::readsFromFile(PictureType type) const {
    if (type == PictureType::Eps) {
        return !Ghostscript().isEmpty();
    }
    return IsVectorType(type) || PictureCheck::readsFromFile(type);
}

QString VectorFileCheck::notRendered(PictureType type) const {
    return readsFromFile(type) ? QString() : QStringLiteral("the EPS could not be rendered");
}

ReadBackOutcome VectorFileCheck::readBack(const QString& fileName, PictureType type,
                                          const Drawing& drawing, MeasuredRow& row) const {
    switch (type) {
        case PictureType::Svg:
            return ReadSvg(fileName, drawing, row);
        case PictureType::Pdf:
            return ReadPdf(fileName, drawing, row);
        case PictureType::Eps:
            if (readsFromFile(type)) {
                return ReadEps(fileName, drawing, row);
            }
            break;
        default:
            break;
    }
    return PictureCheck::readBack(fileName, type, drawing, row);
}

}  // namespace quorvel
