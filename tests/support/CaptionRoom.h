#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

// The pixels a control gives its caption and the pixels the caption needs in the control's
// typeface; both 0 for a control without a caption.
struct CaptionRoom {
    int available = 0;
    int needed = 0;
};

inline CaptionRoom CaptionRoomOf(QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    auto advance = [&fm](QString text) { return fm.horizontalAdvance(text.remove('&')); };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return {label->contentsRect().width(), advance(label->text())};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w);
        button && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents
                                                         : QStyle::SE_RadioButtonContents;
        return {button->style()->subElementRect(element, &option, button).width(),
                advance(button->text())};
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        constexpr int kMargins = 8;  // frame and padding, both sides
        constexpr int kIconSpacing = 4;
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + kIconSpacing;
        return {button->width() - kMargins - icon, advance(button->text())};
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        constexpr int kTitleIndent = 4;
        return {box->width() - kTitleIndent, advance(box->title())};
    }
    return {};
}
