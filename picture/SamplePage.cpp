#include "picture/SamplePage.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/Maker.h"
#include "core/Units.h"

namespace quorvel {

namespace {

constexpr auto kArial = "Arial";

// Columns in tenths of an inch.
constexpr int kLabels = 5;
constexpr int kBarCodes = 15;
constexpr int kValues = 17;

struct Row {
    int line;
    int column;
    int points;  // Arial
    QString text;
};

std::vector<Row> RowsOf(const SamplePageContent& c) {
    return {
        {2, kLabels, 24, QString::fromUtf8(maker::kCompany)},
        {4, kLabels, 14, QString::fromStdString(maker::AddressLine())},
        {5, kLabels, 12,
         QStringLiteral("Phone: %1    Fax: %2")
             .arg(QString::fromUtf8(maker::kPhone), QString::fromUtf8(maker::kFax))},
        {6, kLabels, 12, QString::fromStdString(maker::WebSite() + ", " + maker::ShopSite())},
        {8, kLabels, 12,
         QStringLiteral("EAN bar codes are used to identify all retail products except in the US "
                        "and Canada. You must")},
        {9, kLabels, 12,
         QStringLiteral("purchase your number assignment from %1 to use retail EAN bar codes.")
             .arg(QString::fromUtf8(maker::kNumberingAuthority))},
        {14, kLabels, 12,
         QStringLiteral("This EAN bar code set includes EAN-8, EAN-13, and ISBN / Bookland bar "
                        "codes. Read the")},
        {15, kLabels, 12,
         QStringLiteral("documentation file if you want to print these bar codes yourself, "
                        "without using our")},
        {16, kLabels, 12, QStringLiteral("macros or Quorvel utility program.")},
        {18, kLabels, 12, QStringLiteral("Font name: ")},
        {18, kValues, 12, c.fontName},
        {19, kLabels, 12, QStringLiteral("Bar code data: ")},
        {19, kValues, 12, c.dataDigits},
        {20, kLabels, 12, QStringLiteral("Data encoding: ")},
        {20, kValues, 12, c.barString},
        {21, kLabels, 12, QStringLiteral("Bar code type: ")},
        {21, kValues, 12, c.kindName},
    };
}

constexpr int kFirstSampleLine = 23;
constexpr int kSampleRows = 6;

}  // namespace

PageGrid PageGrid::forPrinter(int dpiX, int dpiY) {
    // The height of 12-point type, rounded to whole dots; 6/5 of it in whole dots.
    const int h = (12 * dpiY + 36) / 72;
    return {6 * h / 5, dpiX / 10};
}

void DrawSamplePage(PageSurface& surface, const SamplePageContent& content, const PageGrid& grid) {
    const auto at = [&grid](int line, int column) {
        return QPoint(column * grid.columnUnit, line * grid.linePitch);
    };
    for (const Row& row : RowsOf(content)) {
        surface.setFont(QString::fromLatin1(kArial), row.points);
        surface.drawText(at(row.line, row.column), row.text);
    }
    // The gap grows by one line after every second row.
    int line = kFirstSampleLine;
    for (int i = 0; i < kSampleRows; ++i) {
        const int points = 20 + 4 * i;
        surface.setFont(QString::fromLatin1(kArial), 10);
        surface.drawText(at(line, kLabels), QStringLiteral("%1 points:").arg(points));
        surface.setFont(content.fontName, points);
        surface.drawText(at(line, kBarCodes), content.barText);
        line += i / 2 + 3;
    }
}

void PainterSurface::setFont(const QString& family, int points) {
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(PointsToDots(points, dpiY_)))));
    painter_.setFont(font);
}

void PainterSurface::drawText(QPoint topLeft, const QString& text) {
    const QFontMetrics metrics(painter_.font(), painter_.device());
    painter_.setPen(Qt::black);
    painter_.drawText(topLeft + QPoint(0, metrics.ascent()), text);
}

}  // namespace quorvel
