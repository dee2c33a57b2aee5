// Draws the windows' SVG pictures once, when the program is built, and keeps them as pixels ready
// to show (ui/widgets/PictureBytes.h), so that no window parses or draws SVG when it opens.
// Usage: quorvel_render_pictures OUT_DIR SIZES SVG...
//   SIZES "natural": each picture at the size its file gives, as OUT_DIR/<name>.argb;
//   SIZES "16,24,...": each picture at every one of those square sizes, as
//   OUT_DIR/<name>-<size>.argb.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>
#include <optional>

#include "ui/widgets/PictureBytes.h"

namespace {

QImage Draw(QSvgRenderer& svg, QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    return picture;
}

bool Write(const QString& path, const QImage& picture) {
    QFile file(path);
    const QByteArray bytes = quorvel::PictureBytes(picture);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()) {
        return true;
    }
    std::fprintf(stderr, "quorvel_render_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

// The sizes asked for, or nothing for "natural"; a list that is neither gives no value.
std::optional<QList<int>> ParseSizes(const QString& text) {
    QList<int> sizes;
    if (text == QLatin1String("natural")) {
        return sizes;
    }
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int size = part.toInt(&ok);
        if (!ok || size <= 0) {
            return std::nullopt;
        }
        sizes.append(size);
    }
    return sizes;
}

bool RenderOne(const QString& svgPath, const QList<int>& sizes, const QString& outDir) {
    QSvgRenderer svg(svgPath);
    if (!svg.isValid()) {
        std::fprintf(stderr, "quorvel_render_pictures: cannot read %s\n", qPrintable(svgPath));
        return false;
    }
    const QString base = outDir + u'/' + QFileInfo(svgPath).completeBaseName();
    if (sizes.isEmpty()) {
        return Write(base + QStringLiteral(".argb"), Draw(svg, svg.defaultSize()));
    }
    for (const int size : sizes) {
        if (!Write(base + QStringLiteral("-%1.argb").arg(size), Draw(svg, QSize(size, size)))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    const auto sizes = args.size() >= 4 ? ParseSizes(args[2]) : std::nullopt;
    if (!sizes) {
        std::fputs("usage: quorvel_render_pictures OUT_DIR natural|SIZE,SIZE,... SVG...\n", stderr);
        return 2;
    }
    for (const QString& svgPath : args.mid(3)) {
        if (!RenderOne(svgPath, *sizes, args[1])) {
            return 1;
        }
    }
    return 0;
}
