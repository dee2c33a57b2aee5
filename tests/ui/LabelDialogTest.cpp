// Labels from the real main window: refused before a Make, and Print Labels copying the bar
// code, explaining the paste and asking the shell to open the template, with the data folder,
// the message boxes and the shell answered by fakes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "tests/support/PlatformFakes.h"
#include "tests/support/QtPrinters.h"
#include "ui/LabelDialog.h"
#include "ui/MainWindow.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;
using platform::ShellRequest;

class LabelDialogTest : public ::testing::Test {
protected:
    QTemporaryDir documentsDir;
    fakes::Installed<fakes::FakeDocuments> documents{documentsDir.path()};
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeBeeper> beeper;
    fakes::Installed<fakes::FakeShell> shell;
    MainWindow form;
    LabelDialog labels{&form};
    QString folder;  // the data folder without its trailing separator

    void SetUp() override {
        ASSERT_TRUE(QDir(documentsDir.path()).mkdir("Quorvel"));
        folder = documentsDir.path() + QDir::separator() + "Quorvel";
        form.setDialogs({nullptr, nullptr, nullptr, nullptr, &labels});
        form.show();
        QApplication::clipboard()->setText(QStringLiteral("what was there"));
    }
    void install(const char* name) {
        QFile file(folder + QDir::separator() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void make(const QString& digits) {
        form.findChild<QLineEdit*>("BarTextInput")->setText(digits);
        form.findChild<QAbstractButton*>("MakeButtonClick")->click();
    }
    template <class T>
    T* control(const char* name) {
        return labels.findChild<T*>(QLatin1String(name));
    }
    // Presses Labels; `inside` runs in the label dialog if it opens. Reports whether it did.
    bool pressLabels(const std::function<void()>& inside) {
        bool opened = false;
        QTimer inDialog;  // dies with this call, also when the dialog never opens
        inDialog.setSingleShot(true);
        QObject::connect(&inDialog, &QTimer::timeout, [&] {
            opened = QApplication::activeModalWidget() == &labels;
            if (opened) {
                inside();
            }
            if (labels.isVisible()) {
                labels.reject();
            }
        });
        inDialog.start(0);
        form.findChild<QAbstractButton*>("PrintLabels")->click();
        return opened;
    }
    void printWith(const char* size, bool explain) {
        EXPECT_TRUE(pressLabels([&] {
            control<QRadioButton>(size)->setChecked(true);
            control<QCheckBox>("ExplainPaste")->setChecked(explain);
            control<QAbstractButton>("PrintLabels")->click();
            closedByPrint = !labels.isVisible();
        }));
    }
    bool closedByPrint = false;
};

const QString kExplanation =
    "To add your bar code to a label, place\nthe cursor in any label on the form,\nthen on the "
    "menu bar click on Edit, Paste\nor just enter a Ctrl-V.";

TEST_F(LabelDialogTest, BeforeAMakeThePreviewSaysSoAndNoDialogOpens) {
    EXPECT_FALSE(pressLabels([] {}));
    EXPECT_EQ(form.findChild<QTextEdit*>("BarCodeOut")->toPlainText(),
              "Make a bar code before printing labels");
    EXPECT_EQ(beeper.beeps, 1);
}

TEST_F(LabelDialogTest, TheDefaultSheetOpensItsTemplateAfterTheExplanation) {
    install("vf161.rtf");
    make("1234567");
    printWith("L4", true);
    EXPECT_TRUE(closedByPrint);
    EXPECT_EQ(QApplication::clipboard()->text(), " [BCDE|5670]");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, kExplanation);
    EXPECT_EQ(boxes.shown[0].topLeft, form.frameGeometry().topLeft() + QPoint(100, 100));
    EXPECT_EQ(boxes.shown[0].owner, &labels) << "raised from the open dialog, it belongs to it";
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0], (ShellRequest{"vf161.rtf", "open", folder}));
    EXPECT_EQ(form.focusWidget(), form.findChild<QWidget*>("BarTextInput"));
}

struct SheetRow {
    const char* button;
    const char* file;
};

TEST_F(LabelDialogTest, EachSizeOpensItsOwnTemplateWithoutAMessageWhenNotAskedToExplain) {
    const SheetRow rows[] = {{"L1", "vf167.rtf"}, {"L2", "vf570.rtf"}, {"L3", "vf060.rtf"},
                             {"L4", "vf161.rtf"}, {"L5", "vf162.rtf"}, {"L6", "vf197.rtf"},
                             {"L7", "vf163.rtf"}, {"L8", "vf164.rtf"}, {"L9", "custom.rtf"}};
    for (const SheetRow& row : rows) {
        install(row.file);
    }
    make("1234567");
    for (const SheetRow& row : rows) {
        shell.requests.clear();
        printWith(row.button, false);
        ASSERT_EQ(shell.requests.size(), 1u) << row.button;
        EXPECT_EQ(shell.requests[0].target, row.file) << row.button;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LabelDialogTest, AMissingTemplateIsReportedAndNothingOpens) {
    QDir(folder).mkdir("vf161.rtf");  // a folder of that name is no template
    make("1234567");
    struct Row {
        const char* button;
        QString message;
    };
    const Row rows[] = {
        {"L4", "The label template vf161.rtf is missing from the folder\n" + folder +
                   "\nPlease re-install this product."},
        {"L9",
         "You have not yet defined a custom template. Make your\nown label template, name "
         "the file custom.rtf, and place\nthis file in the:\n" +
             folder + " folder."},
    };
    for (const Row& row : rows) {
        boxes.shown.clear();
        QApplication::clipboard()->setText(QStringLiteral("what was there"));
        printWith(row.button, true);
        EXPECT_TRUE(closedByPrint) << row.button;
        EXPECT_EQ(boxes.texts(), QStringList{row.message}) << "no explanation follows";
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].owner, &labels) << row.button;
        EXPECT_EQ(QApplication::clipboard()->text(), " [BCDE|5670]")
            << "the bar code is copied first";
    }
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(LabelDialogTest, ReturnCopiesAndOpensNothing) {
    install("vf161.rtf");
    make("1234567");
    EXPECT_TRUE(pressLabels([&] { control<QAbstractButton>("ExitLabels")->click(); }));
    EXPECT_FALSE(labels.isVisible());
    EXPECT_EQ(QApplication::clipboard()->text(), "what was there");
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form.focusWidget(), form.findChild<QWidget*>("BarTextInput"));
}

}  // namespace
}  // namespace quorvel
