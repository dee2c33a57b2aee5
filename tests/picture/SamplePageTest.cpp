// The sample page's drawing, recorded: every text at its line and column in its font, for
// printers of several resolutions.
#include "picture/SamplePage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace quorvel {
namespace {

struct Drawn {
    QString family;
    int points;
    QPoint at;
    QString text;
};

class RecordingSurface final : public PageSurface {
public:
    std::vector<Drawn> drawn;
    void setFont(const QString& family, int points) override {
        family_ = family;
        points_ = points;
    }
    void drawText(QPoint topLeft, const QString& text) override {
        drawn.push_back({family_, points_, topLeft, text});
    }

private:
    QString family_;
    int points_ = 0;
};

const SamplePageContent kContent{"Sample EAN d", "978030640615 90000", "*HYQDQG|406157] /j.q.a.q.a",
                                 " typed after Make", "Bookland"};

std::vector<Drawn> Draw(int dpiX, int dpiY) {
    RecordingSurface surface;
    DrawSamplePage(surface, kContent, PageGrid::forPrinter(dpiX, dpiY));
    return surface.drawn;
}

TEST(SamplePageTest, TheGridFollowsThePrintersResolution) {
    struct Row {
        int dpiX, dpiY, linePitch, columnUnit;
    };
    // h = round(12 Ry / 72), L = floor(6h / 5), U = trunc(Rx / 10).
    for (const Row& r : {Row{600, 600, 120, 60}, Row{300, 300, 60, 30}, Row{203, 203, 40, 20},
                         Row{600, 1200, 240, 60}, Row{360, 180, 36, 36}}) {
        const PageGrid grid = PageGrid::forPrinter(r.dpiX, r.dpiY);
        EXPECT_EQ(grid.linePitch, r.linePitch) << r.dpiX << "x" << r.dpiY;
        EXPECT_EQ(grid.columnUnit, r.columnUnit) << r.dpiX << "x" << r.dpiY;
    }
}

// The whole page at 600 dpi: L = 120 dots, U = 60 dots.
TEST(SamplePageTest, EveryTextAtItsLineAndColumnInItsFont) {
    const std::vector<Drawn> expected{
        {"Arial", 24, {300, 240}, "Veltrin Fonts, Inc."},
        {"Arial", 14, {300, 480}, "2170 Orchard Row, Suite 4, Brannock, OR 97999"},
        {"Arial", 12, {300, 600}, "Phone: 541-555-0142    Fax: 541-555-0143"},
        {"Arial", 12, {300, 720}, "https://www.veltrin.example, https://shop.veltrin.example"},
        {"Arial",
         12,
         {300, 960},
         "EAN bar codes are used to identify all retail products except in the US and Canada. "
         "You must"},
        {"Arial",
         12,
         {300, 1080},
         "purchase your number assignment from www.gs1.org to use retail EAN bar codes."},
        {"Arial",
         12,
         {300, 1680},
         "This EAN bar code set includes EAN-8, EAN-13, and ISBN / Bookland bar codes. Read the"},
        {"Arial",
         12,
         {300, 1800},
         "documentation file if you want to print these bar codes yourself, without using our"},
        {"Arial", 12, {300, 1920}, "macros or Quorvel utility program."},
        {"Arial", 12, {300, 2160}, "Font name: "},
        {"Arial", 12, {1020, 2160}, "Sample EAN d"},
        {"Arial", 12, {300, 2280}, "Bar code data: "},
        {"Arial", 12, {1020, 2280}, "978030640615 90000"},
        {"Arial", 12, {300, 2400}, "Data encoding: "},
        {"Arial", 12, {1020, 2400}, "*HYQDQG|406157] /j.q.a.q.a"},
        {"Arial", 12, {300, 2520}, "Bar code type: "},
        {"Arial", 12, {1020, 2520}, "Bookland"},
        // Lines 23, 26, 29, 33, 37, 42: the gap grows after every second row.
        {"Arial", 10, {300, 2760}, "20 points:"},
        {"Sample EAN d", 20, {900, 2760}, " typed after Make"},
        {"Arial", 10, {300, 3120}, "24 points:"},
        {"Sample EAN d", 24, {900, 3120}, " typed after Make"},
        {"Arial", 10, {300, 3480}, "28 points:"},
        {"Sample EAN d", 28, {900, 3480}, " typed after Make"},
        {"Arial", 10, {300, 3960}, "32 points:"},
        {"Sample EAN d", 32, {900, 3960}, " typed after Make"},
        {"Arial", 10, {300, 4440}, "36 points:"},
        {"Sample EAN d", 36, {900, 4440}, " typed after Make"},
        {"Arial", 10, {300, 5040}, "40 points:"},
        {"Sample EAN d", 40, {900, 5040}, " typed after Make"},
    };
    const std::vector<Drawn> drawn = Draw(600, 600);
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(drawn[i].family, expected[i].family);
        EXPECT_EQ(drawn[i].points, expected[i].points);
        EXPECT_EQ(drawn[i].at, expected[i].at);
        EXPECT_EQ(drawn[i].text, expected[i].text);
    }
}

TEST(SamplePageTest, LowerResolutionsScaleTheGridNotTheFonts) {
    struct Row {
        int dpi;
        QPoint company, value, lastSample;
    };
    for (const Row& r : {Row{300, {150, 120}, {510, 1260}, {450, 2520}},
                         Row{203, {100, 80}, {340, 840}, {300, 1680}}}) {
        const std::vector<Drawn> drawn = Draw(r.dpi, r.dpi);
        EXPECT_EQ(drawn.front().at, r.company) << r.dpi;
        EXPECT_EQ(drawn[16].at, r.value) << r.dpi << ": the symbol kind's value";
        EXPECT_EQ(drawn.back().at, r.lastSample) << r.dpi;
        EXPECT_EQ(drawn.back().points, 40);
    }
}

}  // namespace
}  // namespace quorvel
