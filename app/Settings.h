#pragma once

#include "EAN.h"

class QWidget;

namespace quorvel {

class ProfileFile;

// Start-up: reads the section Settings of the settings file and applies it to the main window
// and its export and label dialogs, or writes the first-run defaults when the section is not
// there. Returns the current MonthStamp and the stored InstDt for the update reminder, both 0
// on a first run and when the stored run count was 0. Clears the main window's
// ClipboardWarningDone when the run count calls for the clipboard warning.
// Throws ProfileWriteError when the file cannot be written; what was applied before stays.
ReminderNumbers LoadSettings(TForm1& form);

// The first run: writes the run count, the main window's present position, the default choices
// and the installation month. Changes no control.
void InitSettings(ProfileFile& file, const QWidget& mainWindow, int monthStamp);

// Close: writes Enabled of TipoftheDay from the "Tip of the day?" box, then the position and
// every choice as the controls show them. Throws ProfileWriteError at the first refused write.
void SaveSettings(TForm1& form);

}  // namespace quorvel
