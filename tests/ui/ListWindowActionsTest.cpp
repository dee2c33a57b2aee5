// The list window's actions that the flow on a real display leaves out, driven offscreen: a
// file opened, a sequence from its dialog, the list saved, an export cancelled, a row edited in
// place, and the window's own label sheet.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "core/Encoding.h"
#include "core/ListInput.h"
#include "picture/SheetCheck.h"
#include "settings/StoredChoices.h"
#include "tests/support/PlatformFakes.h"
#include "ui/ExportDialog.h"
#include "ui/ListModel.h"
#include "ui/ListWindow.h"
#include "ui/MainWindow.h"
#include "ui/SequenceDialog.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

// The GS1 check digit of any number of data digits, worked out here from the weights (3 on the
// last data digit), not by the encoder.
std::string WithCheck(const std::string& data) {
    int sum = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        sum += (data[data.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    }
    return data + char('0' + (10 - sum % 10) % 10);
}

class ListWindowActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        list.setMainWindow(&main);
        list.setSources(&main, &exportDialog);
        exportDialog.setMainWindow(&main);
        list.show();
    }

    template <class T>
    T* get(const char* name) {
        T* w = list.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QStringList column(int c) const {
        QStringList cells;
        const ListModel& model = list.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            cells << model.data(model.index(row, c), Qt::DisplayRole).toString();
        }
        return cells;
    }

    QString summary() { return get<QLabel>("Summary")->text(); }

    void chooseKind(const char* word) {
        auto* kind = get<QComboBox>("Kind");
        kind->setCurrentIndex(kind->findData(QString::fromLatin1(word)));
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeOpenDialogs> dialogs;
    fakes::Installed<fakes::FakeSaveFileDialog> saveDialog;
    fakes::Installed<fakes::FakePrintDialog> printDialog;
    MainWindow main;
    ExportDialog exportDialog{&main};
    ListWindow list{&main};
    QTemporaryDir folder;
};

TEST_F(ListWindowActionsTest, OpenReadsTheChosenColumnOfAFileAndSaysWhenItIsWindows1252) {
    struct Case {
        const char* why;
        QByteArray bytes;
        int column;  // the stored choice, from 1
        QStringList inputs;
        QString summary;
    };
    const Case cases[] = {
        {"semicolons, quotes with a semicolon inside, a header and CRLF",
         "EAN;Name\r\n\"5901234123457\";\"Soap; blue\"\r\n4006381333931;Tea\r\n",
         1,
         {"5901234123457", "4006381333931"},
         "2 ready, 0 with errors"},
        {"commas, the second column chosen, a quoted comma in the first",
         "Name,EAN\n\"Tea, green\",4006381333931\nSoap,12345\n",
         2,
         {"4006381333931", "12345"},
         "1 ready, 1 with errors"},
        {"Windows-1252: read, and reported",
         "Artikel;EAN\nK\xe4se;5901234123457\nM\xfcsli;4006381333931\n",
         2,
         {"5901234123457", "4006381333931"},
         "2 ready, 0 with errors; list.csv is not UTF-8 and was read as Windows-1252"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StoredChoices choices;
        choices.listColumn = c.column;
        list.applyChoices(choices);
        dialogs.files.push_back(write(QStringLiteral("list.csv"), c.bytes));
        get<QAbstractButton>("OpenButton")->click();
        EXPECT_EQ(column(ListModel::kInput), c.inputs);
        EXPECT_EQ(summary(), c.summary);
        EXPECT_EQ(get<QComboBox>("Column")->currentIndex(), c.column - 1);
        EXPECT_TRUE(get<QComboBox>("Column")->isEnabled());
        StoredChoices kept;
        list.collectChoices(kept);
        EXPECT_EQ(kept.listFolder, folder.path()) << "the folder chooser starts there next time";
    }
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(ListWindowActionsTest, TheSequenceDialogsValuesGiveTheRows) {
    struct Case {
        SymbolKind kind;
        const char* first;
        int prefix;
        int count;
        int step;
        std::vector<std::string> data;  // each row's data digits, the check digit added here
        const char* stop;               // what the window says, empty for nothing
    };
    const Case cases[] = {
        {SymbolKind::Ean13,
         "590123412345",
         7,
         4,
         3,
         {"590123412345", "590123412348", "590123412351", "590123412354"},
         ""},
        {SymbolKind::Ean8, "9638507", 0, 3, 10, {"9638507", "9638517", "9638527"}, ""},
        {SymbolKind::Ean13,
         "590123412398",
         10,
         5,
         1,
         {"590123412398", "590123412399"},
         "The item references after the prefix 5901234123 run out at 5901234123990: the "
         "sequence stops there, with 2 of 5 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        boxes.shown.clear();
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<SequenceDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* kind = dialog->findChild<QComboBox*>("SequenceKind");
            kind->setCurrentIndex(kind->findData(int(c.kind)));
            dialog->findChild<QLineEdit*>("FirstNumber")->setText(QLatin1String(c.first));
            dialog->findChild<QSpinBox*>("PrefixDigits")->setValue(c.prefix);
            dialog->findChild<QSpinBox*>("Count")->setValue(c.count);
            dialog->findChild<QSpinBox*>("Step")->setValue(c.step);
            dialog->findChild<QDialogButtonBox*>("SequenceButtons")
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        get<QAbstractButton>("SequenceButton")->click();
        QStringList numbers;
        for (const std::string& data : c.data) {
            numbers << QString::fromStdString(WithCheck(data));
        }
        EXPECT_EQ(column(ListModel::kInput), numbers);
        EXPECT_EQ(column(ListModel::kStatus), QStringList(numbers.size(), QStringLiteral("ok")));
        EXPECT_EQ(list.model().kind(), c.kind) << "the list takes the sequence's kind";
        if (*c.stop == '\0') {
            EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(boxes.shown.size(), 1U);
            EXPECT_EQ(boxes.shown[0].text, QLatin1String(c.stop));
        }
    }
}

TEST_F(ListWindowActionsTest, SaveListWritesWhatTheCommandLinesTsvWrites) {
    struct Case {
        const char* kind;
        QByteArray lines;
    };
    const Case cases[] = {
        {"ean13", "5901234123457\n590123412345\n12345\n4006381333932\n5901234123457\n"},
        {"issn", "0317-8471\n2049 3630\n0317-8472\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        chooseKind(c.kind);
        list.readList(c.lines, QStringLiteral("the paste"));
        const QString file = folder.filePath(QStringLiteral("%1.tsv").arg(c.kind));
        saveDialog.answers.push_back(platform::SaveFileAnswer{file, 1});
        get<QAbstractButton>("SaveList")->click();
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));

        QProcess encoder;
        encoder.start(QStringLiteral(QUORVEL_ENCODE), {QLatin1String(c.kind), "--tsv"});
        ASSERT_TRUE(encoder.waitForStarted());
        encoder.write(c.lines);
        encoder.closeWriteChannel();
        ASSERT_TRUE(encoder.waitForFinished(60'000));
        EXPECT_EQ(saved.readAll().toStdString(), encoder.readAllStandardOutput().toStdString());
    }
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(ListWindowActionsTest, ACancelledExportLeavesOnlyWholeFilesAndCountsThem) {
    SequenceChoices sequence;
    sequence.first = "590123400000";
    sequence.prefixDigits = 7;
    sequence.count = 400;
    const Outcome<Sequence> made = MakeSequence(sequence);
    ASSERT_TRUE(made.ok());
    QByteArray lines;
    for (const ListEntry& entry : made->entries) {
        lines += QByteArray::fromStdString(entry.input) + '\n';
    }
    StoredChoices choices;
    choices.format = QStringLiteral("png");
    choices.exactPicture = true;
    exportDialog.applyChoices(choices);
    list.readList(lines, QStringLiteral("the paste"));

    dialogs.folders.push_back(folder.path());
    get<QAbstractButton>("ExportPictures")->click();
    ASSERT_TRUE(list.running());
    auto* progress = get<QProgressBar>("Progress");
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->value() >= 3 || !list.running(); }));
    ASSERT_TRUE(list.running()) << "the run ended before it could be cancelled";
    get<QAbstractButton>("CancelRun")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.running(); }, 120'000));

    const QRegularExpressionMatch report =
        QRegularExpression(QStringLiteral("^(\\d+) pictures? written to (.*)\\. Cancelled: the "
                                          "pictures written are whole\\.$"))
            .match(get<QLabel>("Report")->text());
    ASSERT_TRUE(report.hasMatch()) << get<QLabel>("Report")->text().toStdString();
    EXPECT_EQ(report.captured(2), QDir::toNativeSeparators(folder.path()));
    const int written = report.captured(1).toInt();
    EXPECT_GE(written, 3);
    EXPECT_LT(written, 400);
    // Every file in the folder, hidden ones too, is a whole picture; none is left half written.
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.size(), written) << files.join(u' ').toStdString();
    for (const QString& file : files) {
        EXPECT_TRUE(file.endsWith(QLatin1String(".png"))) << file.toStdString();
        EXPECT_FALSE(QImage(QDir(folder.path()).filePath(file)).isNull()) << file.toStdString();
    }
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(ListWindowActionsTest, ARowEditedInPlaceIsCheckedAgain) {
    struct Case {
        int row;
        const char* typed;
        std::string_view before;
        std::string_view after;
        QString summary;
    };
    const Case cases[] = {
        {1, "5901234123464", messages::kEan13Length, kListOk, "3 ready, 0 with errors"},
        {2, "4006381333932", kListOk, messages::kChecksum, "1 ready, 2 with errors"},
        {2, "5901234123457", kListOk, kListOk,
         "2 ready, 1 with errors, 1 repeating a number above"},
    };
    // An editor in a window that is not active loses its focus at once, and closes.
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    auto* table = get<QTableView>("Table");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        list.readList("5901234123457\n12345\n4006381333931\n", QStringLiteral("the paste"));
        const QModelIndex input = list.model().index(c.row, ListModel::kInput);
        const QModelIndex status = list.model().index(c.row, ListModel::kStatus);
        EXPECT_EQ(status.data().toString(), QString::fromLatin1(c.before));
        table->setCurrentIndex(input);
        table->edit(input);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QLatin1String(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the delegate commits the edit from the event loop
        EXPECT_EQ(input.data().toString(), QLatin1String(c.typed));
        EXPECT_EQ(status.data().toString(), QString::fromLatin1(c.after));
        EXPECT_EQ(summary(), c.summary);
    }
    // The window goes with an edit under way: the editor's last commit reaches no window that
    // is gone (the sanitizers see to it).
    table->edit(list.model().index(0, ListModel::kInput));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("12345"));
}

TEST_F(ListWindowActionsTest, PrintSheetUsesTheWindowsOwnSheetAreaAndRemembersIt) {
    StoredChoices choices;
    choices.listSheetStock = QStringLiteral("a4-21");  // 3 x 7 labels of 63.5 x 38.1 mm
    choices.listSheetStartRow = 2;
    choices.listSheetStartColumn = 3;
    choices.listSheetCopies = 2;
    choices.listSheetOutline = true;
    choices.listSheetOffsetX = QStringLiteral("0.5");
    choices.listSheetOffsetY = QStringLiteral("-1");
    list.applyChoices(choices);
    StoredChoices kept;
    list.collectChoices(kept);
    EXPECT_EQ(kept, choices);
    EXPECT_FALSE(get<QLineEdit>("ListSheetCustom")->isEnabled()) << "only for Custom";

    const std::vector<std::string> numbers{"5901234123457", "4006381333931", "9780306406157"};
    list.readList("5901234123457\n4006381333931\n9780306406157\n", QStringLiteral("the paste"));
    printDialog.pdfFile = folder.filePath(QStringLiteral("sheet.pdf"));
    get<QAbstractButton>("PrintSheet")->click();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(get<QLabel>("Report")->text(),
              QStringLiteral("6 labels printed, each read back where it lies."));
    // Two labels a row, one row after the other, from the sixth label of the sheet.
    auto chosen = list.sheetChoices();
    ASSERT_TRUE(chosen.ok()) << chosen.message();
    SheetChoices sheet = chosen.value();
    EXPECT_EQ(sheet.stock.name, "a4-21");
    EXPECT_EQ(sheet.firstLabel(), 5);
    sheet.dpi = printDialog.resolution;
    std::vector<SheetRun> runs;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        runs.push_back({long(i) * 2, 2, numbers[i]});
    }
    const Done checked = CheckSheetFile(printDialog.pdfFile, sheet, runs);
    EXPECT_TRUE(checked.ok()) << checked.message();

    // A start beyond the sheet is refused with the reason before the print dialog opens.
    get<QSpinBox>("ListSheetStartRow")->setValue(8);
    const int runsBefore = printDialog.runs;
    get<QAbstractButton>("PrintSheet")->click();
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("The first label 8,3 is not on the sheet of 7 rows and 3 columns."));
    EXPECT_EQ(printDialog.runs, runsBefore);

    // Custom takes the sheet typed beside it.
    auto* stock = get<QComboBox>("ListSheetStock");
    stock->setCurrentIndex(stock->count() - 1);
    EXPECT_TRUE(get<QLineEdit>("ListSheetCustom")->isEnabled());
    get<QLineEdit>("ListSheetCustom")->setText(QStringLiteral("2,5,90,50,10,10,95,55,a4"));
    get<QSpinBox>("ListSheetStartRow")->setValue(1);
    get<QSpinBox>("ListSheetStartColumn")->setValue(2);
    auto custom = list.sheetChoices();
    ASSERT_TRUE(custom.ok()) << custom.message();
    EXPECT_EQ(custom->stock.columns, 2);
    EXPECT_EQ(custom->stock.perSheet(), 10);
}

}  // namespace
}  // namespace quorvel
