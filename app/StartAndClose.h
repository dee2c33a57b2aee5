#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace quorvel {

class AboutBox;
class ExportDialog;
class LabelDialog;
class ListWindow;
class MainWindow;
class ProfileFile;
class TipDialog;
class UpdateReminder;
struct AppWindows;
struct LoadedSettings;
struct ReminderNumbers;

// The program's start-up sequence, run once when the main window is first on the screen (or
// first active, should that come first), and its close sequence, run when the main window
// closes (the list window closes with it).
class StartAndClose : public QObject {
    Q_OBJECT

public:
    // Takes the windows, not the AppWindows that holds them, which may move.
    explicit StartAndClose(const AppWindows& windows);

    bool dataFolderFound() const { return dataFolderFound_; }
    // The start-up sequence has run to its end, whichever way it ended.
    bool startedUp() const { return startedUp_; }

    void startUp();
    void close();
    // The user declined the clipboard warning for good.
    void rememberNoClipboardWarning();

private:
    void buildHelpFilePath();
    void applyHintTime();
    bool checkDataFolder();
    // False when the settings file could not be written; start-up ends there.
    bool loadSettings(ReminderNumbers& reminder);
    void applySettings(const LoadedSettings& loaded);
    void tipOrReminder(const ReminderNumbers& reminder);
    void showReminder(ProfileFile& file);
    void tipAtStartup(const ProfileFile& file);
    void saveSettings();
    bool onSettingsFile(const std::function<void(ProfileFile&)>& step);

    MainWindow& main_;
    AboutBox& about_;
    ExportDialog& exportDialog_;
    LabelDialog& labels_;
    ListWindow& list_;
    TipDialog& tip_;
    UpdateReminder& reminder_;
    std::vector<QWidget*> allWindows_;
    bool dataFolderFound_ = false;
    bool startedUp_ = false;
};

}  // namespace quorvel
