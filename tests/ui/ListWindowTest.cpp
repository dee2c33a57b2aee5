// The list window driven as a user drives it, on a real X display (Xvfb with openbox): a pasted
// column with bad rows, the pictures of the ready rows decoded by ZXing and by ZBar, the label
// sheet printed to a PDF and read back label by label, and the clipboard's three flavours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/Encoding.h"
#include "core/ListRows.h"
#include "picture/SheetCheck.h"
#include "settings/StoredChoices.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/Scan.h"
#include "ui/ExportDialog.h"
#include "ui/LabelDialog.h"
#include "ui/ListModel.h"
#include "ui/ListWindow.h"
#include "ui/MainWindow.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

// The GS1 check digit, worked out here from the standard's weights, not by the encoder.
char CheckDigit(const std::string& twelve) {
    int sum = 0;
    for (std::size_t i = 0; i < twelve.size(); ++i) {
        sum += (twelve[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return char('0' + (10 - sum % 10) % 10);
}

// Three rows the encoder refuses, each with the message the main window would show.
struct BadRow {
    int line;
    const char* input;
    std::string_view message;
};
const std::array<BadRow, 3> kBad{{
    {4, "12345", messages::kEan13Length},          // too short
    {11, "59012341234A", messages::kEan13Digits},  // a letter
    {20, "4006381333932", messages::kChecksum},    // 4006381333931 is right
}};

constexpr int kLines = 30;
constexpr int kReady = kLines - int(kBad.size());

class ListWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.setDialogs({nullptr, nullptr, nullptr, &exportDialog, &labels, &list});
        exportDialog.setMainWindow(&main);
        labels.setMainWindow(&main);
        list.setMainWindow(&main);
        list.setSources(&main, &exportDialog);
        StoredChoices choices;
        choices.format = QStringLiteral("png");
        exportDialog.applyChoices(choices);
        main.show();
        ASSERT_TRUE(folder.isValid());
    }

    template <class T>
    T* get(const char* name) {
        T* w = list.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Thirty lines: the ready rows' twelve digits, with the bad ones among them.
    QString Paste() {
        QStringList lines;
        std::size_t bad = 0;
        for (int line = 1; line <= kLines; ++line) {
            if (bad < kBad.size() && kBad[bad].line == line) {
                lines << QLatin1String(kBad[bad++].input);
                continue;
            }
            const std::string twelve = "590123" + std::to_string(410000 + line * 37);
            lines << QString::fromStdString(twelve);
            expected.push_back(twelve + CheckDigit(twelve));
        }
        return lines.join(u'\n') + u'\n';
    }

    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeOpenDialogs> dialogs;
    fakes::Installed<fakes::FakePrintDialog> printDialog;
    MainWindow main;
    ExportDialog exportDialog{&main};
    LabelDialog labels{&main};
    ListWindow list{&main};
    QTemporaryDir folder;
    std::vector<std::string> expected;  // the ready rows' thirteen digits, in order
};

std::string Zbar(const QString& file) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"-q", "--raw", file});
    zbar.waitForFinished(60'000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed().toStdString();
}

TEST_F(ListWindowTest, APastedColumnMakesPicturesASheetAndACopyOfItsReadyRows) {
    main.findChild<QAbstractButton*>("ListButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Bar codes from a list"));
    EXPECT_FALSE(list.isModal());

    QGuiApplication::clipboard()->setText(Paste());
    get<QAbstractButton>("PasteButton")->click();
    const ListModel& model = list.model();
    ASSERT_EQ(model.rowCount(), kLines);
    EXPECT_EQ(model.counts().ok, kReady);
    EXPECT_EQ(model.counts().errors, long(kBad.size()));
    for (const BadRow& bad : kBad) {
        SCOPED_TRACE(bad.input);
        const QModelIndex status = model.index(bad.line - 1, ListModel::kStatus);
        EXPECT_EQ(model.data(status, Qt::DisplayRole).toString(), QString::fromLatin1(bad.message));
    }
    EXPECT_EQ(get<QLabel>("Summary")->text(), QStringLiteral("27 ready, 3 with errors"));
    if (const char* shots = std::getenv("QUORVEL_SCREENSHOTS")) {
        list.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("list-window.png"));
        main.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("main-window.png"));
    }

    // Pictures: one a ready row, named by its number as pasted (its 12 data digits, as on the
    // command line), each read by both decoders as that number with its check digit.
    dialogs.folders.push_back(folder.path());
    get<QAbstractButton>("ExportPictures")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.running(); }, 120'000));
    const QStringList files = QDir(folder.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), kReady);
    std::set<std::string> named;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const std::string typed = QFileInfo(file).completeBaseName().toStdString();
        ASSERT_EQ(typed.size(), 12U);
        const std::string number = typed + CheckDigit(typed);
        named.insert(number);
        const QString path = QDir(folder.path()).filePath(file);
        EXPECT_EQ(testing::Scan(QImage(path)).text, number);
        EXPECT_EQ(Zbar(path), number);
    }
    EXPECT_EQ(named, std::set<std::string>(expected.begin(), expected.end()));
    // The skipped rows are told with their lines and messages.
    ASSERT_EQ(boxes.shown.size(), 1U);
    for (const BadRow& bad : kBad) {
        EXPECT_TRUE(boxes.shown[0].text.contains(
            QStringLiteral("line %1: %2").arg(bad.line).arg(QString::fromLatin1(bad.message))))
            << boxes.shown[0].text.toStdString();
    }
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("27 pictures written")));
    boxes.shown.clear();

    // The sheet: the window's own stock (4 x 1 in, 20 a sheet), one label a row, two pages.
    printDialog.pdfFile = folder.filePath(QStringLiteral("sheet.pdf"));
    get<QAbstractButton>("PrintSheet")->click();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
    auto chosen = list.sheetChoices();
    ASSERT_TRUE(chosen.ok()) << chosen.message();
    SheetChoices choices = chosen.value();
    choices.dpi = printDialog.resolution;
    std::vector<SheetRun> runs;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        runs.push_back({long(i), 1, expected[i]});
    }
    const Done checked = CheckSheetFile(printDialog.pdfFile, choices, runs);
    EXPECT_TRUE(checked.ok()) << checked.message();

    // Copy All: the ready rows, one a line, and one table row each in HTML and RTF.
    get<QAbstractButton>("CopyAll")->click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().split(u'\n', Qt::SkipEmptyParts).size(), kReady);
    const QString html = copied->html();
    int htmlRows = 0;
    for (const std::string& number : expected) {
        htmlRows += html.contains(QString::fromStdString(number)) ? 1 : 0;
    }
    EXPECT_EQ(htmlRows, kReady);
    EXPECT_EQ(html.count(QRegularExpression(QStringLiteral("<tr[ >]"))), kReady);
    const QByteArray rtf = copied->data(QStringLiteral("text/rtf"));
    EXPECT_EQ(QString::fromLatin1(rtf).count(QRegularExpression(QStringLiteral("\\\\row\\b"))),
              kReady);

    // The RTF as a word processor takes it: LibreOffice Writer lays it out and prints it to a
    // PDF, which at 300 dpi holds the 27 bar codes, each scanning as its number.
    const QString rtfFile = folder.filePath(QStringLiteral("paste.rtf"));
    {
        QFile out(rtfFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(rtf);
    }
    QProcess writer;
    writer.start(QStringLiteral("soffice"),
                 {"--headless", "-env:UserInstallation=file://" + folder.filePath("lo"),
                  "--convert-to", "pdf", "--outdir", folder.path(), rtfFile});
    ASSERT_TRUE(writer.waitForFinished(240'000));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {"-r", "300", "-gray", folder.filePath("paste.pdf"), folder.filePath("paste")});
    ASSERT_TRUE(raster.waitForFinished(120'000));
    std::set<std::string> scanned;
    for (const QString& page : QDir(folder.path()).entryList({"paste-*.pgm"}, QDir::Files)) {
        for (const QString& line :
             QString::fromStdString(Zbar(QDir(folder.path()).filePath(page))).split(u'\n')) {
            scanned.insert(line.trimmed().toStdString());
        }
    }
    EXPECT_EQ(scanned, std::set<std::string>(expected.begin(), expected.end()));
}

}  // namespace
}  // namespace quorvel
