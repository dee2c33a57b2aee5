// The bar width reduction in the vector files: each type written, rendered from the file at
// its resolution without smoothing (SVG by Qt SVG, PDF by Qt PDF, EPS by Ghostscript run as a
// program) and every bar and space of one row measured: k modules less the reduction for a
// bar, k modules plus it for a space, in whole dots.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "picture/ExactPicture.h"
#include "picture/PicturePath.h"
#include "picture/PictureWriter.h"

namespace quorvel {
namespace {

constexpr std::string_view kEan13 = "*HYQDQG|406157]";

// The file rendered at the drawing's size in pixels, one pixel a dot, black and white.
QImage Rendered(const QString& file, PictureType type, const Drawing& drawing,
                const QTemporaryDir& dir) {
    if (type == PictureType::Svg) {
        QSvgRenderer svg(file);
        QImage image(drawing.width, drawing.height, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        svg.render(&painter, QRectF(0, 0, drawing.width, drawing.height));
        return image;
    }
    if (type == PictureType::Pdf) {
        QPdfDocument pdf;
        pdf.load(file);
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::PathAliased);
        // On white paper: what the page does not draw comes back transparent.
        QImage image(drawing.width, drawing.height, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, pdf.render(0, image.size(), options));
        return image;
    }
    const QString pgm = dir.filePath("eps.pgm");
    QProcess gs;
    gs.start("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=pgmraw",
                    "-dGraphicsAlphaBits=1", "-dTextAlphaBits=1",
                    QStringLiteral("-r%1").arg(drawing.dpi), "-sOutputFile=" + pgm, file});
    gs.waitForFinished(60'000);
    return QImage(pgm).convertToFormat(QImage::Format_Grayscale8);
}

// The runs from the first dark pixel of the row to the last: bar, space, bar, ...
std::vector<int> Runs(const QImage& image, int y) {
    std::vector<int> runs;
    const uchar* row = image.constScanLine(y);
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool d = row[x] < 128;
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
    return runs;
}

TEST(VectorReduction, BarsAndSpacesAreWholeDotsLessAndMoreByTheReduction) {
    const bool haveGs = !QStandardPaths::findExecutable("gs").isEmpty();
    QTemporaryDir dir;
    PictureMaker maker;
    for (const PictureType type : {PictureType::Svg, PictureType::Pdf, PictureType::Eps}) {
        if (type == PictureType::Eps && !haveGs) {
            continue;
        }
        for (const int dpi : {300, 600, 1200}) {
            for (const int r : {1, 2, 3}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(type)) + " at " + std::to_string(dpi) +
                             " dpi, reduction " + std::to_string(r));
                PictureJob job;
                job.barText = QString::fromLatin1(kEan13);
                job.humanReadable = false;
                job.dpi = dpi;
                job.type = type;
                job.exact = ExactChoices{{ExactSize::By::Magnification, 1.0}, {double(r), false}};
                auto drawn = DrawPicture(job, maker);
                ASSERT_TRUE(std::holds_alternative<Drawing>(drawn));
                const Drawing& drawing = std::get<Drawing>(drawn);
                const int x = ModuleOf(job).dots;
                if (r >= x) {
                    continue;
                }
                const QString file = dir.filePath("reduced");
                ASSERT_FALSE(WritePicture(drawing, type, file));
                const QImage image = Rendered(file, type, drawing, dir);
                ASSERT_NEAR(image.width(), drawing.width, 1);
                const std::vector<int> runs = Runs(image, image.height() * 2 / 5);
                ASSERT_EQ(runs.size(), 59u) << "30 bars and the 29 spaces between them";
                for (std::size_t i = 0; i < runs.size(); ++i) {
                    const int offBy = i % 2 == 0 ? -r : r;
                    const int w = runs[i] - offBy;
                    EXPECT_TRUE(w % x == 0 && w / x >= 1 && w / x <= 4)
                        << (i % 2 == 0 ? "bar " : "space ") << i / 2 + 1 << " is " << runs[i]
                        << " dots; the module is " << x;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quorvel
