// The program's windows and its start-up sequence, offscreen, with the documents folder and
// the message boxes answered by the test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/AppWindows.h"
#include "app/StartAndClose.h"
#include "platform/Documents.h"
#include "settings/ProfileFile.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/QtPrinters.h"
#include "ui/AboutBox.h"
#include "ui/ClipboardWarning.h"
#include "ui/ExportDialog.h"
#include "ui/LabelDialog.h"
#include "ui/MainWindow.h"
#include "ui/TipDialog.h"
#include "ui/UpdateReminder.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

class StartUpTest : public ::testing::Test {
protected:
    QTemporaryDir documentsDir;
    fakes::Installed<fakes::FakeDocuments> documents{documentsDir.path()};
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeBeeper> beeper;
    AppWindows windows;
    MainWindow* form = nullptr;

    void SetUp() override { ASSERT_TRUE(QDir(documentsDir.path()).mkdir("Quorvel")); }
    QString settingsPath() const { return SettingsFilePath(platform::DataFolder()); }
    // The tips sections as the installation leaves them, with the given TipoftheDay keys.
    void installTips(const QByteArray& tipOfTheDay) {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[TipoftheDay]\nPosition=0\nMaximum=1\n" + tipOfTheDay +
                   "\n[Tips]\n0=First tip\n1=Second tip\n");
    }
    void TearDown() override {
        if (form != nullptr) {
            form->hide();  // no save: the test is over
        }
    }

    void create() {
        windows = CreateAppWindows();
        form = windows.mainWindow.get();
    }

    // Shows and activates the main window, which runs the start-up sequence.
    void start() {
        create();
        CentreOnDesktop(*form);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return windows.sequences->startedUp(); }));
    }

    template <class T>
    T* get(const char* name) {
        auto* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* input() { return get<QLineEdit>("BarTextInput"); }
};

TEST_F(StartUpTest, WithTheDataFolder) {
    const QString cwd = QDir::currentPath();
    installTips("Enabled=0\n");
    start();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(windows.sequences->dataFolderFound());
    EXPECT_EQ(form->helpFilePath(), QDir::toNativeSeparators(cwd) + QDir::separator() + "help" +
                                        QDir::separator() + "index.html");
    EXPECT_EQ(windows.about->versionText(), "V7.0");
    EXPECT_EQ(get<QLabel>("StaticText5")->text(), "Enter your EAN 8 data here:");
    EXPECT_EQ(input()->toolTip(),
              "Enter the 7 digit number to bar code, or 8 digits with checksum");
    EXPECT_EQ(input()->toolTipDuration(), 6000);
    EXPECT_EQ(get<QWidget>("MakeButtonClick")->toolTipDuration(), 6000);
    for (QWidget* w : windows.about->findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) {
            EXPECT_EQ(w->toolTipDuration(), 6000) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(QApplication::focusWidget(), input());
}

TEST_F(StartUpTest, WithoutTheDataFolder) {
    ASSERT_TRUE(QDir(documentsDir.path()).rmdir("Quorvel"));
    create();
    CentreOnDesktop(*form);
    const QPoint centred = form->frameGeometry().topLeft();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return windows.sequences->startedUp(); }));

    const QString folder = documentsDir.path() + QDir::separator() + "Quorvel" + QDir::separator();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, fakes::ShownMessage::Kind::Warning);
    EXPECT_EQ(boxes.shown[0].text,
              "The folder " + folder + " is missing, please re-install this product.");
    EXPECT_EQ(boxes.shown[0].topLeft, centred + QPoint(100, 100));
    EXPECT_FALSE(windows.sequences->dataFolderFound());
    EXPECT_TRUE(get<QRadioButton>("EAN8button")->isChecked());
    EXPECT_EQ(get<QComboBox>("PointSize")->currentText(), "40");

    form->close();
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the program never creates the data folder";
    EXPECT_TRUE(QDir(documentsDir.path()).isEmpty()) << "nothing is saved at close";
}

TEST_F(StartUpTest, RunsOnceAndTheHelpPathStays) {
    ASSERT_TRUE(QDir(documentsDir.path()).rmdir("Quorvel"));
    start();
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString helpPath = form->helpFilePath();
    const QString cwd = QDir::currentPath();
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());

    // Closing a modal dialog activates the main window again.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->close();
    });
    QTest::mouseClick(get<QAbstractButton>("TipoftheDay"), Qt::LeftButton);
    form->activateWindow();
    QTest::qWait(20);
    QDir::setCurrent(cwd);

    EXPECT_EQ(boxes.texts().filter("is missing").size(), 1) << "the start-up sequence ran again";
    EXPECT_EQ(form->helpFilePath(), helpPath);
}

TEST(AppWindowsTest, CreatedHiddenInOrder) {
    QStringList classes;
    AppWindows windows = CreateAppWindows(
        [&classes](QWidget* w) { classes << QString::fromLatin1(w->metaObject()->className()); });
    EXPECT_EQ(classes,
              (QStringList{"quorvel::MainWindow", "quorvel::ClipboardWarning", "quorvel::TipDialog",
                           "quorvel::AboutBox", "quorvel::ExportDialog", "quorvel::LabelDialog",
                           "quorvel::UpdateReminder", "quorvel::ListWindow"}));
    // The forms keep their names as root objectNames.
    for (PlacedDialog* dialog : std::initializer_list<PlacedDialog*>{
             windows.tip.get(), windows.about.get(), windows.exportDialog.get(),
             windows.labels.get(), windows.updateReminder.get()}) {
        dialog->ensureForm();
    }
    QStringList names;
    for (QWidget* w : std::initializer_list<QWidget*>{
             windows.mainWindow.get(), windows.clipboardWarning.get(), windows.tip.get(),
             windows.about.get(), windows.exportDialog.get(), windows.labels.get(),
             windows.updateReminder.get()}) {
        names << w->objectName();
        EXPECT_TRUE(w->isHidden());
        if (w != windows.mainWindow.get()) {
            EXPECT_FALSE(windows.mainWindow->isAncestorOf(w));
        }
    }
    EXPECT_EQ(names, (QStringList{"TForm1", "TWarningBox", "TTip", "TForm2", "TConvert", "TForm3",
                                  "TForm4"}));
}

}  // namespace
}  // namespace quorvel
