// The Export button of the real main window: refused before a Make, and after one the export
// dialog writes the bar code of the main window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <utility>

#include "platform/SaveFileDialog.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/Scan.h"
#include "ui/ExportDialog.h"
#include "ui/MainWindow.h"

namespace quorvel {
namespace {

using platform::SaveFileAnswer;
using platform::SaveFileRequest;
namespace fakes = platform::testing;

class ExportFromMainWindowTest : public ::testing::Test {
protected:
    template <class T>
    T* get(QWidget* window, const char* name) {
        auto* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void make(const QString& digits) {
        get<QLineEdit>(&main, "BarTextInput")->setText(digits);
        get<QAbstractButton>(&main, "MakeButtonClick")->click();
    }
    // Presses Export; `whileOpen` runs inside the export dialog when it opens, then Exit.
    bool pressExport(const std::function<void()>& whileOpen) {
        bool opened = false;
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal == &exportDialog;
            if (!opened) {
                return;
            }
            whileOpen();
            get<QAbstractButton>(modal, "BitBtn1")->click();
        });
        inside.start(0);
        get<QAbstractButton>(&main, "BuildGraphic")->click();
        return opened;
    }

    QTemporaryDir dir;
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeBeeper> beeper;
    fakes::Installed<fakes::FakeSaveFileDialog> saveDialog;
    MainWindow main;
    ExportDialog exportDialog{&main};

    void SetUp() override { main.setDialogs({nullptr, nullptr, nullptr, &exportDialog, nullptr}); }
};

TEST_F(ExportFromMainWindowTest, BeforeAMakeThePreviewSaysWhy) {
    EXPECT_FALSE(pressExport([] {}));
    EXPECT_EQ(get<QTextEdit>(&main, "BarCodeOut")->toPlainText(),
              "Click the \"Make\" button before trying to export a graphic");
    EXPECT_EQ(beeper.beeps, 1);
}

TEST_F(ExportFromMainWindowTest, AfterAMakeTheDialogWritesThatBarCode) {
    make("1234567");
    ASSERT_TRUE(main.madeFlag());
    EXPECT_TRUE(pressExport([&] {
        saveDialog.answers.push_back(SaveFileAnswer{dir.filePath("code"), 4});
        get<QAbstractButton>(&exportDialog, "MakeGraphic")->click();
    }));
    EXPECT_EQ(testing::Scan(QImage(dir.filePath("code.png"))).text, "12345670");
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace quorvel
