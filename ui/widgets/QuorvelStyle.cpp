/*
 * Adjusts Fusion's indicator metrics and the way it draws group boxes, and passes everything else
 * on to it. For a titled group box, drawComplexControl() runs the base drawing twice, first for
 * the frame and then for the rest. The base style calls back through the proxy, so the frame takes
 * its place from subControlRect() and its lines from drawPrimitive() here.
 */
#include "ui/widgets/QuorvelStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace quorvel {

namespace {

constexpr int kIndicatorPixels = 12;
constexpr int kLabelSpacing = 3;
constexpr int kTitleGap = 2;  // space between the title and the broken frame line

}  // namespace

QuorvelStyle::QuorvelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int QuorvelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return kIndicatorPixels;
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return kLabelSpacing;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect QuorvelStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_GroupBox && subControl == SC_GroupBoxFrame) {
        const QRect label = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
        // Only the top edge moves; the bottom stays, so the frame gets shorter. A label covering
        // rows 0 to 15 has its centre at 7, and the frame then starts at row 7.
        rect.setTop(label.center().y());
    }
    return rect;
}

// An etched frame: a dark line with a light one inside it, like a carved groove.
void QuorvelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(option->palette.color(QPalette::Window).darker(150));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height. In a 100 by 50
    // frame at the origin, the dark line spans columns 0 to 98 and the light one 1 to 99, so both
    // stay inside.
    painter->drawRect(r.adjusted(0, 0, -2, -2));
    painter->setPen(option->palette.color(QPalette::Light));
    painter->drawRect(r.adjusted(1, 1, -1, -1));
    painter->restore();
}

void QuorvelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // Without a title there is no line to break, so a single ordinary pass is enough.
    if (control != CC_GroupBox || box == nullptr || box->text.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionGroupBox frameOnly(*box);
    frameOnly.subControls &= SC_GroupBoxFrame;
    const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
    painter->save();
    // The clip leaves out the title's area, widened by the gap on both sides, so the frame line
    // stops short of the text.
    painter->setClipRegion(
        QRegion(box->rect).subtracted(QRegion(label.adjusted(-kTitleGap, 0, kTitleGap, 0))));
    QProxyStyle::drawComplexControl(control, &frameOnly, painter, widget);
    painter->restore();

    // The title is drawn after restore(), since the clip would have cut it away.
    QStyleOptionGroupBox rest(*box);
    rest.subControls &= ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

}  // namespace quorvel
