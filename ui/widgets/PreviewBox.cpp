#include "ui/widgets/PreviewBox.h"

#include <QMimeData>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <memory>

#include "core/Rtf.h"

namespace quorvel {

namespace {

RtfRun RunOf(const QString& text, const QTextCharFormat& format, const QFont& fallback) {
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? fallback.family() : families.first();
    const double points =
        format.fontPointSize() > 0 ? format.fontPointSize() : fallback.pointSizeF();
    return {text.toStdString(), family.toStdString(), points};
}

}  // namespace

PreviewBox::PreviewBox(QWidget* parent) : QTextEdit(parent) {
    // The box is for looking at: a selection made while another control has the focus (by the
    // copy, or left by the user) would show the bar code inverted. Only the focused box shows it.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

void PreviewBox::copyAll() {
    // The copy takes the selection; the cursor then goes back to where it stood, unselected.
    QTextCursor cursor = textCursor();
    selectAll();
    copy();
    cursor.clearSelection();
    setTextCursor(cursor);
}

namespace {

// The selection's characters as RTF, each run in its own typeface and size.
QByteArray SelectionAsRtf(const QTextCursor& selection, const QFont& fallback) {
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    std::vector<RtfRun> runs;
    const QTextDocument* document = selection.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        if (!runs.empty()) {
            runs.push_back(RunOf(QStringLiteral("\n"), block.charFormat(), fallback));
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to) {
                const QString text = fragment.text().mid(from - fragment.position(), to - from);
                runs.push_back(RunOf(text, fragment.charFormat(), fallback));
            }
        }
    }
    return QByteArray::fromStdString(RtfDocument(runs));
}

}  // namespace

QMimeData* PreviewBox::createMimeDataFromSelection() const {
    // Qt's own object lists a fixed set of formats, so its flavours move to a plain one.
    const std::unique_ptr<QMimeData> qt(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& format : qt->formats()) {
        data->setData(format, qt->data(format));
    }
    const QByteArray rtf = SelectionAsRtf(textCursor(), font());
    // LibreOffice asks for the second name.
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("text/richtext"), rtf);
    return data;
}

}  // namespace quorvel
