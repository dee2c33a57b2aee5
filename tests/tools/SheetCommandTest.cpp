// quorvel-encode --sheet as a user runs it: the PDF rasterised at 300 dpi by pdftoppm, each
// label's crop read by ZXing and ZBar, the ink checked against the label rectangles, and the
// options' bad values refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <vector>

#include "core/Ean.h"
#include "tests/support/Scan.h"
#include "tests/tools/RunEncoder.h"

namespace quorvel {
namespace {

// Sheet geometry stays in millimetres from the tables through the offsets, and becomes pixels only
// in Px(), just before an image is cropped or checked. Stocks measured in inches are multiplied by
// this factor, so both families share one unit.
constexpr double kIn = 25.4;
// Pages() rasterises at this resolution and Px() converts with it. The two must agree, or the
// crops would miss their labels.
constexpr int kDpi = 300;
constexpr double kSlackMm = 0.2;

// A sheet as its maker publishes it, in millimetres.
struct Sheet {
    // Passed as it stands to --sheet, so it must be spelled the way the encoder knows the stock.
    const char* name;
    double paperWidth, paperHeight;
    int columns, rows;
    // The label's own size, then the paper's corner to the first label's corner, then the step
    // from one label to the next. The steps include any gap: vf060 is 2.625 in wide with a step of
    // 2.75 in, which leaves 0.125 in between columns, while its step down equals its height, so
    // its rows touch.
    double width, height, left, top, across, down;
};

constexpr Sheet kVf060{"vf060", 8.5 * kIn,    11 * kIn,  3,          10,     2.625 * kIn,
                       1 * kIn, 0.1875 * kIn, 0.5 * kIn, 2.75 * kIn, 1 * kIn};
// Checked the same way, 7.25 + 2 x 66 + 63.5 is 202.75 mm, which leaves 7.25 mm on the right of a
// 210 mm page.
constexpr Sheet kA4With21{"a4-21", 210, 297, 3, 7, 63.5, 38.1, 7.25, 15.15, 66, 38.1};

// Every stock, from its maker's dimensions.
const std::array<Sheet, 12> kAllSheets{{
    {"vf167", 8.5 * kIn, 11 * kIn, 4, 20, 1.75 * kIn, 0.5 * kIn, 0.28125 * kIn, 0.5 * kIn,
     2.0625 * kIn, 0.5 * kIn},
    {"vf570", 8.5 * kIn, 11 * kIn, 4, 8, 1.75 * kIn, 1.25 * kIn, 0.28125 * kIn, 0.5 * kIn,
     2.0625 * kIn, 1.25 * kIn},
    kVf060,
    {"vf161", 8.5 * kIn, 11 * kIn, 2, 10, 4 * kIn, 1 * kIn, 0.15625 * kIn, 0.5 * kIn, 4.1875 * kIn,
     1 * kIn},
    {"vf162", 8.5 * kIn, 11 * kIn, 2, 7, 4 * kIn, 4.0 / 3 * kIn, 0.15625 * kIn, 5.0 / 6 * kIn,
     4.1875 * kIn, 4.0 / 3 * kIn},
    {"vf197", 8.5 * kIn, 11 * kIn, 2, 6, 4 * kIn, 1.5 * kIn, 0.15625 * kIn, 1 * kIn, 4.1875 * kIn,
     1.5 * kIn},
    {"vf163", 8.5 * kIn, 11 * kIn, 2, 5, 4 * kIn, 2 * kIn, 0.15625 * kIn, 0.5 * kIn, 4.1875 * kIn,
     2 * kIn},
    {"vf164", 8.5 * kIn, 11 * kIn, 2, 3, 4 * kIn, 10.0 / 3 * kIn, 0.15625 * kIn, 0.5 * kIn,
     4.1875 * kIn, 10.0 / 3 * kIn},
    kA4With21,
    {"a4-24", 210, 297, 3, 8, 63.5, 33.9, 7.25, 12.9, 66, 33.9},
    {"a4-65", 210, 297, 5, 13, 38.1, 21.2, 4.75, 10.7, 40.6, 21.2},
    {"a4-14", 210, 297, 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1},
}};

// Counted from 0 in all three members, unlike --start and the encoder's messages, which count rows
// and columns from 1.
struct Label {
    int page, row, column;
};

// Rounds to the nearest pixel: 38.1 mm is 1.5 in and gives 450, 0.2 mm gives 2.
int Px(double mm) {
    return static_cast<int>(std::lround(mm / kIn * kDpi));
}

// The pixels of one label, with row and column counted from 0 and the printer's offset added in
// millimetres before rounding. The edges are rounded, not the size, so labels that touch on the
// sheet neither overlap nor leave a gap in pixels.
QRect LabelPixels(const Sheet& s, int row, int column, double dx = 0, double dy = 0) {
    const double left = s.left + column * s.across + dx, top = s.top + row * s.down + dy;
    // A QRect made from two points includes both corners, hence the - 1. The first vf060 label
    // runs from 56.25 to 843.75 pixels across and from 150 to 450 down, which gives columns 56 to
    // 843 and rows 150 to 449.
    return QRect(QPoint(Px(left), Px(top)), QPoint(Px(left + s.width) - 1, Px(top + s.height) - 1));
}

// The first page size pdfinfo reports, in points of 1/72 in: 8.5 x 11 in reads "612 x 792".
std::string PageSize(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(60'000);
    const auto match = QRegularExpression("Page size:\\s+([\\d.]+ x [\\d.]+) pts")
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    // Without a match the capture is empty, so a missing tool or an unreadable PDF shows up as a
    // failed comparison in the caller.
    return match.captured(1).toStdString();
}

// Rasterises the PDF to one grey image per page, in page order. The images are written beside the
// prefix and stay there, and the search below takes everything that matches it. A caller that
// reuses a prefix must clear the directory, or be sure that the new run overwrites every old page.
std::vector<QImage> Pages(const QString& pdf, const QString& prefix) {
    QProcess ppm;
    ppm.start(PDFTOPPM, {"-r", QString::number(kDpi), "-gray", pdf, prefix});
    ppm.waitForFinished(300'000);
    std::vector<QImage> pages;
    QDir dir = QFileInfo(prefix).dir();
    // pdftoppm pads page numbers to equal length within a run, so sorting by name is sorting by
    // page.
    const QStringList files =
        dir.entryList({QFileInfo(prefix).fileName() + "-*.pgm"}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // One byte per pixel lets the ink checks index a scan line directly by x.
        pages.push_back(QImage(dir.filePath(file)).convertToFormat(QImage::Format_Grayscale8));
    }
    return pages;
}

// Reads one crop with zbarimg and returns its result lines sorted and joined by blanks. The crop
// goes through a file, whose suffix picks the image format.
std::string Zbar(const QImage& crop, const QString& file) {
    crop.save(file);
    QProcess zbar;
    // The two-digit and five-digit add-ons are off in ZBar unless enabled, and without them the
    // price and issue codes would be missing from the result. -q drops the summary, leaving a line
    // for each symbol.
    zbar.start(ZBARIMG, {"-q", "-Sean2.enable", "-Sean5.enable", file});
    zbar.waitForFinished(60'000);
    QStringList lines =
        QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // A main code and its add-on are separate lines whose order is the decoder's affair. Sorted,
    // EAN-13 comes before EAN-2 and EAN-5, the order ZbarLines() builds.
    lines.sort();
    return lines.join(' ').toStdString();
}

// What zbarimg prints for a number a scanner reads as "digits[ addon]", sorted as Zbar() sorts.
std::string ZbarLines(const std::string& scanned) {
    // "9770317847001 07" splits at the blank and becomes "EAN-13:9770317847001 EAN-2:07".
    const std::size_t blank = scanned.find(' ');
    // The length of the whole text decides: only a bare EAN-8 has 8 characters, since a number
    // with an add-on is longer. With no blank, substr() up to npos takes the whole text.
    const std::string main =
        (scanned.size() == 8 ? "EAN-8:" : "EAN-13:") + scanned.substr(0, blank);
    if (blank == std::string::npos) {
        return main;
    }
    const std::string addOn = scanned.substr(blank + 1);
    // The add-on's length is also the number in its symbol name, 2 for an issue and 5 for a price.
    return main + " EAN-" + std::to_string(addOn.size()) + ":" + addOn;
}

// Whether any pixel of the rectangle is darker than mid-grey. The bounds are inclusive, as
// LabelPixels() makes them, and the rectangle must lie within the page because the pixels are read
// without a check.
bool HasInk(const QImage& page, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = r.left(); x <= r.right(); ++x) {
            if (line[x] < 128) {
                return true;
            }
        }
    }
    return false;
}

// Every dark pixel of the page lies in one of the labels, within the slack.
void ExpectInkInsideLabels(const QImage& page, const Sheet& s, double dx, double dy) {
    // The labels are tested as a union, so ink that crosses into a touching neighbour still counts
    // as inside. Reading back each label's crop is what ties a bar code to its own label.
    std::vector<QRect> labels;
    const int slack = Px(kSlackMm);
    for (int row = 0; row < s.rows; ++row) {
        for (int column = 0; column < s.columns; ++column) {
            labels.push_back(
                LabelPixels(s, row, column, dx, dy).adjusted(-slack, -slack, slack, slack));
        }
    }
    int outside = 0;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            // The darkness test comes first, so the search through the labels runs only for the
            // few dark pixels of a page of about eight million.
            if (line[x] < 128 && std::none_of(labels.begin(), labels.end(),
                                              [&](const QRect& r) { return r.contains(x, y); })) {
                ++outside;
            }
        }
    }
    EXPECT_EQ(outside, 0) << "dark pixels outside every label of " << s.name;
}

// One kind of bar code: the arguments that select it, the lines fed on standard input, and what
// the scanner must return for each. typed and scanned run in parallel, so entry i of one belongs
// to entry i of the other and both need the same length.
struct Kind {
    std::string args;
    std::vector<std::string> typed;
    std::vector<std::string> scanned;
};

// The data digits with their check digit: EAN-13 weighs the first digit 1, EAN-8 3.
std::string WithCheck(const std::string& data) {
    // Seven digits are taken as EAN-8 data, any other length as EAN-13. For 1234567 the weighted
    // sum is 3 + 2 + 9 + 4 + 15 + 6 + 21 = 60, already a multiple of ten, so the check digit is 0.
    return data + char('0' + (data.size() == 7 ? CheckDigit(data, 3, 1) : CheckDigit(data, 1, 3)));
}

// The order matters: the test over every stock takes the first three entries by index and
// recognises Bookland by how its arguments begin. An ISBN-10 loses its own check digit and gets a
// new one: 1-56619-909-3 becomes 978156619909 and then its EAN-13 digit.
std::vector<Kind> Kinds() {
    return {
        {"ean8",
         {"1234567", "9638507", "5512345"},
         {WithCheck("1234567"), WithCheck("9638507"), WithCheck("5512345")}},
        {"ean13",
         {"400638133393", "590123412345", "012345678901"},
         {WithCheck("400638133393"), WithCheck("590123412345"), WithCheck("012345678901")}},
        {"bookland --price 51995",
         {"0-306-40615-2", "1-56619-909-3"},
         {"9780306406157 51995", WithCheck("978156619909") + " 51995"}},
        {"issn --issue 07", {"0317-8471"}, {"9770317847001 07"}},
        {"ismn", {"M-2306-7118-7"}, {"9790230671187"}},
    };
}

// One number per line, each line ended, in the order the labels are filled.
std::string Lines(const std::vector<std::string>& typed) {
    std::string input;
    for (const std::string& t : typed) {
        input += t + "\n";
    }
    return input;
}

// Each kind on two stocks, the second moved by a printer's offset: each label reads back as
// its number, in input order, with both decoders, and no ink leaves the labels.
TEST(SheetCommand, EveryKindReadsBackFromItsLabelsInOrder) {
    QTemporaryDir dir;
    struct Case {
        const Sheet* sheet;
        double dx, dy;
        std::string pageSize;
    };
    // The page sizes are the paper in points: 210 mm / 25.4 x 72 is 595.276. The second case moves
    // the print right and up, so an offset ignored or applied with the wrong sign misses the
    // crops.
    for (const Case& c :
         {Case{&kVf060, 0, 0, "612 x 792"}, Case{&kA4With21, 1.5, -1, "595.276 x 841.89"}}) {
        for (const Kind& kind : Kinds()) {
            SCOPED_TRACE(std::string(c.sheet->name) + " " + kind.args);
            const QString pdf = dir.filePath("sheet.pdf");
            // A PDF left from the round before must not be able to stand in for one this run
            // failed to write.
            QFile::remove(pdf);
            const testing::Outcome run = testing::Encode(
                kind.args + " --sheet " + c.sheet->name + " --offset " + std::to_string(c.dx) +
                    "," + std::to_string(c.dy) + " --verify --picture " + pdf.toStdString(),
                Lines(kind.typed));
            ASSERT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_EQ(PageSize(pdf), c.pageSize);
            const std::vector<QImage> pages = Pages(pdf, dir.filePath("page"));
            // Fatal, because pages[0] is read right below.
            ASSERT_EQ(pages.size(), 1u);
            for (std::size_t i = 0; i < kind.typed.size(); ++i) {
                const int label = static_cast<int>(i);
                // Labels fill a row from left to right before the next row starts, so the index
                // divides into row and column. The crop takes the same offset as the command,
                // since it has to follow the print.
                const QImage crop = pages[0].copy(LabelPixels(
                    *c.sheet, label / c.sheet->columns, label % c.sheet->columns, c.dx, c.dy));
                EXPECT_EQ(testing::Scan(crop).text, kind.scanned[i]) << "label " << i + 1;
                EXPECT_EQ(Zbar(crop, dir.filePath("crop.png")), ZbarLines(kind.scanned[i]))
                    << "label " << i + 1;
            }
            ExpectInkInsideLabels(pages[0], *c.sheet, c.dx, c.dy);
            // Clears the page images, which the next round would otherwise find under the same
            // prefix. This removes the directory itself too, so it has to be made again before
            // anything is written there.
            QDir(dir.path()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(dir.path()));
        }
    }
}

// Every stock with EAN-8, EAN-13 and Bookland with its price: each label read by ZXing, or the
// kind refused where it does not fit at 80 %.
TEST(SheetCommand, EveryStockCarriesEachKindOrRefusesIt) {
    QTemporaryDir dir;
    const std::vector<Kind> kinds = Kinds();
    for (const Sheet& sheet : kAllSheets) {
        for (const Kind& kind : {kinds[0], kinds[1], kinds[2]}) {
            SCOPED_TRACE(std::string(sheet.name) + " " + kind.args);
            const QString pdf = dir.filePath(QString(sheet.name) + ".pdf");
            QFile::remove(pdf);
            const testing::Outcome run = testing::Encode(
                kind.args + " --sheet " + sheet.name + " --picture " + pdf.toStdString(),
                Lines(kind.typed));
            const bool wide = kind.args.starts_with("bookland");
            // The limit falls between the stock widths: 38.1 and 44.45 mm are refused, and the
            // next width up is 63.5 mm. A label of 44.45 mm is wider than the bare 44.1 mm, but
            // not by enough to take the bar code.
            if (wide && (sheet.width < 60)) {  // 167 modules at 80 % are 44.1 mm
                EXPECT_EQ(run.status, 1);
                // A refusal must leave no PDF, so there are no pages to look at and the round ends
                // here.
                EXPECT_FALSE(QFile::exists(pdf));
                continue;
            }
            ASSERT_EQ(run.status, 0) << run.out << run.err;
            const std::vector<QImage> pages = Pages(
                pdf, dir.filePath(QString(sheet.name) + "-" + kind.args.substr(0, 4).c_str()));
            ASSERT_EQ(pages.size(), 1u);
            for (std::size_t i = 0; i < kind.typed.size(); ++i) {
                const int label = static_cast<int>(i);
                const QImage crop =
                    pages[0].copy(LabelPixels(sheet, label / sheet.columns, label % sheet.columns));
                EXPECT_EQ(testing::Scan(crop).text, kind.scanned[i]) << "label " << i + 1;
            }
            ExpectInkInsideLabels(pages[0], sheet, 0, 0);
        }
    }
}

// Two numbers, three copies each, from row 10, column 2 of a 3 x 10 sheet: two labels on the
// first sheet, four on the second.
TEST(SheetCommand, StartAndCopiesPlaceLabelsWhereTheTableSays) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    const testing::Outcome run = testing::Encode(
        "ean13 --sheet vf060 --start 10,2 --copies 3 --picture " + pdf.toStdString(),
        "400638133393\n590123412345\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<QImage> pages = Pages(pdf, dir.filePath("page"));
    ASSERT_EQ(pages.size(), 2u);
    const std::string first = WithCheck("400638133393"), second = WithCheck("590123412345");
    // --start 10,2 is row 9, column 1 here. Two labels are left on the first sheet, so the first
    // number's third copy opens the second sheet, and its copies are all placed before the second
    // number begins.
    const std::vector<std::pair<Label, std::string>> placed{
        {{0, 9, 1}, first},  {{0, 9, 2}, first},  {{1, 0, 0}, first},
        {{1, 0, 1}, second}, {{1, 0, 2}, second}, {{1, 1, 0}, second}};
    // Counting ink over every label of both pages catches a label printed where none belongs,
    // which scanning only the six expected places would not show.
    int inked = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (int row = 0; row < kVf060.rows; ++row) {
            for (int column = 0; column < kVf060.columns; ++column) {
                inked += HasInk(pages[p], LabelPixels(kVf060, row, column));
            }
        }
    }
    EXPECT_EQ(inked, 6) << "only the six labels of the run carry ink";
    for (const auto& [at, number] : placed) {
        const QImage crop = pages[at.page].copy(LabelPixels(kVf060, at.row, at.column));
        EXPECT_EQ(testing::Scan(crop).text, number)
            << "page " << at.page + 1 << " row " << at.row + 1 << " column " << at.column + 1;
    }
}

TEST(SheetCommand, AThousandNumbersOnThirtyLabelSheetsTakeThirtyFourPages) {
    QTemporaryDir dir;
    std::string input;
    for (int i = 0; i < 1000; ++i) {
        // The step keeps the numbers distinct and at 12 digits: the last is 400007911081. The LL
        // constant makes the sum 64 bits wide.
        input += std::to_string(400000000000LL + i * 7919) + "\n";
    }
    const QString pdf = dir.filePath("sheet.pdf");
    const testing::Outcome run =
        testing::Encode("ean13 --sheet vf060 --picture " + pdf.toStdString(), input);
    ASSERT_EQ(run.status, 0) << run.err;
    QProcess info;
    // pdfinfo gives the page count without rasterising every sheet. 1000 labels at 30 a sheet fill
    // 33 sheets and put 10 on the last.
    info.start("pdfinfo", {pdf});
    info.waitForFinished(60'000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+34\n")));
    EXPECT_NE(run.err.find("1000 labels on 34 sheets of vf060 (2.625 x 1.00 in)"),
              std::string::npos)
        << run.err;
}

// A line that fails says so as without a sheet and takes no label; a kind too wide for the
// stock is refused on every line, naming the stock that fits.
TEST(SheetCommand, FailedLinesTakeNoLabel) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    const std::string input = "400638133393\n12\n590123412345\n";
    // The run without a sheet is the reference: the sheet run must print the same lines and end
    // with the same status, here 1 because of the line "12".
    const testing::Outcome plain = testing::Encode("ean13", input);
    const testing::Outcome run =
        testing::Encode("ean13 --sheet vf060 --picture " + pdf.toStdString(), input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.status, plain.status);
    EXPECT_EQ(run.out, plain.out) << "the same lines as without a sheet";
    EXPECT_EQ(run.err.find("shortened"), std::string::npos) << "full bars fit: " << run.err;
    // The PDF is written although the status is 1, since the two good lines still get their
    // labels.
    const std::vector<QImage> pages = Pages(pdf, dir.filePath("page"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(testing::Scan(pages[0].copy(LabelPixels(kVf060, 0, 1))).text,
              WithCheck("590123412345"))
        << "the third line takes the second label";
    // The third label is blank, so the last line was placed by counting the lines that succeeded,
    // not by its own position in the input.
    EXPECT_FALSE(HasInk(pages[0], LabelPixels(kVf060, 0, 2)));

    const QString wide = dir.filePath("wide.pdf");
    const testing::Outcome refused = testing::Encode(
        "bookland --sheet vf167 --picture " + wide.toStdString(), "0-306-40615-2\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out,
              "error: the bar code does not fit a label of vf167 (1.75 x 0.50 in) at 80 % or "
              "more; the smallest stock it fits is vf060 (2.625 x 1.00 in)\n");
    EXPECT_FALSE(QFile::exists(wide)) << "no labels, no file";
}

// Neither a sheet nor a picture replaces a pipe at its name. A sheet that cannot be written
// fails every line that was to go on it, in both output forms; a line that failed on its own
// keeps its own message.
TEST(SheetCommand, ASheetThatCannotBeWrittenFailsEachOfItsLines) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("sheet.pdf");
    // Opening a pipe for writing waits for a reader, and there is none here. An encoder that
    // simply opened the name would hang instead of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::string cannot = "Cannot create file \"" + pipe.toStdString() +
                               "\". It is not a regular file (a folder, a device or a pipe); "
                               "only a regular file is replaced.";
    const std::string input = "400638133393\n12\n590123412345\n";
    // The failed line's own text is taken from a run without a sheet, so this test need not repeat
    // its wording. It is cut out between the first and second line ends, with its LF.
    const testing::Outcome alone = testing::Encode("ean13 --tsv", input);
    const std::size_t second = alone.out.find('\n') + 1;
    const std::string shortLine =
        alone.out.substr(second, alone.out.find('\n', second) + 1 - second);
    ASSERT_EQ(shortLine.rfind("error\t", 0), 0u) << alone.out;

    const testing::Outcome tsv =
        testing::Encode("ean13 --tsv --sheet vf060 --picture " + pipe.toStdString(), input);
    // Lines one and three encode well yet must be reported as errors, so a line's result is not
    // final until the sheet has been written.
    EXPECT_EQ(tsv.status, 1);
    // EAN-13 cleans nothing: its cleaned-input column is empty, as on a line that succeeds.
    EXPECT_EQ(tsv.out, "error\tthe sheet is not written: " + cannot + "\t\t\t\n" + shortLine +
                           "error\tthe sheet is not written: " + cannot + "\t\t\t\n");
    EXPECT_NE(tsv.err.find(cannot), std::string::npos) << tsv.err;

    const testing::Outcome plain =
        testing::Encode("ean13 --sheet vf060 --picture " + pipe.toStdString(), "400638133393\n");
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out, "error: the sheet is not written: " + cannot + "\n");

    const QString picturePipe = dir.filePath("code.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(picturePipe).constData(), 0600), 0);
    const testing::Outcome picture =
        testing::Encode("ean13 400638133393 --picture " + picturePipe.toStdString());
    EXPECT_EQ(picture.status, 1);
    EXPECT_NE(picture.out.find("Cannot create file \"" + picturePipe.toStdString() +
                               "\". It is not a regular file"),
              std::string::npos)
        << picture.out;

    struct stat info {};
    for (const QString& name : {pipe, picturePipe}) {
        // lstat() looks at the name itself and does not follow a link, so a link put in the pipe's
        // place would be noticed as well.
        ASSERT_EQ(lstat(QFile::encodeName(name).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << name.toStdString() << " was replaced";
    }
}

// Bars are shortened only on a label too low for any size with full bars, and standard error
// says so once. A start and offset that put a bar code off the paper fail the line, naming
// the label, and leave no file.
TEST(SheetCommand, ShortenedBarsAreToldAndLabelsOffThePaperRefused) {
    QTemporaryDir dir;
    const QString low = dir.filePath("low.pdf");
    // At 80 % a module is 0.264 mm, so full bars of 50 modules are 13.2 mm high, more than the
    // whole 12.7 mm label.
    const testing::Outcome shortened = testing::Encode(
        "ean13 --sheet vf167 --picture " + low.toStdString(), "400638133393\n590123412345\n");
    ASSERT_EQ(shortened.status, 0) << shortened.err;
    EXPECT_NE(shortened.err.find("quorvel-encode: vf167: no size from 80 to 200 % fits with full "
                                 "bars; the bars are shortened from 50 to 21 modules"),
              std::string::npos)
        << shortened.err;
    // Both lines are shortened, so finding the word at the same place from the front and from the
    // back proves one notice for the run. The check above makes sure that it is there at all.
    EXPECT_EQ(shortened.err.find("shortened"), shortened.err.rfind("shortened")) << "told once";

    const QString off = dir.filePath("off.pdf");
    // The fifth column starts at 4.75 + 4 x 40.6 = 167.15 mm, and the offset moves it to 217.15,
    // past the 210 mm paper. The label would end 45.25 mm outside; the message gives 42.9 because
    // it measures the bar code, not the label.
    const testing::Outcome refused = testing::Encode(
        "ean13 --sheet a4-65 --start 1,5 --offset 50,0 --verify --picture " + off.toStdString(),
        "590123412345\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out,
              "error: the bar code of label 1,5 of sheet 1 would lie 42.9 mm past the paper's "
              "right edge\n");
    EXPECT_FALSE(QFile::exists(off));
}

// A run larger than the disk takes (here a limit on the file's size) fails with the system's
// reason, and leaves neither a PDF under the name nor a temporary file.
TEST(SheetCommand, ARunTooLargeForTheDiskLeavesNoFile) {
    QTemporaryDir dir;
    std::string input;
    for (int i = 0; i < 3000; ++i) {
        input += std::to_string(400000000000LL + i * 7919) + "\n";
    }
    const QString pdf = dir.filePath("big.pdf");
    // The last argument is put in front of the command in the shell, so it can hold whole shell
    // commands. Going over the file limit normally kills a process with SIGXFSZ. The ignored
    // signal is inherited by the encoder, so its write fails with "File too large" instead and it
    // can report that and clean up.
    const testing::Outcome run =
        testing::Encode("ean13 --sheet vf060 --picture " + pdf.toStdString(), input, {},
                        "ulimit -f 64; trap '' XFSZ;");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Cannot create file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    // Hidden files are listed too, so a temporary file whose name starts with a dot would not go
    // unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// --copies at its boundaries: every count that fits a long is taken, and what ends a run too
// large is the disk, with its reason and no file left.
TEST(SheetCommand, CopiesTakeEveryCountThatFitsALong) {
    // One count and its outcome: status 2 for a value refused as a usage error, 1 for a run that
    // fails while writing, 0 for a sheet written.
    struct Row {
        std::string copies;
        int status;
        std::string err;          // what standard error holds
        std::string environment;  // the shell's limits for the run
    };
    const std::string usage =
        "quorvel-encode: --copies takes a whole number of labels from 1 to 9223372036854775807";
    const std::string smallDisk = "ulimit -f 64; trap '' XFSZ;";
    // 100001 labels at 30 a sheet need 3333.4 sheets, hence 3334. Only the last row needs the file
    // limit, because nothing else would end its run.
    const std::vector<Row> rows{
        {"0", 2, usage, {}},
        {"-1", 2, usage, {}},
        {"2x", 2, usage, {}},
        {"+5", 2, usage, {}},
        // One past the largest long: refused, not wrapped round.
        {"9223372036854775808", 2, usage, {}},
        // Past the limit of 100000 that was.
        {"100001", 0, "quorvel-encode: 100001 labels on 3334 sheets", {}},
        // The largest long: taken, and ended by the disk at once, not after the last label.
        {"9223372036854775807", 1, "File too large", smallDisk},
    };
    for (const Row& row : rows) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("copies.pdf");
        const testing::Outcome run =
            testing::Encode("ean13 --sheet vf060 --copies " + row.copies + " --picture " +
                                pdf.toStdString() + " 400638133393",
                            {}, {}, row.environment);
        EXPECT_EQ(run.status, row.status) << row.copies << "\n" << run.err;
        EXPECT_NE(run.err.find(row.err), std::string::npos) << row.copies << "\n" << run.err;
        // The file exists exactly when the run succeeded.
        EXPECT_EQ(QFileInfo::exists(pdf), row.status == 0) << row.copies;
        if (row.status != 0) {
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{})
                << row.copies << ": nothing is left beside the name";
        }
    }
}

// Arguments that must be refused, and how the message on standard error must begin after the
// program's name.
struct BadRow {
    std::string args;
    std::string message;
};

TEST(SheetCommand, BadValuesAreUsageErrors) {
    // The fields follow the order of the Sheet table: columns, rows, width, height, left, top,
    // across, down, then the paper. With 70 mm for both width and step the labels reach 7.25 + 2 x
    // 70 + 70 = 217.25 mm.
    const std::string custom = "custom:3,7,70,38.1,7.25,15.15,70,38.1,a4";
    // A start has two different refusals: 0,1 and 2 are not a valid ROW,COLUMN at all, while 11,1
    // and 1,4 are well formed but lie beyond this stock's 10 rows and 3 columns.
    const std::vector<BadRow> rows{
        {"--sheet vf999 --picture x.pdf", "--sheet: unknown sheet \"vf999\": give one of"},
        {"--sheet vf060", "--sheet writes a PDF: give --picture FILE.pdf"},
        {"--sheet vf060 --picture x.png", "--sheet writes a PDF: give --picture FILE.pdf"},
        {"--start 1,1 --picture x.pdf", "--start, --copies, --outline and --offset need --sheet"},
        {"--outline", "--start, --copies, --outline and --offset need --sheet"},
        {"--sheet vf060 --picture x.pdf --start 11,1",
         "--start: The first label 11,1 is not on the sheet of 10 rows and 3 columns."},
        {"--sheet vf060 --picture x.pdf --start 1,4",
         "--start: The first label 1,4 is not on the sheet of 10 rows and 3 columns."},
        {"--sheet vf060 --picture x.pdf --start 0,1",
         "--start takes the first free label as ROW,COLUMN, from 1,1"},
        {"--sheet vf060 --picture x.pdf --start 2",
         "--start takes the first free label as ROW,COLUMN, from 1,1"},
        {"--sheet vf060 --picture x.pdf --copies 0",
         "--copies takes a whole number of labels from 1 to 9223372036854775807"},
        {"--sheet vf060 --picture x.pdf --copies 2x",
         "--copies takes a whole number of labels from 1 to 9223372036854775807"},
        {"--sheet vf060 --picture x.pdf --offset 1",
         "--offset takes the printer's offset as X,Y in mm, -50 to 50"},
        {"--sheet vf060 --picture x.pdf --offset 60,0",
         "--offset takes the printer's offset as X,Y in mm, -50 to 50"},
        {"--sheet vf060 --picture x.pdf --offset 1,,2",
         "--offset takes the printer's offset as X,Y in mm, -50 to 50"},
        {"--sheet " + custom + " --picture x.pdf",
         "--sheet: the custom sheet's labels run off the paper: LEFT + (COLUMNS - 1) x ACROSS + "
         "WIDTH is 217.25 mm, more than its width of 210 mm"},
        {"--sheet custom:3,7,63.5,38.1,7.25,15.15,66,38.1,legal --picture x.pdf",
         "--sheet: the custom sheet's PAPER \"legal\" is not letter or a4"},
        {"--sheet custom:41,7,63.5,38.1,7.25,15.15,66,38.1,a4 --picture x.pdf",
         "--sheet: the custom sheet's COLUMNS \"41\" is not a whole number from 1 to 40"},
        {"--sheet vf060 --picture x.pdf --size 30", "--size is for pictures drawn in the typeface"},
        {"--sheet vf060 --picture x.pdf --magnification 100 --x-dim 0.33",
         "--magnification and --x-dim both set the size; give one of them"},
    };
    QTemporaryDir dir;
    for (const BadRow& row : rows) {
        // The rows name their pictures without a folder, so the command runs inside the temporary
        // directory. Any file written by mistake lands there, where the last check finds it.
        const testing::Outcome run = testing::Encode("ean13 " + row.args + " 400638133393", {}, {},
                                                     "cd " + dir.path().toStdString() + " &&");
        EXPECT_EQ(run.status, 2) << row.args;
        // The message has to come first on standard error; what follows it is left open.
        EXPECT_EQ(run.err.rfind("quorvel-encode: " + row.message, 0), 0u) << row.args << "\n"
                                                                          << run.err;
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a refused command writes no file";
}

// --digital-link on a sheet: each label carries its number's EAN and, right of it, the QR code
// of its own URI, both read by ZXing inside the label, the URI also --tsv's last column; with
// --dl-only the QR code alone. A label too small for both is refused, naming its size and the
// size they need, and no file is written.
TEST(SheetCommand, DigitalLinkLabelsCarryBothCodesOrRefuse) {
    QTemporaryDir dir;
    const std::vector<std::string> typed{"400638133393", "590123412345"};
    struct Case {
        const Sheet* sheet;
        double dx, dy;
        std::string options, query;
    };
    // query is what the options add after the number in the URI. The slash in the serial S/7 has
    // to appear as %2F, since a plain one would start a new path segment, and the dates follow the
    // question mark.
    const std::vector<Case> cases{
        {&kVf060, 0, 0, "", ""},
        {&kVf060, 0, 0, "--dl-batch ABC123 --dl-expiry 271231", "/10/ABC123?17=271231"},
        {&kA4With21, 1.5, -1, "", ""},
        {&kA4With21, 1.5, -1, "--dl-serial S/7 --dl-best-before 280200", "/21/S%2F7?15=280200"},
        {&kVf060, 0, 0, "--dl-only --dl-batch L1", "/10/L1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet->name) + " " + c.options);
        const bool alone = c.options.starts_with("--dl-only");
        const QString pdf = dir.filePath("sheet.pdf");
        QFile::remove(pdf);
        const testing::Outcome run = testing::Encode(
            "ean13 --tsv --sheet " + std::string(c.sheet->name) + " --offset " +
                std::to_string(c.dx) + "," + std::to_string(c.dy) + " --digital-link " + c.options +
                " --verify --picture " + pdf.toStdString(),
            Lines(typed));
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        // 0.508 mm over 12 dots is 0.0423 mm a dot, which is 600 dpi. In the 300 dpi images a QR
        // module is then exactly 6 pixels.
        EXPECT_NE(run.err.find("QR X 0.508 mm (12 dots)"), std::string::npos) << run.err;
        // The directory is not cleared between cases. Each run makes one page, so its image
        // overwrites the last one; a case with more pages would need clearing as in the first
        // test.
        const std::vector<QImage> pages = Pages(pdf, dir.filePath("page"));
        ASSERT_EQ(pages.size(), 1u);
        for (std::size_t i = 0; i < typed.size(); ++i) {
            // The 0 before the 13 digits makes the 14-digit form that the 01 key takes.
            const std::string uri = "https://id.gs1.org/01/0" + WithCheck(typed[i]) + c.query;
            // The tab before and the line end after the URI pin it to the last column.
            EXPECT_NE(run.out.find("\t" + uri + "\n"), std::string::npos) << run.out;
            const int label = static_cast<int>(i);
            const QImage crop = pages[0].copy(LabelPixels(*c.sheet, label / c.sheet->columns,
                                                          label % c.sheet->columns, c.dx, c.dy));
            // With --dl-only the label has no EAN, so this scan must return empty text while the
            // QR code is still read below.
            EXPECT_EQ(testing::Scan(crop).text, alone ? "" : WithCheck(typed[i]))
                << "label " << i + 1;
            EXPECT_EQ(testing::ScanQrCode(crop), uri) << "label " << i + 1;
        }
        ExpectInkInsideLabels(pages[0], *c.sheet, c.dx, c.dy);
    }

    const QString small = dir.filePath("small.pdf");
    const testing::Outcome refused = testing::Encode(
        "ean13 --sheet vf167 --digital-link --picture " + small.toStdString(), "400638133393\n");
    // 18.8 mm and two margins of 1.5 mm make the 21.8 mm of height, already more than the label's
    // 12.7 mm; the width of 55.3 mm is too much as well.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out,
              "error: the bar code and its QR code do not fit a label of vf167 (1.75 x 0.50 in) "
              "at 80 % or more: with the QR code 18.8 mm square they need 55.3 x 21.8 mm of the "
              "label's 44.5 x 12.7 mm, its margins of 1.5 mm included; the smallest stock they "
              "fit is vf060 (2.625 x 1.00 in)\n");
    const testing::Outcome refusedAlone = testing::Encode(
        "ean13 --sheet vf167 --digital-link --dl-only --picture " + small.toStdString(),
        "400638133393\n");
    // Alone, the QR code would fit the width, 21.8 of 44.5 mm, so here it is the height that
    // refuses it.
    EXPECT_EQ(refusedAlone.status, 1);
    EXPECT_EQ(refusedAlone.out,
              "error: the QR code does not fit a label of vf167 (1.75 x 0.50 in): 18.8 mm "
              "square, it needs 21.8 x 21.8 mm of the label's 44.5 x 12.7 mm, its margins of "
              "1.5 mm included\n");
    EXPECT_FALSE(QFile::exists(small)) << "no labels, no file";
}

}  // namespace
}  // namespace quorvel
