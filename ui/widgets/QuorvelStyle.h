#pragma once

#include <QProxyStyle>

namespace quorvel {

// The program's look: Fusion, with the small indicators and the group-box frames the window's
// pixel layout was drawn for. The frame line of a group box runs through the middle of its
// title, so that controls placed close under the title stay clear of the line.
class QuorvelStyle : public QProxyStyle {
    Q_OBJECT

public:
    QuorvelStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace quorvel
