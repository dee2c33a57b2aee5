/*
 * Sorts a flat run of parsed Markdown blocks into windows, groups and controls. ReadControlDocs()
 * goes through the blocks once; after the first window heading, each block goes to the last window
 * opened, and each control to that window's last group, so block order alone decides where a
 * control lands. A block that fits nowhere, or a list item of the wrong form, ends the reading
 * with a SourceError.
 */
#include "docs/generator/Controls.h"

#include <QRegularExpression>

namespace quorvel::docs {

namespace {

// "`Edit1` (text box): The number." gives Edit1, text box and The number. as captures 1 to 3;
// without the parentheses capture 2 is empty.
const QRegularExpression kControl(QStringLiteral(R"(^`(\w+)`(?:\s+\(([^)]+)\))?:\s*(.+)$)"));

[[noreturn]] void Fail(const QString& where, int line, const QString& why) {
    throw SourceError(QStringLiteral("%1:%2: %3").arg(where).arg(line).arg(why).toStdString());
}

void AddControls(WindowDoc& window, const Block& list, const QString& where) {
    // A list before the first level-2 heading gets an untitled group, since groups.last() below
    // needs one to exist.
    if (window.groups.isEmpty()) {
        window.groups << ControlGroup{};
    }
    for (const QString& item : list.items) {
        const auto m = kControl.match(item);
        if (!m.hasMatch()) {
            Fail(where, list.line, QStringLiteral("not \"`Name` (kind): text\": %1").arg(item));
        }
        window.groups.last().controls << ControlDoc{m.captured(1), m.captured(2), m.captured(3)};
    }
}

}  // namespace

ControlsSource ReadControlDocs(const QList<Block>& blocks, const QString& where) {
    ControlsSource source;
    QList<WindowDoc>& windows = source.windows;
    for (const Block& b : blocks) {
        if (b.kind == BlockKind::Heading && b.level == 1) {
            windows << WindowDoc{b.id, b.text, {}, {}, b.line};
            continue;
        }
        if (windows.isEmpty() && b.kind == BlockKind::Paragraph) {
            source.preamble << b.text;
            continue;
        }
        if (windows.isEmpty()) {
            Fail(where, b.line, QStringLiteral("only paragraphs before the first window"));
        }
        WindowDoc& window = windows.last();
        if (b.kind == BlockKind::Heading && b.level == 2) {
            window.groups << ControlGroup{b.text, {}};
        } else if (b.kind == BlockKind::Paragraph && window.groups.isEmpty()) {
            // The introduction ends at the first group, titled or not, so a paragraph after a
            // control list is an error.
            window.intro << b.text;
        } else if (b.kind == BlockKind::BulletList) {
            AddControls(window, b, where);
        } else {
            Fail(where, b.line, QStringLiteral("only headings, an introduction and lists here"));
        }
    }
    return source;
}

}  // namespace quorvel::docs
