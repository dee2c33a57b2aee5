#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>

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

// Why a label does not show its whole text, or "" when it does: a line wider than the label,
// or, for a wrapping label, more lines than its height holds. Rich text is measured as the
// plain text it shows.
inline QString CutOff(const QLabel& label) {
    QString text = label.text();
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    if (label.buddy() != nullptr) {  // the Alt letter is underlined, not shown
        text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    }
    if (text.isEmpty() || !label.isVisibleTo(label.window())) {
        return {};
    }
    const QRect room = label.contentsRect();
    const QFontMetrics fm = label.fontMetrics();
    int lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, label.font());
        QTextOption option;
        option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label.wordWrap() ? room.width() : 1e6);
            ++lines;
            if (line.naturalTextWidth() > room.width()) {
                layout.endLayout();
                return QStringLiteral("\"%1\" is %2 pixels wide in a label of %3")
                    .arg(paragraph.mid(line.textStart(), line.textLength()))
                    .arg(line.naturalTextWidth())
                    .arg(room.width());
            }
        }
        layout.endLayout();
    }
    if (lines * fm.lineSpacing() - fm.leading() > room.height()) {
        return QStringLiteral("%1 lines of text in a label %2 pixels high")
            .arg(lines)
            .arg(room.height());
    }
    return {};
}
