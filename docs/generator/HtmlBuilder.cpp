/*
 * Turns the parsed manual and the control notes into HTML of two flavours, XHTML for browsers and
 * the plainer markup that Qt's rich text lays out for the PDF. ReadSources() gathers the input;
 * manual() or windowsPage() then passes each block or window to a method that returns its markup
 * as a string. For the PDF, tableHtml() numbers the tables as it writes them, and the caller's
 * breaks refer to those numbers, so the writing order must not vary between runs. currentForm_ and
 * pageBreakHere_ carry context down to the methods that write links and blocks.
 */
#include "docs/generator/HtmlBuilder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <stdexcept>

#include "core/Version.h"
#include "docs/generator/BarCodes.h"
#include "docs/generator/Tables.h"

namespace quorvel::docs {

namespace {

// Bar-code pictures of the HTML pages: four pixels a module, shown at half that, so they stay
// sharp on dense screens.
constexpr int kPictureModulePixels = 4;
constexpr int kPictureShownDivisor = 2;

struct KindRow {
    const char* className;
    const char* kind;
};

// What the user would call each kind of control, unless the controls source says otherwise.
constexpr std::array<KindRow, 13> kKinds{{
    {"QPushButton", "button"},
    {"QToolButton", "picture button"},
    {"QRadioButton", "option button"},
    {"QCheckBox", "check box"},
    {"QLineEdit", "text box"},
    {"QComboBox", "list box you can also type in"},
    {"QTextEdit", "rich-text box"},
    {"QPlainTextEdit", "text box"},
    {"QLabel", "label"},
    {"QGroupBox", "group box"},
    {"QFrame", "panel"},
    {"QWidget", "area"},
    {"QDialog", "window"},
}};

// The class name must match a row exactly; a class that is not in kKinds, such as one derived from
// QLabel, comes out as "control".
QString KindOf(const QString& className) {
    for (const KindRow& row : kKinds) {
        if (className == QLatin1String(row.className)) {
            return QString::fromLatin1(row.kind);
        }
    }
    return QStringLiteral("control");
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return QString::fromUtf8(file.readAll());
}

// Replaces each "windows" directive by a level-2 heading and a "controls" directive for every
// window. Working on blocks rather than on HTML lets the contents list the windows and
// CheckUniqueIds() see their ids. The new blocks keep the directive's line, so an error in them
// points to a place that exists in the manual.
QList<Block> ExpandWindows(const QList<Block>& blocks, const QList<WindowDoc>& windows) {
    QList<Block> out;
    for (const Block& b : blocks) {
        if (b.kind != BlockKind::Directive || b.text != QLatin1String("windows")) {
            out << b;
            continue;
        }
        for (const WindowDoc& w : windows) {
            Block heading{BlockKind::Heading, 2, w.heading, w.rootName, {}, {}, b.line};
            Block controls{
                BlockKind::Directive, 0, QStringLiteral("controls"), {}, {w.rootName}, {}, b.line};
            out << heading << controls;
        }
    }
    return out;
}

// Heading ids serve as link targets and as the keys of pageNumbers_, so two equal ones would make
// both ambiguous.
void CheckUniqueIds(const QList<Block>& blocks, const QString& where) {
    QSet<QString> ids;
    for (const Block& b : blocks) {
        if (b.kind != BlockKind::Heading) {
            continue;
        }
        if (ids.contains(b.id)) {
            throw SourceError(QStringLiteral("%1:%2: a second heading with the id %3")
                                  .arg(where)
                                  .arg(b.line)
                                  .arg(b.id)
                                  .toStdString());
        }
        ids.insert(b.id);
    }
}

// A caption with the letter that Alt presses underlined.
QString CaptionHtml(const QString& caption) {
    const QString shown = ShownCaption(caption);
    const QString letter = AcceleratorLetter(caption);
    // Trimmed like the shown text, so that both are indexed alike. In "E&xit" the mark is at 1,
    // and once it is gone the x stands at 1 in "Exit", which is the letter to underline.
    const qsizetype amp = caption.trimmed().indexOf(QLatin1Char('&'));
    if (letter.isEmpty() || amp < 0) {
        return EscapeHtml(shown);
    }
    return EscapeHtml(shown.left(amp)) +
           QStringLiteral("<u>%1</u>").arg(EscapeHtml(shown.mid(amp, 1))) +
           EscapeHtml(shown.mid(amp + 1));
}

// Makes a path from the site's root relative to a page in the given folder. From "help",
// "help/index.html" becomes "index.html"; from "tolmhlp" it becomes "../help/index.html". A single
// "../" is enough only for a folder directly below the root. The slash in the comparison keeps
// "help" from matching a folder whose name merely begins with it.
QString RelativeTo(const QString& folder, const QString& path) {
    if (folder.isEmpty()) {
        return path;
    }
    if (path.startsWith(folder + QLatin1Char('/'))) {
        return path.mid(folder.size() + 1);
    }
    return QStringLiteral("../") + path;
}

// The inner text and the attributes must already be escaped markup. All three values go into one
// arg() call, which fills the markers in a single pass, so a "%1" within the inner text stays as
// it is.
QString Tag(const char* name, const QString& inner, const QString& attributes = {}) {
    return QStringLiteral("<%1%2>%3</%1>\n")
        .arg(QLatin1String(name), attributes.isEmpty() ? QString() : QLatin1Char(' ') + attributes,
             inner);
}

}  // namespace

// The windows have to be read before the manual, because ExpandWindows() puts them into it. The
// ids are checked after that, so a heading of the manual that uses a window's root name as its id
// is caught too.
Sources ReadSources(const QString& manualPath, const QString& controlsPath,
                    const QString& formsFolder) {
    Sources s;
    s.manualName = manualPath;
    s.forms = ReadForms(formsFolder);
    ControlsSource controls =
        ReadControlDocs(ParseMarkdown(ReadText(controlsPath), controlsPath), controlsPath);
    s.windows = controls.windows;
    s.controlsPreamble = controls.preamble;
    s.manual = ExpandWindows(ParseMarkdown(ReadText(manualPath), manualPath), s.windows);
    CheckUniqueIds(s.manual, manualPath);
    return s;
}

// Takes the headings of every level in manual order; contentsList() and contentsTable() each
// choose the levels they show.
QList<OutlineEntry> Outline(const Sources& sources) {
    const InlineLinks plain;
    QList<OutlineEntry> outline;
    for (const Block& b : sources.manual) {
        if (b.kind == BlockKind::Heading) {
            outline << OutlineEntry{b.level, InlinePlain(b.text, plain), b.id};
        }
    }
    return outline;
}

// The three callbacks hold this object's address. A copied or moved builder would carry callbacks
// that still call the first one.
HtmlBuilder::HtmlBuilder(const Sources& sources, Page page) : sources_(sources), page_(page) {
    links_.code = [this](const QString& c) { return controlLink(c); };
    links_.href = [this](const QString& t) { return href(t); };
    links_.placeholder = [this](const QString& k) { return placeholder(k); };
}

// Writes the manual twice. The first writing runs with no moved tables and serves only to fill
// firstTable; its HTML is dropped. In the XHTML flavour tables_ never rises, so each entry is -1
// and nothing is moved.
QString HtmlBuilder::manual(const QHash<QString, int>& pageNumbers, const TableBreaks& breaks) {
    pageNumbers_ = pageNumbers;
    breaks_ = breaks;
    movedTables_.clear();
    breakBlocks_.clear();
    // A first writing tells which table each block makes; a table moved whole to the next page
    // takes the headings and the introduction right above it along.
    QList<int> firstTable;
    renderManual(&firstTable);
    for (qsizetype i = 0; i < sources_.manual.size(); ++i) {
        // Row 0 among a table's breaks means that the whole table starts a new page. Such a table
        // is followed backwards over the blocks that lead into it: with a level-2 heading at block
        // 7, a paragraph ending in a colon at 8 and the table at 9, start becomes 7.
        if (firstTable[i] < 0 || !breaks_.value(firstTable[i]).contains(0)) {
            continue;
        }
        qsizetype start = i;
        while (start > 0 && leadsIn(sources_.manual[start - 1])) {
            --start;
        }
        if (start < i) {
            // The break now belongs to the first of the leading blocks. Were the table not noted
            // here, tableHtml() would break the page again and part the table from its heading.
            movedTables_.insert(firstTable[i]);
            breakBlocks_.insert(start);
        }
    }
    return renderManual(nullptr);
}

// A heading below a chapter's, or a paragraph that ends in a colon, belongs with what follows.
bool HtmlBuilder::leadsIn(const Block& b) {
    // Only the two kinds for which block() and heading() act on pageBreakHere_ may be named here;
    // with another kind at the start, the break would be lost. A chapter heading is left out
    // because it starts a page in any case.
    return (b.kind == BlockKind::Heading && b.level > 1) ||
           (b.kind == BlockKind::Paragraph && b.text.endsWith(QLatin1Char(':')));
}

// Numbers the tables from 0 and collects pieces_ afresh on each call, so both writings give the
// same table the same number. When firstTable is given, it receives one entry per block: the
// number of the first table the block made, or -1 if it made none.
QString HtmlBuilder::renderManual(QList<int>* firstTable) {
    tables_ = 0;
    pieces_.clear();
    QString html;
    for (qsizetype i = 0; i < sources_.manual.size(); ++i) {
        const Block& b = sources_.manual[i];
        const int tablesBefore = tables_;
        pageBreakHere_ = breakBlocks_.contains(int(i));
        try {
            html += block(b);
        } catch (const SourceError& e) {
            // The methods below throw with the bare reason, and the manual's name and the block's
            // line are put in front here. Exceptions of other types, such as a missing typeface's
            // std::runtime_error, pass through as they are.
            throw SourceError(QStringLiteral("%1:%2: %3")
                                  .arg(sources_.manualName)
                                  .arg(b.line)
                                  .arg(QString::fromUtf8(e.what()))
                                  .toStdString());
        }
        if (firstTable) {
            // A block that raises tables_ from 4 to 5 made table 4, the count before it.
            firstTable->append(tables_ > tablesBefore ? tablesBefore : -1);
        }
    }
    pageBreakHere_ = false;
    return html;
}

// Begins with an index whose links lead to the ids that heading() gives the windows further down,
// both taken from rootName. A window without a matching form is still listed, but without a title
// in parentheses.
QString HtmlBuilder::windowsPage() {
    QString html =
        Tag("h1", QStringLiteral("Every window and control"), QStringLiteral("id=\"top\""));
    for (const QString& paragraph : sources_.controlsPreamble) {
        html += Tag("p", inl(paragraph));
    }
    QString index;
    for (const WindowDoc& w : sources_.windows) {
        const Form* form = FindForm(sources_.forms, w.rootName);
        const QString title =
            form ? QStringLiteral(" (“%1”)").arg(EscapeHtml(form->title)) : QString();
        index +=
            Tag("li",
                QStringLiteral("<a href=\"#%1\">%2</a>%3").arg(w.rootName, inl(w.heading), title));
    }
    html += Tag("ul", index, QStringLiteral("class=\"toc\""));
    for (const WindowDoc& w : sources_.windows) {
        html += window(w, 2);
    }
    return html;
}

QString HtmlBuilder::block(const Block& b) {
    switch (b.kind) {
        case BlockKind::Heading:
            return heading(b);
        case BlockKind::Paragraph:
            return Tag(
                "p", inl(b.text),
                pageBreakHere_ ? QStringLiteral("style=\"page-break-before: always\"") : QString());
        case BlockKind::BulletList:
        case BlockKind::NumberedList:
            return list(b);
        case BlockKind::Table:
            return table(b.rows);
        case BlockKind::Code:
            return code(b);
        case BlockKind::Note:
            return note(b);
        case BlockKind::Directive:
            return directive(b);
    }
    return {};
}

QString HtmlBuilder::heading(const Block& b) {
    // Kept in a named variable because Tag() receives a pointer into it.
    const QByteArray tag = "h" + QByteArray::number(b.level);
    if (page_.flavour == Flavour::Xhtml) {
        return Tag(tag.constData(), inl(b.text), QStringLiteral("id=\"%1\"").arg(b.id));
    }
    // Every chapter of the printed manual starts on a page of its own.
    const QString style = b.level == 1 || pageBreakHere_
                              ? QStringLiteral("style=\"page-break-before: always\"")
                              : QString();
    // Qt's rich text finds a link target by a named anchor, so the id goes into an <a> element
    // instead of an attribute of the heading.
    return Tag(tag.constData(), QStringLiteral("<a name=\"%1\"></a>").arg(b.id) + inl(b.text),
               style);
}

QString HtmlBuilder::list(const Block& b) {
    QString items;
    for (const QString& item : b.items) {
        items += Tag("li", inl(item));
    }
    return Tag(b.kind == BlockKind::BulletList ? "ul" : "ol", items);
}

QString HtmlBuilder::table(const QList<QStringList>& rows, const QString& cssClass) {
    QStringList body;
    QString head;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QString cells;
        for (const QString& cell : rows[r]) {
            cells += Tag(r == 0 ? "th" : "td", inl(cell));
        }
        (r == 0 ? head : body.emplace_back()) = Tag("tr", cells);
    }
    return tableHtml(head, body, cssClass, 4);
}

// For the PDF, a table may be cut into pieces, each with the header row again, so that every
// piece after a cut starts a page.
QString HtmlBuilder::tableHtml(const QString& headRow, const QStringList& bodyRows,
                               const QString& cssClass, int cellPadding) {
    // Without a header row, as in a note, no empty thead is written.
    const QString head = headRow.isEmpty() ? QString() : Tag("thead", headRow);
    if (page_.flavour == Flavour::Xhtml) {
        return Tag("table", head + Tag("tbody", bodyRows.join(QString())),
                   QStringLiteral("class=\"%1\"").arg(cssClass));
    }
    // The number is taken even if the table stays whole, since the caller's breaks count every
    // table that passes through here.
    const int number = tables_++;
    // The breaks become the edges of the pieces: ten rows with a break at 4 give 0, 4, 10 and so
    // the rows 0 to 3 and 4 to 9. The breaks must be in rising order, because the length of a
    // piece is the difference of two neighbours.
    QList<int> cuts = breaks_.value(number);
    cuts.prepend(0);
    cuts << int(bodyRows.size());
    QString html;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        // A break at row 0 doubles the leading 0 and would make an empty piece, which is skipped.
        // A table with no body rows has only the edges 0 and 0, and its one piece is written all
        // the same, so that its header is not lost.
        if (cuts[i + 1] == cuts[i] && !(i == 0 && bodyRows.isEmpty())) {
            continue;
        }
        // A piece that begins after row 0 follows a cut and always starts a page. The first piece
        // does so only if row 0 is among the breaks and manual() has not given that break to a
        // leading block.
        const bool newPage =
            cuts[i] > 0 || (breaks_.value(number).contains(0) && !movedTables_.contains(number));
        // Recorded in the order of writing, with the piece's first row and the row count of the
        // whole table, so that a piece can be traced back to its table and its rows.
        pieces_ << TablePiece{number, cuts[i], int(bodyRows.size())};
        html += Tag(
            "table",
            head + Tag("tbody", bodyRows.mid(cuts[i], cuts[i + 1] - cuts[i]).join(QString())),
            QStringLiteral("class=\"%1\" width=\"100%\" cellspacing=\"0\" cellpadding=\"%2\"%3")
                .arg(cssClass)
                .arg(cellPadding)
                .arg(newPage ? QStringLiteral(" style=\"page-break-before: always\"") : QString()));
    }
    return html;
}

QString HtmlBuilder::code(const Block& b) {
    return Tag("pre", EscapeHtml(b.items.join(QLatin1Char('\n'))));
}

QString HtmlBuilder::note(const Block& b) {
    if (page_.flavour == Flavour::Xhtml) {
        return Tag("div", Tag("p", inl(b.text)), QStringLiteral("class=\"note\""));
    }
    // For the PDF a note is a table of one cell. It therefore takes a table number like the
    // others, and adding or removing a note shifts the numbers of the tables after it.
    return tableHtml({}, {Tag("tr", Tag("td", inl(b.text)))}, QStringLiteral("note"), 8);
}

// The directive's name is in b.text and its arguments are in b.items. An unknown name is an error,
// so a misspelt directive cannot drop out of the manual unnoticed.
QString HtmlBuilder::directive(const Block& b) {
    const QString& name = b.text;
    if (name == QLatin1String("toc")) {
        return contents();
    }
    if (name == QLatin1String("barcode")) {
        return barCode(b.items);
    }
    if (name == QLatin1String("gallery")) {
        return gallery(b.items);
    }
    if (name == QLatin1String("typefaces")) {
        return table(TypefaceTable(sources_.forms));
    }
    if (name == QLatin1String("sizes")) {
        return table(SizeTable(sources_.forms));
    }
    if (name == QLatin1String("resolutions")) {
        return table(ResolutionTable(MakeExample(b.items)));
    }
    if (name == QLatin1String("controls")) {
        // Level 0 asks window() for no heading, since ExpandWindows() has already put one before
        // this directive. value(0) gives an empty name when the argument is missing, which leads
        // to the error below unless a window has no name.
        for (const WindowDoc& w : sources_.windows) {
            if (w.rootName == b.items.value(0)) {
                return window(w, 0);
            }
        }
        throw SourceError(("no window " + b.items.value(0)).toStdString());
    }
    throw SourceError(("no directive @" + name).toStdString());
}

// The file name is built from the values that set the picture apart; height and digits are covered
// by the typeface's name. The same symbol shown twice thus shares one entry in pictures_, where
// the second drawing replaces an equal first one.
QString HtmlBuilder::pictureFor(const BarCodeExample& e) {
    const QString name =
        QStringLiteral("images/%1.png")
            .arg(Slug(QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(KindName(e.kind), e.number, e.priceOn ? e.price : QString(),
                               e.family, QString::number(e.pointSize))));
    pictures_.insert(name, DrawExample(e, kPictureModulePixels));
    return name;
}

// The symbol itself: the BarString in its typeface for the PDF, a picture of it for a browser,
// which need not have the typefaces.
QString HtmlBuilder::symbol(const BarCodeExample& e, const QString& alt) {
    if (page_.flavour == Flavour::Xhtml) {
        const QString src = pictureFor(e);
        // pictureFor() has just stored the picture under this name, so the lookup finds it. A
        // picture 480 pixels wide is shown at a width of 240.
        const QImage& p = pictures_[src];
        return Tag("div",
                   QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\" />")
                       .arg(src)
                       .arg(p.width() / kPictureShownDivisor)
                       .arg(p.height() / kPictureShownDivisor)
                       .arg(EscapeHtml(alt)),
                   QStringLiteral("class=\"barcode\""));
    }
    // The preformatted style keeps runs of blanks in the BarString from being drawn together,
    // which would change the symbol. The BarString is filled in last, so a % in it cannot be taken
    // for a marker by a later arg().
    return Tag("p",
               QStringLiteral("<span style=\"font-family: '%1'; font-size: %2pt\">%3</span>")
                   .arg(e.family)
                   .arg(e.pointSize)
                   .arg(EscapeHtml(e.barString)),
               QStringLiteral("class=\"barcode\" align=\"center\" style=\"white-space: pre\""));
}

QString HtmlBuilder::barCode(const QStringList& args) {
    const BarCodeExample e = MakeExample(args);
    QString what = QStringLiteral("%1 %2").arg(KindName(e.kind), e.number);
    if (e.priceOn) {
        what += QStringLiteral(" with the add-on %1").arg(e.price);
    }
    // All four values go into one arg() call, because the BarString may hold characters that look
    // like a marker.
    const QString caption =
        QStringLiteral("%1, in “%2” at %3 points. BarString: <code>%4</code>")
            .arg(EscapeHtml(what), e.family, QString::number(e.pointSize), EscapeHtml(e.barString));
    return symbol(e, what) +
           Tag("p", caption, QStringLiteral("class=\"caption\" align=\"center\""));
}

// One row for each height letter, with the digits face on the left and the plain one on the right,
// all for the number in the arguments. The rows are passed on separately, so for the PDF the
// gallery can be cut between two heights but not within one.
QString HtmlBuilder::gallery(const QStringList& args) {
    const BarCodeExample base = MakeExample(args);
    static constexpr std::array kLetters{HeightLetter::A, HeightLetter::B, HeightLetter::C,
                                         HeightLetter::D, HeightLetter::E};
    const QString head =
        Tag("tr", Tag("th", QStringLiteral("With digits")) + Tag("th", QStringLiteral("Plain")));
    QStringList rows;
    for (const HeightLetter letter : kLetters) {
        QString cells;
        for (const bool digits : {true, false}) {
            // The a faces are drawn at half the size, as the export draws them.
            const int size = letter == HeightLetter::A ? base.pointSize / 2 : base.pointSize;
            const BarCodeExample e = WithFace(base, letter, digits, size);
            const QString caption =
                QStringLiteral("“%1” at %2 points").arg(e.family).arg(e.pointSize);
            cells += Tag(
                "td", symbol(e, e.family) +
                          Tag("p", caption, QStringLiteral("class=\"caption\" align=\"center\"")));
        }
        rows << Tag("tr", cells);
    }
    return tableHtml(head, rows, QStringLiteral("gallery"), 6);
}

QString HtmlBuilder::contents() {
    return page_.flavour == Flavour::Xhtml ? contentsList() : contentsTable();
}

// Chapters with their sections, as links.
QString HtmlBuilder::contentsList() const {
    QString html;
    QString sections;
    QString chapter;
    // A chapter can be written only when its sections are known, so this runs at the next chapter
    // heading and once more after the loop, without which the last chapter would be missing.
    // Sections that come before the first chapter are dropped.
    const auto close = [&] {
        if (!chapter.isEmpty()) {
            html += Tag("li", chapter + (sections.isEmpty() ? QString() : Tag("ul", sections)));
        }
        chapter.clear();
        sections.clear();
    };
    for (const OutlineEntry& o : Outline(sources_)) {
        const QString link = QStringLiteral("<a href=\"#%1\">%2</a>").arg(o.id, EscapeHtml(o.text));
        if (o.level == 1) {
            close();
            chapter = link;
        } else if (o.level == 2) {
            sections += Tag("li", link);
        }
    }
    close();
    return Tag("div", Tag("ul", html), QStringLiteral("class=\"toc\""));
}

// Chapters and sections with their page numbers; "00" until the pages are known.
QString HtmlBuilder::contentsTable() {
    QString rows;
    for (const OutlineEntry& o : Outline(sources_)) {
        // Deeper headings get no line in the contents, and the two levels left match the classes
        // toc1 and toc2 of the style sheet.
        if (o.level > 2) {
            continue;
        }
        const int number = pageNumbers_.value(o.id, 0);
        const QString page = number > 0 ? QString::number(number) : QStringLiteral("00");
        const QString cell = QStringLiteral("class=\"toc%1\"").arg(o.level);
        rows += Tag("tr", Tag("td", EscapeHtml(o.text), cell) +
                              Tag("td", page, cell + QStringLiteral(" align=\"right\"")));
    }
    // The contents are not numbered by tables_, so no break can refer to them. The empty piece
    // keeps pieces_ at one entry for each table written, in the order of the document.
    pieces_ << TablePiece{};
    return Tag("p", QStringLiteral("Contents"), QStringLiteral("class=\"toctitle\"")) +
           Tag("table", rows,
               QStringLiteral("class=\"toc\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\""));
}

// Writes one window: heading, title bar, introduction and the table of its controls. A
// headingLevel of 0 leaves the heading out for a caller that already has one. If no form has the
// root name, the title line is missing and the rows do without captions and hints.
QString HtmlBuilder::window(const WindowDoc& w, int headingLevel) {
    const Form* form = FindForm(sources_.forms, w.rootName);
    // From here on controlLink() looks up a bare control name in this window first, so the texts
    // below can name a neighbouring control without its form.
    currentForm_ = form;
    QString html;
    if (headingLevel > 0) {
        const Block h{BlockKind::Heading, headingLevel, w.heading, w.rootName, {}, {}, w.line};
        html += heading(h);
    }
    if (form && !form->title.isEmpty()) {
        html += Tag("p",
                    QStringLiteral("Title bar: “%1”. Name: <code>%2</code>.")
                        .arg(EscapeHtml(form->title), w.rootName),
                    QStringLiteral("class=\"window\""));
    }
    for (const QString& paragraph : w.intro) {
        html += Tag("p", inl(paragraph));
    }
    const QString head = Tag(
        "tr", Tag("th", QStringLiteral("Control")) + Tag("th", QStringLiteral("Name")) +
                  Tag("th", QStringLiteral("Hint")) + Tag("th", QStringLiteral("What it does")));
    QStringList body;
    for (const ControlGroup& g : w.groups) {
        if (!g.title.isEmpty()) {
            // The group's title spans all four columns of the header above; a change in their
            // number has to be made here as well.
            body << Tag("tr",
                        Tag("td", inl(g.title), QStringLiteral("class=\"group\" colspan=\"4\"")));
        }
        for (const ControlDoc& c : g.controls) {
            body << controlRow(w.rootName, form, c);
        }
    }
    // All inline text of this window has been turned into HTML by now. Leaving the form set would
    // make later text outside the window prefer its controls.
    currentForm_ = nullptr;
    return html + tableHtml(head, body, QStringLiteral("controls"), 4);
}

// The kind written in the controls source wins over the one derived from the class. A control that
// the form does not have still gets its row, with "control" as the kind of last resort and a dash
// for the hint.
QString HtmlBuilder::controlRow(const QString& rootName, const Form* form, const ControlDoc& c) {
    const FormControl* fc = form ? form->control(c.name) : nullptr;
    const QString kind = !c.kind.isEmpty() ? c.kind
                         : fc              ? KindOf(fc->className)
                                           : QStringLiteral("control");
    const QString caption = fc ? fc->caption : QString();
    QString control;
    // Tested on the shown text, so a caption made only of blanks counts as none and the kind
    // stands alone.
    if (!ShownCaption(caption).isEmpty()) {
        control = QStringLiteral("<b>%1</b>").arg(CaptionHtml(caption));
        if (const QString letter = AcceleratorLetter(caption); !letter.isEmpty()) {
            control += QStringLiteral(" <span class=\"keys\">Alt+%1</span>").arg(letter);
        }
        control += QStringLiteral("<br/><span class=\"kind\">%1</span>").arg(EscapeHtml(kind));
    } else {
        control = QStringLiteral("<span class=\"kind\">%1</span>").arg(EscapeHtml(kind));
    }
    const QString hint = fc && !fc->hint.isEmpty() ? EscapeHtml(fc->hint) : QStringLiteral("—");
    const QString cells = Tag("td", control) +
                          Tag("td", QStringLiteral("<code>%1</code>").arg(c.name)) +
                          Tag("td", hint) + Tag("td", inl(c.description));
    // controlLink() builds its targets by the same pattern of root name, hyphen and control name,
    // so the two must change together. The root name keeps controls of the same name in different
    // windows apart.
    return Tag("tr", cells,
               page_.flavour == Flavour::Xhtml
                   ? QStringLiteral("id=\"%1-%2\"").arg(rootName, c.name)
                   : QString());
}

QString HtmlBuilder::inl(const QString& text) {
    return InlineHtml(text, links_);
}

// Sorts a link target into web address, place in the manual or path from the site's root. The web
// addresses are checked before the flavour, so that a refused one stops the making of the PDF as
// well, although the PDF then drops the links that are not https.
std::optional<QString> HtmlBuilder::href(const QString& target) const {
    if (target.startsWith(QLatin1String("https://"))) {
        return target;
    }
    if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"))) {
        throw SourceError(("every web address uses https: " + target).toStdString());
    }
    if (page_.flavour == Flavour::QtRichText) {
        return std::nullopt;
    }
    // On the page that holds the manual, "#sizes" stays as it is. On a page in another folder it
    // becomes "../help/index.html#sizes".
    if (target.startsWith(QLatin1Char('#'))) {
        return page_.holdsManual
                   ? target
                   : RelativeTo(page_.folder, QStringLiteral("help/index.html") + target);
    }
    return RelativeTo(page_.folder, target);
}

std::optional<QString> HtmlBuilder::controlLink(const QString& code) const {
    // Matches "Edit1" and "TForm1.Edit1". Code text with blanks or other punctuation is not a
    // control's name and gets no link.
    static const QRegularExpression name(QStringLiteral(R"(^(?:(\w+)\.)?(\w+)$)"));
    const auto m = name.match(code);
    if (!m.hasMatch() || page_.flavour != Flavour::Xhtml) {
        return std::nullopt;
    }
    const Form* form = nullptr;
    // A form named before the dot decides the matter. A bare name is looked up in the window being
    // described first, and in all the forms only if that one does not have it.
    if (!m.captured(1).isEmpty()) {
        form = FindForm(sources_.forms, m.captured(1));
    } else if (currentForm_ && currentForm_->control(m.captured(2))) {
        form = currentForm_;
    } else {
        for (const Form& f : sources_.forms) {
            if (f.control(m.captured(2))) {
                form = form ? nullptr : &f;  // a name of several windows stays plain
            }
        }
    }
    // A form named before the dot may lack the control, so its presence is checked here for that
    // case too.
    if (!form || !form->control(m.captured(2))) {
        return std::nullopt;
    }
    // The link stays within the page and shows the text as it was written, with the form's name if
    // there was one.
    return QStringLiteral("<a href=\"#%1-%2\"><code>%3</code></a>")
        .arg(form->rootName, m.captured(2), code);
}

// "TForm1" gives the window's title and "TForm1.Edit1" the caption of that control, without its &
// mark. A key that matches nothing is an error, so a control renamed in the .ui file cannot leave
// a stale quotation in the text.
QString HtmlBuilder::placeholder(const QString& key) const {
    const Form* form = FindForm(sources_.forms, key.section(QLatin1Char('.'), 0, 0));
    const QString name = key.section(QLatin1Char('.'), 1);
    if (form && name.isEmpty()) {
        return form->title;
    }
    if (const FormControl* c = form ? form->control(name) : nullptr) {
        return ShownCaption(c->caption);
    }
    throw SourceError(("no control {{" + key + "}}").toStdString());
}

}  // namespace quorvel::docs

namespace quorvel::docs {

QString ProgramVersion() {
    return QString::fromLatin1(kProgramVersion);
}

// Written for the subset of CSS that Qt's rich text understands. The class names have to agree
// with those the builder writes, such as table.note from note() and td.toc1 and td.toc2 from
// contentsTable(); a rule whose class has been renamed simply stops applying.
QString PdfStyleSheet() {
    return QStringLiteral(R"(
body { font-family: 'Liberation Sans'; font-size: 10pt; color: #1d232b; }
p { margin-top: 0px; margin-bottom: 7px; line-height: 125%; }
h1 { font-size: 21pt; font-weight: bold; color: #1f3a5f; margin-top: 0px; margin-bottom: 14px; }
h2 { font-size: 14pt; font-weight: bold; color: #1f3a5f; margin-top: 16px; margin-bottom: 6px; }
h3 { font-size: 11pt; font-weight: bold; color: #2d5a8a; margin-top: 12px; margin-bottom: 4px; }
ul, ol { margin-top: 0px; margin-bottom: 7px; }
li { margin-bottom: 3px; line-height: 125%; }
code { font-family: 'Liberation Mono'; font-size: 9pt; color: #263a52; }
pre { font-family: 'Liberation Mono'; font-size: 8.5pt; background-color: #f1f4f8; margin-top: 2px; margin-bottom: 9px; margin-left: 12px; }
a { color: #1f5fa8; text-decoration: none; }
table.grid, table.controls { border-collapse: collapse; border-style: solid; border-color: #b8c5d3; border-width: 1px; margin-top: 2px; margin-bottom: 10px; }
table.grid th, table.controls th { background-color: #e3ebf4; color: #1f3a5f; font-weight: bold; font-size: 9pt; border-style: solid; border-color: #b8c5d3; border-width: 1px; }
table.grid td, table.controls td { font-size: 9pt; border-style: solid; border-color: #b8c5d3; border-width: 1px; vertical-align: top; }
td.group { background-color: #f3f6fa; font-weight: bold; color: #2d5a8a; }
span.kind { color: #5d6b7a; font-size: 8pt; }
span.keys { color: #5d6b7a; font-size: 8pt; }
table.note { background-color: #eef5ec; margin-top: 2px; margin-bottom: 10px; }
td { vertical-align: top; }
table.gallery { margin-top: 4px; margin-bottom: 8px; }
table.gallery th { color: #1f3a5f; font-weight: bold; }
p.caption { font-size: 8.5pt; color: #4a5663; margin-bottom: 12px; }
p.barcode { margin-top: 8px; margin-bottom: 2px; }
p.window { color: #4a5663; }
p.toctitle { font-size: 21pt; font-weight: bold; color: #1f3a5f; margin-bottom: 14px; }
td.toc1 { font-weight: bold; font-size: 10.5pt; padding-top: 7px; color: #1f3a5f; }
td.toc2 { font-size: 9.5pt; padding-left: 18px; }
)");
}

// Wraps a finished body in a whole page with the style sheet inside it, so the page needs no
// separate CSS file. The folder is the page's own place below the site's root and decides how the
// links in the top bar are written. The body must be markup already; only the title is escaped
// here.
QString XhtmlPage(const QString& title, const QString& folder, const QString& body) {
    const auto to = [&](const char* path) { return RelativeTo(folder, QString::fromLatin1(path)); };
    static const QString css = QStringLiteral(R"(
body { margin: 0; font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 15px;
       line-height: 1.5; color: #1d232b; background: #ffffff; }
.top { background: #1f3a5f; color: #ffffff; padding: 10px 24px; }
.top img { vertical-align: middle; margin-right: 10px; }
.top .name { font-size: 20px; font-weight: bold; vertical-align: middle; }
.top .nav { float: right; margin-top: 12px; }
.top .nav a { color: #ffffff; margin-left: 18px; text-decoration: none; }
.top .nav a:hover { text-decoration: underline; }
.page { max-width: 60em; margin: 0 auto; padding: 8px 24px 40px 24px; }
h1 { color: #1f3a5f; font-size: 1.7em; border-bottom: 2px solid #d4dde8; padding-bottom: 4px; margin-top: 1.8em; }
h2 { color: #1f3a5f; font-size: 1.3em; margin-top: 1.5em; }
h3 { color: #2d5a8a; font-size: 1.1em; }
a { color: #1f5fa8; }
code { font-family: "Liberation Mono", Consolas, monospace; font-size: 0.92em; color: #263a52;
       background: #f1f4f8; padding: 0 3px; border-radius: 3px; }
pre { font-family: "Liberation Mono", Consolas, monospace; font-size: 0.9em; background: #f1f4f8;
      padding: 10px 14px; border-radius: 4px; overflow-x: auto; }
table { border-collapse: collapse; margin: 6px 0 14px 0; }
th, td { border: 1px solid #c4cfdb; padding: 5px 8px; text-align: left; vertical-align: top; }
th { background: #e3ebf4; color: #1f3a5f; }
td.group { background: #f3f6fa; color: #2d5a8a; font-weight: bold; }
table.controls { width: 100%; }
table.gallery td, table.gallery th { border: none; text-align: center; }
tr:target { background: #fff6d6; }
.kind, .keys { color: #5d6b7a; font-size: 0.85em; }
.note { background: #eef5ec; border-left: 4px solid #7fae73; padding: 2px 14px; margin: 10px 0; }
.barcode { text-align: center; margin: 16px 0 4px 0; }
.caption { text-align: center; font-size: 0.88em; color: #4a5663; margin-top: 2px; }
.window { color: #4a5663; }
.toc ul { padding-left: 1.4em; }
.toc > ul > li { font-weight: bold; margin-top: 4px; }
.toc li li { font-weight: normal; }
.foot { border-top: 1px solid #d4dde8; color: #5d6b7a; font-size: 0.85em; padding: 10px 24px; text-align: center; }
)");
    // Each address passes through to(), so for a page in "help" the first link is "index.html" and
    // the PDF is "../EANs.pdf".
    const QString top =
        QStringLiteral(
            "<div class=\"top\"><span class=\"nav\"><a href=\"%1\">Help</a><a href=\"%2\">"
            "Windows and controls</a><a href=\"%3\">Manual (PDF)</a></span>"
            "<img src=\"%4\" width=\"40\" height=\"40\" alt=\"\" /><span class=\"name\">"
            "Quorvel 7.0</span></div>\n")
            .arg(to("help/index.html"), to("tolmhlp/tolm.htm"), to("EANs.pdf"),
                 to("help/quorvel.svg"));
    const QString foot =
        QStringLiteral(
            "<div class=\"foot\">Quorvel %1 by Veltrin Fonts, Inc. · <a href=\"%2\">%3</a></div>\n")
            .arg(ProgramVersion(), QStringLiteral("https://www.veltrin.example/quorvel.htm"),
                 QStringLiteral("www.veltrin.example/quorvel.htm"));
    // Filled in by a single arg() call, since the style sheet and the body contain percent signs
    // of their own that must not be read as markers.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\" "
               "xml:lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n<meta name=\"viewport\" "
               "content=\"width=device-width, initial-scale=1\" />\n<title>%1</title>\n"
               "<style>%2</style>\n</head>\n<body>\n%3<div "
               "class=\"page\">\n%4</div>\n%5</body>\n</html>\n")
        .arg(EscapeHtml(title), css, top, body, foot);
}

}  // namespace quorvel::docs
