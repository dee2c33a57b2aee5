#include "docs/generator/PdfManual.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

#include "docs/generator/BarCodes.h"

namespace quorvel::docs {

namespace {

constexpr int kDeviceDpi = 1200;
constexpr double kPageWidthIn = 8.5;  // US Letter, like the label sheets
constexpr double kPageHeightIn = 11.0;
constexpr double kSideMarginIn = 0.9;
constexpr double kTopMarginIn = 0.95;
constexpr double kBottomMarginIn = 0.9;
constexpr double kHeaderLineIn = 0.62;  // the running head's rule, from the top edge
constexpr double kFooterLineIn = 0.62;  // the page number's rule, from the bottom edge
// A heading or a bar code closer than this to the foot of a page moves to the next page.
constexpr double kKeepWithNextIn = 0.9;
// Qt lets a table's last lines on a page run into its bottom border and padding, where they get
// lost; a row that ends this close to the foot of the page counts as split.
constexpr double kTableFootRoomIn = 0.15;
// A table of this many body rows or fewer is never cut: it moves to the next page whole.
constexpr int kShortTable = 8;
// Each pass cuts one table or settles the page numbers of the contents.
constexpr int kLayoutPasses = 100;

const QColor kInk(0x1d, 0x23, 0x2b);
const QColor kBlue(0x1f, 0x3a, 0x5f);
const QColor kGrey(0x5d, 0x6b, 0x7a);
const QColor kRule(0xc4, 0xcf, 0xdb);

// The document is laid out at the screen's resolution, as QTextDocument measures without a
// device, and drawn scaled onto the PDF.
struct Geometry {
    double layoutDpi = 96;
    QSizeF page() const { return {kPageWidthIn * layoutDpi, kPageHeightIn * layoutDpi}; }
    double px(double inches) const { return inches * layoutDpi; }
};

struct Laid {
    std::unique_ptr<QTextDocument> doc;
    QList<TablePiece> pieces;
    QHash<QString, int> pages;  // heading id -> printed page number
    QList<QString> chapterOf;   // the chapter title in force on each page of the document
};

class ManualLayout {
public:
    ManualLayout(const Sources& sources, Geometry g) : sources_(sources), g_(g) {}

    Laid run() {
        QHash<QString, int> numbers;
        TableBreaks breaks;
        for (int pass = 0; pass < kLayoutPasses; ++pass) {
            Laid laid = layOut(numbers, breaks);
            if (const auto cut = firstSplitRow(*laid.doc, laid.pieces, breaks)) {
                breaks[cut->table].append(cut->row);
                std::sort(breaks[cut->table].begin(), breaks[cut->table].end());
                continue;
            }
            findPages(*laid.doc, laid);
            if (laid.pages == numbers) {
                return laid;
            }
            numbers = laid.pages;
        }
        throw std::runtime_error("the manual's pages do not settle");
    }

private:
    struct Cut {
        int table;
        int row;
    };

    Laid layOut(const QHash<QString, int>& numbers, const TableBreaks& breaks) {
        Laid laid;
        laid.doc = std::make_unique<QTextDocument>();
        QTextDocument& doc = *laid.doc;
        doc.setUseDesignMetrics(true);
        doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        doc.setDefaultStyleSheet(PdfStyleSheet());
        HtmlBuilder builder(sources_, Page{Flavour::QtRichText, {}, false});
        doc.setHtml(
            QStringLiteral("<html><body>%1</body></html>").arg(builder.manual(numbers, breaks)));
        laid.pieces = builder.tablePieces();
        doc.setPageSize(g_.page());
        QTextFrameFormat root = doc.rootFrame()->frameFormat();
        root.setLeftMargin(g_.px(kSideMarginIn));
        root.setRightMargin(g_.px(kSideMarginIn));
        root.setTopMargin(g_.px(kTopMarginIn));
        root.setBottomMargin(g_.px(kBottomMarginIn));
        doc.rootFrame()->setFrameFormat(root);
        keepWithNext(doc);
        return laid;
    }

    int page(double y) const { return int(std::floor(y / g_.page().height())); }

    // The first table row whose text runs from one page onto the next, as the place to cut its
    // table: at that row, or before the whole table when it is short or only a row or two
    // would stay behind.
    std::optional<Cut> firstSplitRow(const QTextDocument& doc, const QList<TablePiece>& pieces,
                                     const TableBreaks& breaks) const {
        QList<QTextTable*> tables;
        for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(frame)) {
                tables << table;
            }
        }
        if (tables.size() != pieces.size()) {
            throw std::runtime_error("the laid-out tables and the written ones differ");
        }
        for (qsizetype i = 0; i < tables.size(); ++i) {
            if (pieces[i].table < 0) {
                continue;
            }
            const QTextTable& t = *tables[i];
            const int header = t.format().headerRowCount();
            for (int r = header; r < t.rows(); ++r) {
                if (!rowIsSplit(doc, t, r)) {
                    continue;
                }
                const int inPiece = r - header;
                const bool nearTop = pieces[i].firstBodyRow == 0 &&
                                     (inPiece <= 1 || pieces[i].tableRows <= kShortTable);
                const int row = nearTop ? 0 : pieces[i].firstBodyRow + inPiece;
                // A row taller than a page stays split.
                if (!breaks.value(pieces[i].table).contains(row)) {
                    return Cut{pieces[i].table, row};
                }
            }
        }
        return std::nullopt;
    }

    bool rowIsSplit(const QTextDocument& doc, const QTextTable& t, int r) const {
        double top = std::numeric_limits<double>::max();
        double bottom = std::numeric_limits<double>::lowest();
        for (int c = 0; c < t.columns(); ++c) {
            const QTextTableCell cell = t.cellAt(r, c);
            if (cell.row() != r || cell.column() != c) {
                continue;
            }
            const auto* layout = doc.documentLayout();
            top =
                std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
            bottom = std::max(
                bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
        if (top >= bottom) {
            return false;
        }
        const double footOfPage = (page(top) + 1) * g_.page().height() - g_.px(kBottomMarginIn);
        return page(top) != page(bottom - 0.5) || bottom > footOfPage - g_.px(kTableFootRoomIn);
    }

    // Headings, bar codes (whose caption follows) and the paragraphs that introduce what comes
    // next stay with what comes after them. Only
    // blocks of the page's main flow count: a table cell cannot move to the next page alone.
    static bool keepsWithNext(const QTextDocument& doc, const QTextBlock& block) {
        if (QTextCursor(block).currentFrame() != doc.rootFrame()) {
            return false;
        }
        if (block.blockFormat().headingLevel() > 0 || block.text().endsWith(QLatin1Char(':'))) {
            return true;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList families = it.fragment().charFormat().fontFamilies().toStringList();
            if (!families.isEmpty() && families.first().startsWith(QLatin1String("Sample EAN"))) {
                return true;
            }
        }
        return false;
    }

    // Qt breaks pages anywhere; a heading or a bar code at the foot of a page, or one whose
    // follower went over, goes over too, together with the headings right above it.
    void keepWithNext(QTextDocument& doc) const {
        while (const auto stranded = firstStranded(doc)) {
            QTextBlockFormat f = stranded->blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(*stranded).setBlockFormat(f);
            // Qt lays a changed document out again lazily and, without this, incompletely.
            doc.markContentsDirty(0, doc.characterCount());
        }
    }

    static bool breaksBefore(const QTextBlock& b) {
        return b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    }

    std::optional<QTextBlock> firstStranded(const QTextDocument& doc) const {
        const auto* layout = doc.documentLayout();
        const double limit = g_.px(kBottomMarginIn) + g_.px(kKeepWithNextIn);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (!keepsWithNext(doc, b) || breaksBefore(b)) {
                continue;
            }
            const QRectF r = layout->blockBoundingRect(b);
            const bool nearFoot = r.bottom() > (page(r.top()) + 1) * g_.page().height() - limit;
            const QTextBlock next = b.next();
            const bool leftBehind =
                next.isValid() && page(layout->blockBoundingRect(next).top()) > page(r.top());
            if (!nearFoot && !leftBehind) {
                continue;
            }
            QTextBlock first = b;
            for (QTextBlock p = b.previous();
                 p.isValid() && keepsWithNext(doc, p) && !breaksBefore(p) &&
                 page(layout->blockBoundingRect(p).top()) == page(r.top());
                 p = p.previous()) {
                first = p;
            }
            return first;
        }
        return std::nullopt;
    }

    void findPages(const QTextDocument& doc, Laid& laid) const {
        const QList<OutlineEntry> outline = Outline(sources_);
        qsizetype next = 0;
        laid.chapterOf = QList<QString>(doc.pageCount(), QStringLiteral("Contents"));
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() == 0 || next >= outline.size()) {
                continue;
            }
            const OutlineEntry& o = outline[next++];
            const int at = page(doc.documentLayout()->blockBoundingRect(b).top());
            laid.pages.insert(o.id, at + 2);  // the title page is page 1
            if (o.level == 1) {
                for (qsizetype p = at; p < laid.chapterOf.size(); ++p) {
                    laid.chapterOf[p] = o.text;
                }
            }
        }
        if (next != outline.size()) {
            throw std::runtime_error("the manual's headings and the laid-out document differ");
        }
    }

    const Sources& sources_;
    Geometry g_;
};

// Painting on the PDF in its own 1200 dpi units.
double Dots(double inches) {
    return inches * kDeviceDpi;
}

QFont UiFont(double points, bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void DrawTitlePage(QPainter& p, const Sources& sources, const QString& iconPath) {
    const double w = Dots(kPageWidthIn);
    p.fillRect(QRectF(0, 0, w, Dots(3.1)), kBlue);
    QSvgRenderer icon(iconPath);
    if (!icon.isValid()) {
        throw std::runtime_error("cannot draw the icon " + iconPath.toStdString());
    }
    icon.render(&p, QRectF(Dots(0.9), Dots(0.95), Dots(1.2), Dots(1.2)));
    p.setPen(Qt::white);
    p.setFont(UiFont(40, true));
    p.drawText(QPointF(Dots(2.4), Dots(1.62)), QStringLiteral("Quorvel"));
    p.setFont(UiFont(16));
    p.drawText(QPointF(Dots(2.43), Dots(2.05)),
               QStringLiteral("Version %1 · User Manual").arg(ProgramVersion()));

    p.setPen(kInk);
    p.setFont(UiFont(17));
    p.drawText(
        QRectF(Dots(0.9), Dots(3.7), w - Dots(1.8), Dots(1.0)), Qt::AlignLeft | Qt::TextWordWrap,
        QStringLiteral("EAN-8, EAN-13 and Bookland bar codes\nwith the ten Sample EAN typefaces"));

    const BarCodeExample e =
        MakeExample({QStringLiteral("bookland"), QStringLiteral("978-0-306-40615-7"),
                     QStringLiteral("price=90000"), QStringLiteral("size=40")});
    QFont bars = BarFont(e.family);
    bars.setPointSize(e.pointSize);
    p.setFont(bars);
    const QFontMetricsF m(bars, p.device());
    p.drawText(QPointF((w - m.horizontalAdvance(e.barString)) / 2, Dots(5.4) + m.ascent()),
               e.barString);
    p.setPen(kGrey);
    p.setFont(UiFont(9));
    p.drawText(
        QRectF(0, Dots(5.45) + m.height(), w, Dots(0.3)), Qt::AlignHCenter,
        QStringLiteral("ISBN 978-0-306-40615-7 with the price add-on 90000, in “%1” at %2 points")
            .arg(e.family)
            .arg(e.pointSize));

    const Form* about = FindForm(sources.forms, QStringLiteral("TForm2"));
    const auto caption = [&](const char* name) {
        const FormControl* c = about ? about->control(QString::fromLatin1(name)) : nullptr;
        return c ? ShownCaption(c->caption) : QString();
    };
    p.setPen(QPen(kRule, Dots(0.01)));
    p.drawLine(QPointF(Dots(0.9), Dots(9.15)), QPointF(w - Dots(0.9), Dots(9.15)));
    p.setPen(kBlue);
    p.setFont(UiFont(12, true));
    p.drawText(QPointF(Dots(0.9), Dots(9.5)), caption("StaticText1"));
    p.setPen(kInk);
    p.setFont(UiFont(9.5));
    p.drawText(
        QRectF(Dots(0.9), Dots(9.6), Dots(4), Dots(0.8)), Qt::AlignLeft,
        QStringList{caption("StaticText2"), caption("StaticText3"), caption("StaticText4")}.join(
            u'\n'));
    p.drawText(QRectF(w - Dots(4.9), Dots(9.6), Dots(4), Dots(0.8)), Qt::AlignRight,
               QStringLiteral("https://www.veltrin.example/quorvel.htm"));
}

void DrawRunningHead(QPainter& p, const QString& chapter, int pageNumber) {
    const double w = Dots(kPageWidthIn);
    const double left = Dots(kSideMarginIn);
    const double right = w - Dots(kSideMarginIn);
    p.setPen(QPen(kRule, Dots(0.008)));
    p.drawLine(QPointF(left, Dots(kHeaderLineIn)), QPointF(right, Dots(kHeaderLineIn)));
    const double foot = Dots(kPageHeightIn - kFooterLineIn);
    p.drawLine(QPointF(left, foot), QPointF(right, foot));
    p.setPen(kGrey);
    p.setFont(UiFont(8));
    const QRectF head(left, Dots(kHeaderLineIn - 0.25), right - left, Dots(0.22));
    p.drawText(head, Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Quorvel %1 User Manual").arg(ProgramVersion()));
    p.drawText(head, Qt::AlignRight | Qt::AlignBottom, chapter);
    const QRectF feet(left, foot + Dots(0.05), right - left, Dots(0.22));
    p.drawText(feet, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Veltrin Fonts, Inc."));
    p.setFont(UiFont(9, true));
    p.setPen(kBlue);
    p.drawText(feet, Qt::AlignRight | Qt::AlignTop, QString::number(pageNumber));
}

void DrawDocumentPage(QPainter& p, QTextDocument& doc, int index, const Geometry& g) {
    const double pageHeight = g.page().height();
    p.save();
    p.scale(kDeviceDpi / g.layoutDpi, kDeviceDpi / g.layoutDpi);
    p.translate(0, -index * pageHeight);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, index * pageHeight, g.page().width(), pageHeight);
    context.palette.setColor(QPalette::Text, kInk);
    p.setClipRect(context.clip);
    doc.documentLayout()->draw(&p, context);
    p.restore();
}

}  // namespace

void WritePdfManual(const Sources& sources, const QString& iconPath, const QString& path) {
    Geometry g;
    g.layoutDpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    Laid laid = ManualLayout(sources, g).run();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kDeviceDpi);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("Quorvel %1 User Manual").arg(ProgramVersion()));
        writer.setCreator(QStringLiteral("Veltrin Fonts, Inc."));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawTitlePage(painter, sources, iconPath);
        for (int i = 0; i < laid.doc->pageCount(); ++i) {
            writer.newPage();
            DrawDocumentPage(painter, *laid.doc, i, g);
            DrawRunningHead(painter, laid.chapterOf.value(i), i + 2);
        }
    }
    if (!file.commit()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace quorvel::docs
