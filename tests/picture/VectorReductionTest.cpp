// The bar width reduction in the vector files: each type written, rendered from the file at
// its resolution without smoothing (SVG by Qt SVG, PDF by Qt PDF, EPS by Ghostscript run as a
// program) and every bar and space of one row measured: k modules less the reduction for a
// bar, k modules plus it for a space, in whole dots. The product's own check does the same.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "core/Symbol.h"
#include "picture/ExactPicture.h"
#include "picture/PicturePath.h"
#include "picture/PictureWriter.h"
#include "picture/SvgCheck.h"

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

const char* TypeName(PictureType type) {
    return type == PictureType::Svg ? "SVG" : type == PictureType::Pdf ? "PDF" : "EPS";
}

// Each vector type (EPS only where Ghostscript renders it) at 300, 600 and 1200 dpi, with a
// reduction of 1, 2 and 3 dots.
void ForEachReduction(const std::function<void(PictureType, int dpi, int r)>& check) {
    const bool haveGs = !QStandardPaths::findExecutable("gs").isEmpty();
    for (const PictureType type : {PictureType::Svg, PictureType::Pdf, PictureType::Eps}) {
        if (type == PictureType::Eps && !haveGs) {
            continue;
        }
        for (const int dpi : {300, 600, 1200}) {
            for (const int r : {1, 2, 3}) {
                SCOPED_TRACE(std::string(TypeName(type)) + " at " + std::to_string(dpi) +
                             " dpi, reduction " + std::to_string(r));
                check(type, dpi, r);
            }
        }
    }
}

TEST(VectorReduction, BarsAndSpacesAreWholeDotsLessAndMoreByTheReduction) {
    QTemporaryDir dir;
    PictureMaker maker;
    ForEachReduction([&](PictureType type, int dpi, int r) {
        PictureJob job;
        job.barText = QString::fromLatin1(kEan13);
        job.humanReadable = false;
        job.dpi = dpi;
        job.type = type;
        job.exact = ExactChoices{{ExactSize::By::Magnification, 1.0}, {double(r), false}};
        auto drawn = DrawPicture(job, maker);
        ASSERT_TRUE(drawn.ok());
        const Drawing& drawing = drawn.value();
        const int x = ModuleOf(job).dots;
        if (r >= x) {
            return;
        }
        const QString file = dir.filePath("reduced");
        ASSERT_TRUE(WritePicture(drawing, type, file).ok());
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
    });
}

PictureJob ReducedJob(PictureType type, int dpi, int r, const QString& file) {
    PictureJob job;
    job.barText = QString::fromLatin1(kEan13);
    job.dpi = dpi;
    job.type = type;
    // At twice the size: a module of 8 dots at 300 dpi.
    job.exact = ExactChoices{{ExactSize::By::Magnification, 2.0}, {double(r), false}};
    job.fileName = file;
    job.expected = ScannedText(kEan13);
    return job;
}

// The product's own check renders the written file and measures it: digits and all, it passes
// where the bars are whole dots, and a bar a dot too wide fails it with what was measured.
TEST(VectorReduction, TheCheckMeasuresEveryBarAndSpaceOfTheWrittenFile) {
    QTemporaryDir dir;
    PictureMaker maker;
    ForEachReduction([&](PictureType type, int dpi, int r) {
        PictureJob job = ReducedJob(type, dpi, r, dir.filePath("checked"));
        if (r >= ModuleOf(job).dots) {
            return;
        }
        const Outcome<MadePicture> made = MakePicture(job, maker, VectorFileCheck{});
        ASSERT_TRUE(made.ok());
        ASSERT_TRUE(made->check);
        EXPECT_FALSE(made->check->fromDrawing);
        EXPECT_EQ(made->check->widthFault.toStdString(), "");
        // A reduction of more than a third of the module leaves bars no decoder reads.
        const int x = ModuleOf(job).dots;
        const bool readable = 3 * r <= x;
        if (readable) {
            EXPECT_EQ(made->check->summary(dpi).toStdString(), "Checked: reads " + job.expected);
        }

        // The first bar widened by a dot on its left: it still reads, but is off.
        job.humanReadable = false;
        job.alterDrawing = [](Drawing& d) {
            double left = d.width;
            double top = d.height;
            double bottom = 0;
            for (const OutlinePoint& p : d.outline.points) {
                left = std::min(left, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            d.outline.moveTo({left - 1, top});
            d.outline.lineTo({left, top});
            d.outline.lineTo({left, bottom});
            d.outline.lineTo({left - 1, bottom});
            d.outline.close();
        };
        const Outcome<MadePicture> off = MakePicture(job, maker, VectorFileCheck{});
        ASSERT_TRUE(off->check);
        EXPECT_FALSE(off->check->passed());
        const QString fault =
            QStringLiteral("bar 1 is %1 dots wide, expected %2 (1 module less %3 dot")
                .arg(x - r + 1)
                .arg(x - r)
                .arg(r);
        EXPECT_TRUE(off->check->widthFault.startsWith(fault))
            << off->check->widthFault.toStdString();
        if (readable) {
            EXPECT_TRUE(off->check->summary(dpi).startsWith("Check failed: " + fault))
                << off->check->summary(dpi).toStdString();
        }
    });
}

// Without Ghostscript the EPS is checked on its drawing, and the result line says so.
TEST(VectorReduction, AnEpsThatCannotBeRenderedIsCheckedFromItsDrawing) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray("/nonexistent"));
    QTemporaryDir dir;
    PictureMaker maker;
    const PictureJob job = ReducedJob(PictureType::Eps, 600, 1, dir.filePath("eps"));
    const Outcome<MadePicture> made = MakePicture(job, maker, VectorFileCheck{});
    qputenv("PATH", path);
    ASSERT_TRUE(made->check);
    EXPECT_TRUE(made->check->fromDrawing);
    EXPECT_EQ(made->check->summary(600).toStdString(),
              "Checked (the EPS could not be rendered, so the drawing at 600 dpi): reads " +
                  job.expected);
}

// The measure itself: each run k modules less (bars) or more (spaces) the reduction.
TEST(VectorReduction, MeasureNamesTheFirstRunOffItsDots) {
    const auto row = [](std::initializer_list<int> runs) {
        std::vector<std::uint8_t> pixels(3, 255);
        bool dark = true;
        for (const int n : runs) {
            pixels.insert(pixels.end(), static_cast<std::size_t>(n), dark ? 0 : 255);
            dark = !dark;
        }
        pixels.insert(pixels.end(), 3, 255);
        return pixels;
    };
    const struct {
        std::initializer_list<int> runs;
        BarDots bars;
        const char* fault;
    } cases[] = {
        {{3, 5, 7, 9, 15}, {4, 1}, ""},
        {{4, 4, 8}, {4, 0}, ""},
        {{5, 7, 13}, {6, 1}, "bar 2 is 13 dots wide, expected 11 (2 modules less 1 dot)"},
        {{3, 6, 3}, {4, 1}, "space 1 is 6 dots wide, expected 5 (1 module more 1 dot)"},
        {{1, 2, 1}, {3, 2}, "space 1 is 2 dots wide, expected 5 (1 module more 2 dots)"},
        {{5}, {4, 0}, "bar 1 is 5 dots wide, expected 4 (1 module)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeasureBars(row(c.runs), c.bars).toStdString(), c.fault);
    }
}

}  // namespace
}  // namespace quorvel
