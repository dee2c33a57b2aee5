#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include "docs/generator/BarCodes.h"
#include "docs/generator/Controls.h"
#include "docs/generator/Forms.h"
#include "docs/generator/Markdown.h"

// Turns the documentation sources into HTML: Qt's rich text for the PDF manual, or XHTML pages
// that any browser shows and an XML parser accepts.
namespace quorvel::docs {

struct Sources {
    QList<Block> manual;  // with @windows already expanded
    QString manualName;   // for messages
    QList<WindowDoc> windows;
    QStringList controlsPreamble;
    QList<Form> forms;
};

// Reads and checks the three sources. Throws SourceError or std::runtime_error.
Sources ReadSources(const QString& manualPath, const QString& controlsPath,
                    const QString& formsFolder);

enum class Flavour { QtRichText, Xhtml };

// Which page the HTML is for: links are written relative to its folder below the documents
// folder ("help", "tolmhlp"); the PDF has no folder and shows link texts only.
struct Page {
    Flavour flavour = Flavour::Xhtml;
    QString folder;
    bool holdsManual = false;  // "#anchor" links of the manual point into this page
};

// Where the PDF's tables are cut so that no row is split across two pages: for a table (by its
// number in the manual), the body rows before which a new page begins. Row 0 moves the whole
// table to the next page.
using TableBreaks = QHash<int, QList<int>>;

// One <table> of the PDF's HTML: the manual's table it belongs to (-1 for one that is never
// cut) and the first of that table's body rows it holds.
struct TablePiece {
    int table = -1;
    int firstBodyRow = 0;
    int tableRows = 0;  // body rows of the whole table
};

struct OutlineEntry {
    int level = 1;
    QString text;  // without markup
    QString id;
};

// The headings of the manual, in order.
QList<OutlineEntry> Outline(const Sources& sources);

class HtmlBuilder {
public:
    HtmlBuilder(const Sources& sources, Page page);

    // The manual. pageNumbers (heading id -> page) fill the contents list of the PDF; breaks
    // cut its tables.
    QString manual(const QHash<QString, int>& pageNumbers = {}, const TableBreaks& breaks = {});

    // The PDF's <table>s in the order written.
    const QList<TablePiece>& tablePieces() const { return pieces_; }

    // Every window with every control, under a title, an introduction and an index.
    QString windowsPage();

    // Bar-code pictures the XHTML refers to, by path below the page's folder.
    const QMap<QString, QImage>& pictures() const { return pictures_; }

private:
    static bool leadsIn(const Block& b);
    QString renderManual(QList<int>* firstTable);
    QString block(const Block& b);
    QString heading(const Block& b);
    QString list(const Block& b);
    QString table(const QList<QStringList>& rows, const QString& cssClass = QStringLiteral("grid"));
    QString tableHtml(const QString& headRow, const QStringList& bodyRows, const QString& cssClass,
                      int cellPadding);
    QString code(const Block& b);
    QString note(const Block& b);
    QString directive(const Block& b);
    QString symbol(const BarCodeExample& e, const QString& alt);
    QString barCode(const QStringList& args);
    QString gallery(const QStringList& args);
    QString contents();
    QString contentsList() const;
    QString contentsTable();
    QString window(const WindowDoc& w, int headingLevel);
    QString controlRow(const QString& rootName, const Form* form, const ControlDoc& c);
    QString inl(const QString& text);

    std::optional<QString> href(const QString& target) const;
    std::optional<QString> controlLink(const QString& code) const;
    QString placeholder(const QString& key) const;
    QString pictureFor(const BarCodeExample& e);

    const Sources& sources_;
    Page page_;
    InlineLinks links_;
    const Form* currentForm_ = nullptr;  // while a window's controls are written
    QHash<QString, int> pageNumbers_;
    TableBreaks breaks_;
    QSet<int> movedTables_;  // tables moved whole, with the blocks that lead into them
    QSet<int> breakBlocks_;  // manual blocks that start a page
    bool pageBreakHere_ = false;
    int tables_ = 0;
    QList<TablePiece> pieces_;
    QMap<QString, QImage> pictures_;
};

// The program's version as the documents show it: "7.0".
QString ProgramVersion();

// The Qt rich-text style sheet the PDF's HTML is written for.
QString PdfStyleSheet();

// A whole XHTML page around a body.
QString XhtmlPage(const QString& title, const QString& folder, const QString& body);

}  // namespace quorvel::docs
