/*
 * Turns Markdown text into blocks in one pass over its lines, and a block's raw text into HTML or
 * plain text in a second, separate step. Parser sorts each line by its first characters and adds
 * it to the one block that may be open; a blank line, a new block or the end of the source moves
 * that block to the result. Inline markup stays untouched in the blocks until InlineHtml reads it,
 * recursing for link labels. Parser errors carry the source name and line, inline errors only the
 * text itself.
 */
#include "docs/generator/Markdown.h"

#include <QRegularExpression>

namespace quorvel::docs {

namespace {

// The lazy text group leaves a trailing {#id} to the third group: "## Page setup {#setup}" gives
// "##", "Page setup" and "setup". Four hashes do not match, so such a line becomes prose.
const QRegularExpression kHeading(
    QStringLiteral(R"(^(#{1,3})\s+(.*?)(?:\s+\{#([A-Za-z0-9_-]+)\})?\s*$)"));
const QRegularExpression kDirective(QStringLiteral(R"(^@([a-z]+)\s*(.*)$)"));
const QRegularExpression kNumbered(QStringLiteral(R"(^\d+\.\s+(.*)$)"));
const QRegularExpression kTableRule(QStringLiteral(R"(^\|[\s:|-]+\|$)"));

// Backquotes and backslashes stay in the cells, because InlineHtml interprets them later. "| a |
// `x|y` |" gives two cells: a and `x|y`.
QStringList TableCells(const QString& line) {
    QString inner = line.trimmed();
    // The closing bar is optional: size - 2 drops both outer bars, -1 takes everything after the
    // first.
    inner = inner.mid(1, inner.endsWith(QLatin1Char('|')) ? inner.size() - 2 : -1);
    QStringList cells;
    QString cell;
    bool inCode = false;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // A bar inside `code` or after a backslash belongs to the cell, as a BarString's centre
        // guard does.
        if (inner[i] == QLatin1Char('`')) {
            inCode = !inCode;
        }
        if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size() && !inCode) {
            // Copying both characters at once also keeps an escaped backquote from switching
            // inCode.
            cell += inner.mid(i, 2);
            ++i;
        } else if (inner[i] == QLatin1Char('|') && !inCode) {
            cells << cell.trimmed();
            cell.clear();
        } else {
            cell += inner[i];
        }
    }
    cells << cell.trimmed();
    return cells;
}

// Good for one parse only, since blocks_ is never cleared. While inCode_ is set, open_ holds the
// Code block that the opening fence started.
class Parser {
public:
    Parser(const QString& where) : where_(where) {}

    QList<Block> parse(const QString& source) {
        const QStringList lines = source.split(QLatin1Char('\n'));
        for (lineNo_ = 1; lineNo_ <= lines.size(); ++lineNo_) {
            QString line = lines[lineNo_ - 1];
            // Splitting at \n leaves the \r of Windows line ends, which would end up in the code
            // lines, as these are stored untrimmed.
            if (line.endsWith(QLatin1Char('\r'))) {
                line.chop(1);
            }
            if (inCode_) {
                codeLine(line);
            } else {
                textLine(line);
            }
        }
        if (inCode_) {
            fail(QStringLiteral("a code block is not closed"));
        }
        // The last block need not have a blank line after it, so it is still open here.
        finish();
        return blocks_;
    }

private:
    [[noreturn]] void fail(const QString& why) const {
        throw SourceError(
            QStringLiteral("%1:%2: %3").arg(where_).arg(lineNo_).arg(why).toStdString());
    }

    void codeLine(const QString& line) {
        if (line.trimmed().startsWith(QLatin1String("```"))) {
            inCode_ = false;
            finish();
        } else {
            // Finds the block the fence opened. Blank lines and indentation are kept, as textLine
            // is not asked inside code.
            openBlock(BlockKind::Code).items << line;
        }
    }

    // Order matters: proseLine takes whatever no earlier test claims. Fences and table rows may be
    // indented, while headings, directives, list items and notes must begin in the first column.
    // An indented "- " therefore does not nest a list but continues the item above.
    void textLine(const QString& line) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            finish();
        } else if (trimmed.startsWith(QLatin1String("```"))) {
            // Starting the block here, not at its first line, keeps an empty code block in the
            // result. Anything after the opening backquotes is dropped.
            start(BlockKind::Code);
            inCode_ = true;
        } else if (const auto m = kHeading.match(line); m.hasMatch()) {
            heading(m);
        } else if (const auto d = kDirective.match(line); d.hasMatch()) {
            Block& directive = start(BlockKind::Directive);
            directive.text = d.captured(1);
            directive.items = SplitArguments(d.captured(2));
            finish();
        } else if (trimmed.startsWith(QLatin1Char('|'))) {
            tableLine(trimmed);
        } else if (line.startsWith(QLatin1String("- "))) {
            listItem(BlockKind::BulletList, line.mid(2).trimmed());
        } else if (const auto n = kNumbered.match(line); n.hasMatch()) {
            listItem(BlockKind::NumberedList, n.captured(1).trimmed());
        } else if (line.startsWith(QLatin1Char('>'))) {
            noteLine(line.mid(1).trimmed());
        } else {
            proseLine(line, trimmed);
        }
    }

    void heading(const QRegularExpressionMatch& m) {
        Block& block = start(BlockKind::Heading);
        block.level = int(m.captured(1).size());
        block.text = m.captured(2);
        // Headings with equal text get equal ids unless one is given as {#id}.
        block.id = m.captured(3).isEmpty() ? Slug(m.captured(2)) : m.captured(3);
        finish();
    }

    void tableLine(const QString& trimmed) {
        Block& table = openBlock(BlockKind::Table);
        if (kTableRule.match(trimmed).hasMatch()) {
            // The rule itself adds no row, so rows[0] is the header and rows[1] the first body
            // row. A rule above the header fails too, as the table then has no rows.
            if (table.rows.size() != 1) {
                fail(QStringLiteral("a table rule belongs right under the header row"));
            }
            return;
        }
        const QStringList cells = TableCells(trimmed);
        if (!table.rows.isEmpty() && cells.size() != table.rows.first().size()) {
            fail(QStringLiteral("this row has %1 cells, the header %2")
                     .arg(cells.size())
                     .arg(table.rows.first().size()));
        }
        table.rows << cells;
    }

    void listItem(BlockKind kind, const QString& text) { openBlock(kind).items << text; }

    void noteLine(const QString& text) { append(openBlock(BlockKind::Note).text, text); }

    void proseLine(const QString& line, const QString& trimmed) {
        // An indented line goes on with the last list item.
        if (line.startsWith(QLatin1String("  ")) && open_ &&
            (open_->kind == BlockKind::BulletList || open_->kind == BlockKind::NumberedList)) {
            // The list has an item by now, because listItem adds one as soon as it opens the
            // block.
            append(open_->items.last(), trimmed);
            return;
        }
        append(openBlock(BlockKind::Paragraph).text, trimmed);
    }

    static void append(QString& to, const QString& text) {
        if (!to.isEmpty()) {
            to += QLatin1Char(' ');
        }
        to += text;
    }

    // The open block of this kind; a new one when another kind, or none, is open.
    Block& openBlock(BlockKind kind) {
        if (open_ && open_->kind == kind) {
            return *open_;
        }
        return start(kind);
    }

    // The reference points into open_ and is valid only until the next finish() or start().
    Block& start(BlockKind kind) {
        finish();
        Block& block = open_.emplace();
        block.kind = kind;
        block.line = lineNo_;
        return block;
    }

    void finish() {
        if (open_) {
            blocks_ << *open_;
            open_.reset();
        }
    }

    QString where_;
    int lineNo_ = 0;
    bool inCode_ = false;
    std::optional<Block> open_;
    QList<Block> blocks_;
};

// Opens and closes bold and italic in proper nesting.
class Emphasis {
public:
    // Nothing when the tag would close across another one.
    std::optional<QString> toggle(const QString& tag) {
        // Only the innermost tag may close: in "**a *b** c*" the second ** finds i innermost and b
        // still open, which is a crossing.
        if (!open_.isEmpty() && open_.last() == tag) {
            open_.removeLast();
            return QStringLiteral("</%1>").arg(tag);
        }
        if (open_.contains(tag)) {
            return std::nullopt;
        }
        open_ << tag;
        return QStringLiteral("<%1>").arg(tag);
    }
    bool balanced() const { return open_.isEmpty(); }

private:
    QStringList open_;
};

}  // namespace

QList<Block> ParseMarkdown(const QString& source, const QString& where) {
    return Parser(where).parse(source);
}

QStringList SplitArguments(const QString& text) {
    QStringList args;
    QString arg;
    bool quoted = false;
    // Tells an empty quoted argument from no argument: a "" b gives three arguments, while several
    // blanks in a row add none.
    bool any = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (c.isSpace() && !quoted) {
            if (any) {
                args << arg;
            }
            arg.clear();
            any = false;
        } else {
            arg += c;
            any = true;
        }
    }
    if (any) {
        args << arg;
    }
    return args;
}

// Each run of other characters, non-ASCII letters included, becomes one hyphen: "Bar codes &
// labels" gives "bar-codes-labels". Text without ASCII letters or digits gives an empty string.
QString Slug(const QString& text) {
    QString slug;
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            slug += c;
        } else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-'))) {
            slug += QLatin1Char('-');
        }
    }
    while (slug.endsWith(QLatin1Char('-'))) {
        slug.chop(1);
    }
    return slug;
}

QString EscapeHtml(const QString& text) {
    return text.toHtmlEscaped();
}

// Unset code or href callbacks fall back to plain code and bare link text, but a placeholder
// without its callback throws.
QString InlineHtml(const QString& text, const InlineLinks& links) {
    const auto bad = [&](const char* why) {
        return SourceError(std::string(why) + ": " + text.toStdString());
    };
    QString out;
    Emphasis emphasis;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        // A backslash at the very end has nothing to escape and is written as it is.
        if (c == QLatin1Char('\\') && i + 1 < n) {
            out += EscapeHtml(QString(next));
            ++i;
        } else if (c == QLatin1Char('`')) {
            // Backslashes do not escape inside code, the same rule TableCells follows.
            const qsizetype end = text.indexOf(QLatin1Char('`'), i + 1);
            if (end < 0) {
                throw bad("a code span is not closed");
            }
            const QString code = text.mid(i + 1, end - i - 1);
            const auto linked = links.code ? links.code(code) : std::nullopt;
            // The callback's result goes in unescaped, so it must be finished HTML; a
            // placeholder's text, in contrast, is escaped below.
            out += linked ? *linked : QStringLiteral("<code>%1</code>").arg(EscapeHtml(code));
            i = end;
        } else if (c == QLatin1Char('*')) {
            const bool bold = next == QLatin1Char('*');
            const auto tag = emphasis.toggle(QLatin1String(bold ? "b" : "i"));
            if (!tag) {
                throw bad("bold and italic cross each other");
            }
            out += *tag;
            i += bold ? 1 : 0;
        } else if (c == QLatin1Char('{') && next == QLatin1Char('{')) {
            const qsizetype end = text.indexOf(QLatin1String("}}"), i + 2);
            if (end < 0 || !links.placeholder) {
                throw bad("a {{placeholder}} is not closed or not known here");
            }
            out += EscapeHtml(links.placeholder(text.mid(i + 2, end - i - 2)));
            // Stops on the second brace, which the loop then steps over: in "a{{X}}b" end is 4, i
            // becomes 5 and b at 6 is read next.
            i = end + 1;
        } else if (c == QLatin1Char('[')) {
            const qsizetype mid = text.indexOf(QLatin1String("]("), i + 1);
            const qsizetype end = mid < 0 ? -1 : text.indexOf(QLatin1Char(')'), mid + 2);
            if (end < 0) {
                throw bad("a [link](target) is not complete");
            }
            // The label gets its own Emphasis, so bold or italic must open and close within the
            // brackets.
            const QString label = InlineHtml(text.mid(i + 1, mid - i - 1), links);
            const auto href =
                links.href ? links.href(text.mid(mid + 2, end - mid - 2)) : std::nullopt;
            out += href ? QStringLiteral("<a href=\"%1\">%2</a>").arg(EscapeHtml(*href), label)
                        : label;
            i = end;
        } else {
            out += EscapeHtml(QString(c));
        }
    }
    if (!emphasis.balanced()) {
        throw bad("bold or italic is not closed");
    }
    return out;
}

QString InlinePlain(const QString& text, const InlineLinks& links) {
    // Removes only generated tags, since a < in the text is already &lt; at this point.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString plain = InlineHtml(text, links).remove(tag);
    // &amp; must come last: a typed "&lt;" arrives as "&amp;lt;" and would otherwise turn into
    // "<".
    plain.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return plain;
}

}  // namespace quorvel::docs
