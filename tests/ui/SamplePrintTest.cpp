// The Sample button of the real main window, printed through Qt's PDF output at 600 dpi as the
// print dialog would choose it; the page read back with poppler as text with positions, and as
// a picture scanned at every sample size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "tests/support/PlatformFakes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Scan.h"
#include "ui/MainWindow.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

constexpr double kDotsToPoints = 72.0 / 600;

struct Word {
    double x, y;  // top-left in points
};

// Every position of each word on the page, as pdftotext sees it.
std::multimap<QString, Word> WordsOf(const QString& pdf) {
    QProcess run;
    run.start("pdftotext", {"-bbox", pdf, "-"});
    run.waitForFinished(60000);
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    std::multimap<QString, Word> words;
    for (const auto& m : word.globalMatch(html)) {
        words.emplace(m.captured(3), Word{m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

QImage RasterOf(const QString& pdf, const QString& prefix) {
    QProcess run;
    run.start("pdftoppm", {"-r", "600", "-gray", "-singlefile", pdf, prefix});
    run.waitForFinished(120000);
    // A whole page at 600 dpi is larger than Qt reads by default.
    QImageReader::setAllocationLimit(0);
    return QImageReader(prefix + ".pgm").read();
}

class SamplePrintTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeBeeper> beeper;
    fakes::Installed<fakes::FakePrintDialog> printDialog;
    MainWindow form;

    void SetUp() override { form.show(); }
    template <class T>
    T* get(const char* name) {
        return form.findChild<T*>(QLatin1String(name));
    }
    void make(const char* kind, const char* digits) {
        get<QAbstractButton>(kind)->click();
        get<QLineEdit>("BarTextInput")->setText(QString::fromLatin1(digits));
        get<QAbstractButton>("MakeButtonClick")->click();
        ASSERT_TRUE(form.madeFlag()) << digits;
    }
    void printTo(const QString& pdf) {
        printDialog.pdfFile = pdf;
        get<QAbstractButton>("PrintButtonClick")->click();
    }
};

TEST_F(SamplePrintTest, BeforeAMakeThePreviewSaysSoAndNoDialogOpens) {
    printTo(dir.filePath("never.pdf"));
    EXPECT_EQ(get<QTextEdit>("BarCodeOut")->toPlainText(),
              "Must click \"Make a bar code\" before printing");
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(printDialog.runs, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("never.pdf")));
}

TEST_F(SamplePrintTest, CancelPrintsNothing) {
    make("EAN8button", "1234567");
    printTo({});
    EXPECT_EQ(printDialog.runs, 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form.focusWidget(), get<QWidget>("BarTextInput"));
}

TEST_F(SamplePrintTest, AFileThatCannotBeWrittenIsReportedWithTheSystemsReason) {
    make("EAN8button", "1234567");
    const QString pdf = dir.filePath("no-such-folder/page.pdf");
    printTo(pdf);
    EXPECT_EQ(boxes.texts(),
              QStringList{"Cannot create file \"" + pdf + "\". No such file or directory"});
}

// Each text where the page's grid puts it, in points: the printable area starts at the page's
// corner here, and a word's box starts a little inside its text cell.
TEST_F(SamplePrintTest, TextsStandAtTheirLinesAndColumns) {
    make("Booklandbutton", "9780306406157");
    const QString pdf = dir.filePath("page.pdf");
    printTo(pdf);
    ASSERT_TRUE(boxes.shown.empty()) << boxes.texts().join('\n').toStdString();
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(60000);
    EXPECT_TRUE(info.readAllStandardOutput().contains("Title:           \n"))
        << "the print job has an empty title";
    const auto words = WordsOf(pdf);
    struct Row {
        const char* word;
        int x, y;  // dots at 600 dpi
    };
    for (const Row& row :
         {Row{"Veltrin", 300, 240}, Row{"2170", 300, 480}, Row{"Phone:", 300, 600},
          Row{"purchase", 300, 1080}, Row{"macros", 300, 1920}, Row{"Font", 300, 2160},
          Row{"978030640615", 1020, 2280}, Row{"*HYQDQG|406157]", 1020, 2400},
          Row{"Bookland", 1020, 2520}, Row{"20", 300, 2760}, Row{"40", 300, 5040}}) {
        const auto [from, to] = words.equal_range(QString::fromLatin1(row.word));
        const bool placed = std::any_of(from, to, [&row](const auto& found) {
            return std::abs(found.second.x - row.x * kDotsToPoints) < 1.5 &&
                   std::abs(found.second.y - row.y * kDotsToPoints) < 2.5;
        });
        EXPECT_TRUE(placed) << row.word << " at " << row.x << ", " << row.y;
    }
}

struct KindRow {
    const char* button;
    const char* digits;
    const char* number;
    const char* addOn;
};

// Every sample size scans as the made number, its add-on included.
TEST_F(SamplePrintTest, AllSixSizesScanForEachKind) {
    const std::array<int, 6> lines{23, 26, 29, 33, 37, 42};
    for (const KindRow& k :
         {KindRow{"EAN8button", "1234567", "12345670", ""},
          KindRow{"EAN13button", "590123412345", "5901234123457", ""},
          KindRow{"Booklandbutton", "9780306406157", "9780306406157", "90000"}}) {
        SCOPED_TRACE(k.digits);
        make(k.button, k.digits);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(k.digits));
        printTo(pdf);
        const QImage page = RasterOf(pdf, dir.filePath(k.digits));
        ASSERT_FALSE(page.isNull());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int top = lines[i] * 120;
            const int bottom = i + 1 < lines.size() ? lines[i + 1] * 120 : top + 600;
            const QImage row = page.copy(800, top, page.width() - 800, bottom - top);
            const auto scan = testing::Scan(row);
            EXPECT_EQ(scan.number(), k.number) << 20 + 4 * i << " points";
            EXPECT_EQ(scan.addOn(), k.addOn) << 20 + 4 * i << " points";
        }
    }
}

}  // namespace
}  // namespace quorvel
