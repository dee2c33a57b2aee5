#pragma once

#include <QPoint>
#include <QString>

class QPainter;

// The printed sample page: the maker's details, a notice on number assignment, a description of
// the bar code, and the bar code itself at six sizes, laid out on a grid of text lines.
namespace quorvel {

// What the page draws on: a printer's canvas in the program, a recorder in tests.
class PageSurface {
public:
    virtual ~PageSurface() = default;
    virtual void setFont(const QString& family, int points) = 0;
    // Places the text by the top-left corner of its text cell, in device dots.
    virtual void drawText(QPoint topLeft, const QString& text) = 0;
};

struct SamplePageContent {
    QString fontName;    // the typeface of the bar code rows and the "Font name:" line
    QString dataDigits;  // of the last Make
    QString barString;   // of the last Make, printed as plain characters
    QString barText;     // what the sample rows show, as it stands in the output box
    QString kindName;    // "EAN 8", "EAN 13" or "Bookland"
};

// The page's grid for a printer of the given resolutions (dots per inch): the line pitch is
// 1.2 times the height of 12-point type, the column unit a tenth of an inch.
struct PageGrid {
    int linePitch;   // L
    int columnUnit;  // U

    static PageGrid forPrinter(int dpiX, int dpiY);
};

void DrawSamplePage(PageSurface& surface, const SamplePageContent& content, const PageGrid& grid);

// A surface over a painter that is already active on a device of dpiY dots per inch vertically.
class PainterSurface final : public PageSurface {
public:
    PainterSurface(QPainter& painter, int dpiY) : painter_(painter), dpiY_(dpiY) {}
    void setFont(const QString& family, int points) override;
    void drawText(QPoint topLeft, const QString& text) override;

private:
    QPainter& painter_;
    int dpiY_;
};

}  // namespace quorvel
