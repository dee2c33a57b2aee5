#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

// The small Markdown dialect of the documentation sources: headings, paragraphs, lists,
// tables, code, notes and @directives. Enough for a manual, and simple to read and edit.
namespace quorvel::docs {

// A mistake in a source file, with the file and line it was found at.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BlockKind { Heading, Paragraph, BulletList, NumberedList, Table, Code, Note, Directive };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    int level = 0;            // headings: 1 to 3
    QString text;             // heading, paragraph and note text; the directive's name
    QString id;               // headings: the anchor, given as {#id} or made from the text
    QStringList items;        // list items, code lines, directive arguments
    QList<QStringList> rows;  // tables: the first row is the header
    int line = 0;             // where the block starts in its source, for messages
};

// Parses a whole source; `where` names it in error messages.
QList<Block> ParseMarkdown(const QString& source, const QString& where);

// Splits directive arguments at blanks; "double quotes" keep blanks inside one argument.
QStringList SplitArguments(const QString& text);

// An anchor made from heading text: lower case, words joined by hyphens.
QString Slug(const QString& text);

QString EscapeHtml(const QString& text);

// How inline markup refers to the world outside the text.
struct InlineLinks {
    // `name`: HTML to use instead of plain code (a link to a control), or nothing.
    std::function<std::optional<QString>(const QString&)> code;
    // [text](target): the href for a target, or nothing to show the text without a link.
    std::function<std::optional<QString>(const QString&)> href;
    // {{Form.Control}}: the text the placeholder stands for; throws when unknown.
    std::function<QString(const QString&)> placeholder;
};

// **bold**, *italic*, `code`, [text](target), {{placeholder}} and \-escapes, as HTML.
// Throws SourceError on unbalanced markup.
QString InlineHtml(const QString& text, const InlineLinks& links);

// The same text with the markup removed: for page headers and the contents list.
QString InlinePlain(const QString& text, const InlineLinks& links);

}  // namespace quorvel::docs
