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

#include "AppWindows.h"
#include "EAN.h"
#include "SaveFileDialog.h"
#include "Scan.h"
#include "graphic.h"
#include "testing/Fakes.h"

namespace quorvel {
namespace {

using platform::ScopedFake;
namespace fakes = platform::testing;

class OneAnswerSaveFileDialog final : public SaveFileDialog {
public:
    std::optional<SaveFileAnswer> answer;
    std::optional<SaveFileAnswer> run(QWidget*, const SaveFileRequest&) override {
        return std::exchange(answer, std::nullopt);
    }
};

class ExportFromMainWindowTest : public ::testing::Test {
protected:
    template <class T>
    T* get(QWidget* window, const char* name) {
        auto* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void make(const QString& digits) {
        get<QLineEdit>(windows.form1.get(), "BarTextInput")->setText(digits);
        get<QAbstractButton>(windows.form1.get(), "MakeButtonClick")->click();
    }
    // Presses Export; `whileOpen` runs inside the export dialog when it opens, then Exit.
    bool pressExport(const std::function<void()>& whileOpen) {
        bool opened = false;
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal == windows.convert.get();
            if (!opened)
                return;
            whileOpen();
            get<QAbstractButton>(modal, "BitBtn1")->click();
        });
        inside.start(0);
        get<QAbstractButton>(windows.form1.get(), "BuildGraphic")->click();
        return opened;
    }

    QTemporaryDir dir;
    fakes::FakeMessageBoxes boxes;
    fakes::FakeBeeper beeper;
    OneAnswerSaveFileDialog saveDialog;
    ScopedFake<platform::MessageBoxes> installedBoxes{boxes};
    ScopedFake<platform::Beeper> installedBeeper{beeper};
    ScopedFake<SaveFileDialog> installedSaveDialog{saveDialog};
    AppWindows windows = CreateAppWindows();
};

TEST_F(ExportFromMainWindowTest, BeforeAMakeThePreviewSaysWhy) {
    EXPECT_FALSE(pressExport([] {}));
    EXPECT_EQ(get<QTextEdit>(windows.form1.get(), "BarCodeOut")->toPlainText(),
              "Click the \"Make\" button before trying to export a graphic");
    EXPECT_EQ(beeper.beeps, 1);
}

TEST_F(ExportFromMainWindowTest, AfterAMakeTheDialogWritesThatBarCode) {
    make("1234567");
    ASSERT_TRUE(windows.form1->madeFlag());
    EXPECT_TRUE(pressExport([&] {
        saveDialog.answer = SaveFileAnswer{dir.filePath("code"), 4};
        get<QAbstractButton>(windows.convert.get(), "MakeGraphic")->click();
    }));
    EXPECT_EQ(testing::Scan(QImage(dir.filePath("code.png"))).text, "12345670");
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace quorvel
