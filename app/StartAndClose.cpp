#include "app/StartAndClose.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <future>

#include "app/AppWindows.h"
#include "core/Version.h"
#include "platform/Clock.h"
#include "platform/Documents.h"
#include "platform/MessageBoxes.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "settings/TipRotation.h"
#include "ui/AboutBox.h"
#include "ui/ClipboardWarning.h"
#include "ui/ExportDialog.h"
#include "ui/LabelDialog.h"
#include "ui/ListWindow.h"
#include "ui/MainWindow.h"
#include "ui/TipDialog.h"
#include "ui/UpdateReminder.h"

namespace quorvel {

namespace {

constexpr int kHintMilliseconds = 6000;
// No desktop here opens compiled help, so the help is an HTML page beside the manual.
constexpr auto kHelpFolder = "help";
constexpr auto kHelpPage = "index.html";
constexpr auto kTipsNotFound =
    "The Tip-of-the-Day file could not be found! Please re-install this product.";
// The reminder comes once the current MonthStamp is more than this above the stored one:
// thirteen calendar months or more.
constexpr qint64 kReminderAfter = 100;

// With HintsOff no control of the program shows its hint for the rest of the run.
class HintsOff final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

void ApplyHintTimeTo(QWidget* root) {
    root->setToolTipDuration(kHintMilliseconds);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) {
            w->setToolTipDuration(kHintMilliseconds);
        }
    }
}

}  // namespace

StartAndClose::StartAndClose(const AppWindows& windows)
    : main_(*windows.mainWindow),
      about_(*windows.about),
      exportDialog_(*windows.exportDialog),
      labels_(*windows.labels),
      list_(*windows.list),
      tip_(*windows.tip),
      reminder_(*windows.updateReminder),
      allWindows_{windows.mainWindow.get(),
                  windows.clipboardWarning.get(),
                  windows.tip.get(),
                  windows.about.get(),
                  windows.exportDialog.get(),
                  windows.labels.get(),
                  windows.updateReminder.get(),
                  windows.list.get()} {
    connect(&main_, &MainWindow::readyToStart, this, &StartAndClose::startUp);
    connect(&main_, &MainWindow::closing, this, &StartAndClose::close);
    connect(&main_, &MainWindow::clipboardWarningDeclined, this,
            &StartAndClose::rememberNoClipboardWarning);
}

void StartAndClose::startUp() {
    struct Done {
        bool& flag;
        ~Done() { flag = true; }
    } done{startedUp_};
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
    const QChar sep = QDir::separator();
    main_.setHelpFilePath(QDir::toNativeSeparators(QDir::currentPath()) + sep +
                          QLatin1String(kHelpFolder) + sep + QLatin1String(kHelpPage));
}

void StartAndClose::applyHintTime() {
    for (QWidget* window : allWindows_) {
        ApplyHintTimeTo(window);
    }
}

// A missing data folder is reported, and the run goes on without settings, tips or reminder.
bool StartAndClose::checkDataFolder() {
    const QString folder = platform::DataFolder();
    dataFolderFound_ = QFileInfo(folder).isDir();
    if (!dataFolderFound_) {
        platform::ShowWarning(
            main_, QStringLiteral("The folder %1 is missing, please re-install this product.")
                       .arg(folder));
    }
    return dataFolderFound_;
}

// The run count's write waits for the disk to sync the file. The tip's form, which the start
// is likely to show, is made in that time; the tip itself still waits for the write, so that a
// refused write ends the start before any tip.
bool StartAndClose::loadSettings(ReminderNumbers& reminder) {
    const QString folder = platform::DataFolder();
    const QPoint position = main_.pos();
    const int monthStamp = platform::CurrentMonthStamp();
    const ProfileFile before(SettingsFilePath(folder));
    const bool tipLikely = TipsInstalled(before) && TipEnabled(before);
    LoadedSettings loaded;
    auto writing = std::async(std::launch::async, [&] {
        return WithSettingsFile(
            folder, [&](ProfileFile& file) { loaded = LoadSettings(file, position, monthStamp); });
    });
    if (tipLikely) {
        tip_.ensureForm();
    }
    const Done done = writing.get();
    if (!done.ok()) {
        platform::ShowError(&main_, QString::fromStdString(done.message()));
        return false;
    }
    applySettings(loaded);
    reminder = loaded.reminder;
    return true;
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
    MoveToStoredPosition(main_, loaded.position);
    main_.applyChoices(loaded.choices);
    exportDialog_.applyChoices(loaded.choices);
    labels_.applyChoices(loaded.choices);
    list_.applyChoices(loaded.choices);
}

// The update reminder when it is due, else the tip of the day. Both read the stored tip choice
// into "Tip of the day?", so that close writes it back as it was.
void StartAndClose::tipOrReminder(const ReminderNumbers& reminder) {
    onSettingsFile([&](ProfileFile& file) {
        if (qint64{reminder.monthStamp} - reminder.instDt > kReminderAfter) {
            showReminder(file);
        } else {
            tipAtStartup(file);
        }
    });
}

// No tip on a start that shows the reminder.
void StartAndClose::showReminder(ProfileFile& file) {
    if (reminder_.ask(main_) == UpdateReminder::Answer::StopShowing) {
        // The month of the answer, not of the start: the count begins anew from now.
        file.writeInteger(kSettingsSection, u"InstDt", platform::CurrentMonthStamp());
    }
    main_.setTipOnStartup(TipEnabled(file));
}

void StartAndClose::tipAtStartup(const ProfileFile& file) {
    if (!TipsInstalled(file)) {
        platform::ShowWarning(main_, QString::fromLatin1(kTipsNotFound));
        return;
    }
    main_.setTipOnStartup(TipEnabled(file));
    if (main_.tipOnStartup()) {
        tip_.exec();
    }
}

// Stored at once, so that a run that ends without a close still keeps the choice.
void StartAndClose::rememberNoClipboardWarning() {
    if (dataFolderFound_) {
        onSettingsFile([](ProfileFile& file) { RememberNoClipboardWarning(file); });
    }
}

void StartAndClose::close() {
    if (dataFolderFound_) {
        saveSettings();
    }
    // The program ends with the main window, a list window left open included.
    list_.close();
}

// A refused write is reported, and the window closes all the same: the user asked to quit.
void StartAndClose::saveSettings() {
    StoredChoices choices;
    main_.collectChoices(choices);
    exportDialog_.collectChoices(choices);
    labels_.collectChoices(choices);
    list_.collectChoices(choices);
    onSettingsFile(
        [&](ProfileFile& file) { SaveSettings(file, main_.tipOnStartup(), main_.pos(), choices); });
}

// A refused write is shown, and the operation in progress ends there.
bool StartAndClose::onSettingsFile(const std::function<void(ProfileFile&)>& step) {
    const Done done = WithSettingsFile(platform::DataFolder(), step);
    if (!done.ok()) {
        platform::ShowError(&main_, QString::fromStdString(done.message()));
    }
    return done.ok();
}

}  // namespace quorvel
