#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "docs/generator/Markdown.h"

// The controls source: for every window, a few words on the window and a line on each of its
// controls. Captions and hints are not written there; they come from the .ui files.
namespace quorvel::docs {

struct ControlDoc {
    QString name;         // objectName
    QString kind;         // written after the name in parentheses, or empty
    QString description;  // inline markup
};

struct ControlGroup {
    QString title;  // empty for the controls before the first group heading
    QList<ControlDoc> controls;
};

struct WindowDoc {
    QString rootName;   // TForm1, from the heading's {#id}
    QString heading;    // what the user calls the window
    QStringList intro;  // paragraphs
    QList<ControlGroup> groups;
    int line = 0;
};

struct ControlsSource {
    QStringList preamble;  // paragraphs before the first window: the page's introduction
    QList<WindowDoc> windows;
};

// Windows are level-1 headings with the root objectName as id; level-2 headings group the
// controls; each control is a list item "`Name` (kind): what it does". Throws SourceError.
ControlsSource ReadControlDocs(const QList<Block>& blocks, const QString& where);

}  // namespace quorvel::docs
