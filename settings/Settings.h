#pragma once

#include <QPoint>
#include <QStringView>
#include <optional>

#include "settings/StoredChoices.h"

namespace quorvel {

class ProfileFile;

// The section that holds the run count, the window's place and the user's choices.
inline constexpr QStringView kSettingsSection = u"Settings";

// The section of the tip of the day: whether it opens at start, and where its rotation stands.
inline constexpr QStringView kTipSection = u"TipoftheDay";

// The two numbers of the yearly update-reminder rule.
struct ReminderNumbers {
    int monthStamp = 0;  // the current MonthStamp
    int instDt = 0;      // the stored InstDt
};

// What start-up takes from the section Settings.
struct LoadedSettings {
    bool firstRun = false;  // the section was missing; nothing is to be applied
    bool clipboardWarningDue = false;
    ReminderNumbers reminder;  // both 0 on a first run and when the stored run count was 0
    bool hintsOff = false;
    QPoint position;  // Left and Top
    StoredChoices choices;
};

// Start-up: counts the run and reads the section, or, when the section is not there (no file,
// no section, or a section without keys), writes the first-run values with the window's present
// position and returns firstRun. Throws ProfileWriteError when the file cannot be written;
// what was written before stays.
LoadedSettings LoadSettings(ProfileFile& file, QPoint windowPosition, int monthStamp);

// The main window's stored place, Left and Top (0 where one is missing), when the file has the
// section Settings.
std::optional<QPoint> StoredPosition(const ProfileFile& file);

// The user asked never to see the clipboard warning again: NoClipboardWarning=1 in the section
// Settings, after which LoadSettings never finds the warning due. Throws ProfileWriteError.
void RememberNoClipboardWarning(ProfileFile& file);

// Whether the tip of the day opens at start: Enabled of TipoftheDay, true when missing.
bool TipEnabled(const ProfileFile& file);

// Close: Enabled of TipoftheDay, then the window's position and every choice. Count, InstDt and
// HintsOff are left alone. Throws ProfileWriteError at the first refused write.
void SaveSettings(ProfileFile& file, bool tipEnabled, QPoint windowPosition,
                  const StoredChoices& choices);

}  // namespace quorvel
