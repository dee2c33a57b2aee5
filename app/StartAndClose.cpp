#include "app/StartAndClose.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/AppWindows.h"
#include "core/Version.h"
#include "platform/Clock.h"
#include "platform/Documents.h"
#include "platform/MessageBoxes.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "ui/AboutBox.h"
#include "ui/ClipboardWarning.h"
#include "ui/ExportDialog.h"
#include "ui/LabelDialog.h"
#include "ui/MainWindow.h"
#include "ui/TipDialog.h"
#include "ui/UpdateReminder.h"

namespace quorvel {

namespace {

constexpr int kHintMilliseconds = 6000;
constexpr auto kHelpFileName = "quorvel.chm";

// With HintsOff no control of the program shows its hint for the rest of the run.
class HintsOff final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

void applyHintTimeTo(QWidget* root) {
    root->setToolTipDuration(kHintMilliseconds);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) {
            w->setToolTipDuration(kHintMilliseconds);
        }
    }
}

ProfileFile settingsFile() {
    return ProfileFile(settingsFilePath(platform::dataFolder()));
}

}  // namespace

StartAndClose::StartAndClose(const AppWindows& windows)
    : main_(*windows.mainWindow),
      about_(*windows.about),
      exportDialog_(*windows.exportDialog),
      labels_(*windows.labels),
      allWindows_{windows.mainWindow.get(),    windows.clipboardWarning.get(), windows.tip.get(),
                  windows.about.get(),         windows.exportDialog.get(),     windows.labels.get(),
                  windows.updateReminder.get()} {
    connect(&main_, &MainWindow::firstActivated, this, &StartAndClose::startUp);
    connect(&main_, &MainWindow::closing, this, &StartAndClose::close);
}

void StartAndClose::startUp() {
    buildHelpFilePath();
    about_.setVersionText(QStringLiteral("V") + QLatin1String(kProgramVersion));
    main_.enterEan8InputState();
    applyHintTime();
    if (!checkDataFolder()) {
        return;
    }
    ReminderNumbers reminder;
    if (!loadSettings(reminder)) {
        return;
    }
    tipOrReminder(reminder);
}

void StartAndClose::buildHelpFilePath() {
    if (!main_.helpFilePath().isEmpty()) {
        return;
    }
    main_.setHelpFilePath(QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator() +
                          QLatin1String(kHelpFileName));
}

void StartAndClose::applyHintTime() {
    for (QWidget* window : allWindows_) {
        applyHintTimeTo(window);
    }
}

// A missing data folder is reported, and the run goes on without settings, tips or reminder.
bool StartAndClose::checkDataFolder() {
    const QString folder = platform::dataFolder();
    dataFolderFound_ = QFileInfo(folder).isDir();
    if (!dataFolderFound_) {
        platform::showWarning(
            main_, QStringLiteral("The folder %1 is missing, please re-install this product.")
                       .arg(folder));
    }
    return dataFolderFound_;
}

bool StartAndClose::loadSettings(ReminderNumbers& reminder) {
    try {
        ProfileFile file = settingsFile();
        const LoadedSettings loaded =
            LoadSettings(file, main_.pos(), platform::currentMonthStamp());
        applySettings(loaded);
        reminder = loaded.reminder;
        return true;
    } catch (const ProfileWriteError& error) {
        platform::showError(&main_, QString::fromUtf8(error.what()));
        return false;
    }
}

void StartAndClose::applySettings(const LoadedSettings& loaded) {
    if (loaded.firstRun) {
        return;
    }
    if (loaded.clipboardWarningDue) {
        main_.setClipboardWarningDone(false);
    }
    if (loaded.hintsOff) {
        // Owned by the main window, so the filter goes when the window goes.
        qApp->installEventFilter(new HintsOff(&main_));
    }
    main_.move(loaded.position);
    main_.applyChoices(loaded.choices);
    exportDialog_.applyChoices(loaded.choices);
    labels_.applyChoices(loaded.choices);
}

// The update reminder when due, else the tip of the day. Both read the stored tip choice into
// "Tip of the day?", so that close writes it back as it was.
void StartAndClose::tipOrReminder(const ReminderNumbers& reminder) {
    Q_UNUSED(reminder);  // the reminder and the tip dialog are not shown yet
    main_.setTipOnStartup(TipEnabled(settingsFile()));
}

void StartAndClose::close() {
    if (dataFolderFound_) {
        saveSettings();
    }
}

// A refused write is reported, and the window closes all the same: the user asked to quit.
void StartAndClose::saveSettings() {
    StoredChoices choices;
    main_.collectChoices(choices);
    exportDialog_.collectChoices(choices);
    labels_.collectChoices(choices);
    try {
        ProfileFile file = settingsFile();
        SaveSettings(file, main_.tipOnStartup(), main_.pos(), choices);
    } catch (const ProfileWriteError& error) {
        platform::showError(&main_, QString::fromUtf8(error.what()));
    }
}

}  // namespace quorvel
