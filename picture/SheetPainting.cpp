#include "picture/SheetPainting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "core/Gs1Size.h"

namespace quorvel {

namespace {

QPainterPath PathOf(const Outline& outline) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    outline.walk([&](OutlinePoint p) { path.moveTo(p.x, p.y); },
                 [&](OutlinePoint p) { path.lineTo(p.x, p.y); },
                 [&](OutlinePoint c1, OutlinePoint c2, OutlinePoint end) {
                     path.cubicTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
                 },
                 [&] { path.closeSubpath(); });
    return path;
}

QRectF Dots(const RectMm& r, int resolution) {
    const double k = MmToDots(1, resolution);
    return {r.left * k, r.top * k, r.width * k, r.height * k};
}

void PaintOutlines(QPainter& painter, const SheetChoices& c, int resolution) {
    painter.save();
    // Half a point wide, as in the PDF.
    painter.setPen(QPen(Qt::black, MmToDots(PointsToMm(0.5), resolution)));
    painter.setBrush(Qt::NoBrush);
    for (int row = 0; row < c.stock.rows; ++row) {
        for (int column = 0; column < c.stock.columns; ++column) {
            painter.drawRect(
                Dots(LabelRect(c.stock, row, column, c.offsetXMm, c.offsetYMm), resolution));
        }
    }
    painter.restore();
}

}  // namespace

bool PaintSheet(QPainter& painter, const SheetChoices& c, const Drawing& drawing, long count,
                int resolution, const std::function<bool()>& newPage) {
    const QPainterPath path = PathOf(drawing.outline);
    const double scale = double(resolution) / drawing.dpi;
    const double widthMm = DotsToMm(drawing.width, drawing.dpi);
    const double heightMm = DotsToMm(drawing.height, drawing.dpi);
    painter.setRenderHint(QPainter::Antialiasing, false);
    long page = -1;
    for (long i = 0; i < count; ++i) {
        const LabelPlace at = PlaceOf(c.stock, c.firstLabel(), i);
        if (at.page != page) {
            if (page >= 0 && !newPage()) {
                return false;
            }
            page = at.page;
            if (c.outline) {
                PaintOutlines(painter, c, resolution);
            }
        }
        const RectMm label = LabelRect(c.stock, at.row, at.column, c.offsetXMm, c.offsetYMm);
        const QRectF symbol =
            Dots(OnDots(CentredIn(label, widthMm, heightMm), resolution), resolution);
        painter.save();
        painter.translate(symbol.topLeft());
        painter.scale(scale, scale);
        painter.fillPath(path, Qt::black);
        painter.restore();
    }
    return true;
}

}  // namespace quorvel
