#pragma once

// A run of the whole program, offscreen, for the tests that feed it bad disks, bad files and
// huge input: its windows, the documents folder wherever the test puts it, the message boxes
// and the save-file dialog answered by the test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

#include "app/AppWindows.h"
#include "app/StartAndClose.h"
#include "platform/Documents.h"
#include "platform/SaveFileDialog.h"
#include "settings/ProfileFile.h"
#include "tests/support/PlatformFakes.h"
#include "ui/ExportDialog.h"
#include "ui/MainWindow.h"
#include "ui/widgets/PlacedDialog.h"

namespace quorvel::testing {

// The tips sections as installed, shut at start (Enabled=0), so that a start never waits for
// the tip dialog.
inline constexpr char kInstalledTips[] =
    "[TipoftheDay]\n"
    "Position=1\n"
    "Maximum=1\n"
    "Enabled=0\n"
    "\n"
    "[Tips]\n"
    "0=First tip\n"
    "1=Second tip\n";

// A section Settings of a later run that is not due for the update reminder.
inline constexpr char kLaterRun[] =
    "[Settings]\n"
    "Count=4\n"
    "Left=10\n"
    "Top=20\n"
    "Type=EAN8\n"
    "FontSize=D\n"
    "PointSize=36\n"
    "HumanReadable=1\n"
    "Data=123456\n"
    "Price=90000\n"
    "PriceCode=1\n"
    "Resolution=600\n"
    "Format=gif\n"
    "LabelSize=4\n"
    "LabelExplain=1\n"
    "InstDt=1506\n";

// The tips and the later run's settings: a start opens no dialog.
inline const QByteArray kInstalledSettings = QByteArray(kInstalledTips) + '\n' + kLaterRun;

class ProgramRun : public ::testing::Test {
protected:
    QTemporaryDir scratch;
    platform::testing::Installed<platform::testing::FakeDocuments> documents{scratch.path()};
    platform::testing::Installed<platform::testing::FakeClock> clock;  // June 2015
    platform::testing::Installed<platform::testing::FakeMessageBoxes> boxes;
    platform::testing::Installed<platform::testing::FakeBeeper> beeper;
    platform::testing::Installed<platform::testing::FakeSaveFileDialog> saveDialog;
    AppWindows windows = CreateAppWindows();

    void TearDown() override {
        if (windows.mainWindow) {
            {
                {
                    {
                        windows.mainWindow->hide();  // no save: the test is over
                    }
                }
            }
        }
    }

    // The documents folder: its Quorvel folder is made when missing.
    void useDocuments(const QString& folder) {
        documents.path = folder;
        QDir(folder).mkpath(QStringLiteral("Quorvel"));
    }
    QString dataFolder() const { return platform::DataFolder(); }
    QString settingsPath() const { return SettingsFilePath(dataFolder()); }
    QString unableToWrite() const {
        return QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(settingsPath());
    }
    void putSettings(const QByteArray& bytes) const {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray settingsBytes() const {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString stored(const char* key) const {
        return ProfileFile(settingsPath())
            .readString(u"Settings", QString::fromLatin1(key), QStringLiteral("<missing>"));
    }
    // What the data folder holds besides the settings file: nothing, unless a write left it.
    QStringList strayFiles() const {
        QStringList files =
            QDir(dataFolder())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        files.removeAll(QFileInfo(settingsPath()).fileName());
        return files;
    }

    MainWindow& form() { return *windows.mainWindow; }
    template <class Control = QWidget>
    Control* control(QWidget& window, const char* objectName) {
        // A dialog's controls are made when it first opens, with what start-up gave it.
        if (auto* dialog = qobject_cast<PlacedDialog*>(&window)) {
            dialog->ensureForm();
        }
        auto* found = window.findChild<Control*>(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << objectName;
        return found;
    }
    template <class Control = QWidget>
    Control* main(const char* objectName) {
        return control<Control>(form(), objectName);
    }
    void click(const char* button) { main<QAbstractButton>(button)->click(); }

    // The program's start, up to the end of its start-up sequence.
    void start() {
        ShowMainWindow(form());
        ASSERT_TRUE(QTest::qWaitFor([this] { return windows.sequences->startedUp(); }));
    }
    void closeWindow() { form().close(); }
    // A fresh set of windows, as the next run of the program creates them. The old main
    // window is hidden first (no save), so that it loses the focus while it is whole.
    void newRun() {
        windows.mainWindow->hide();
        windows = CreateAppWindows();
    }
    // The next run of the program: fresh windows, shown and started.
    void restart() {
        newRun();
        start();
    }

    // Presses Export; inside the export dialog `whileOpen` runs, then Exit closes it. False
    // when the dialog did not open.
    bool pressExport(const std::function<void(ExportDialog&)>& whileOpen) {
        bool opened = false;
        // A timer of this call's own: when no dialog opens, it goes with the call.
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            opened = QApplication::activeModalWidget() == windows.exportDialog.get();
            if (!opened) {
                return;
            }
            whileOpen(*windows.exportDialog);
            control<QAbstractButton>(*windows.exportDialog, "BitBtn1")->click();
        });
        inside.start(0);
        click("BuildGraphic");
        return opened;
    }
    // Save As in the open export dialog, answering the save-file dialog with this file and type.
    void saveAs(ExportDialog& dialog, const QString& fileName, int filterIndex) {
        saveDialog.answers.push_back(platform::SaveFileAnswer{fileName, filterIndex});
        control<QAbstractButton>(dialog, "MakeGraphic")->click();
    }
};

}  // namespace quorvel::testing
