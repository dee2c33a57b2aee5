#include "settings/Settings.h"

#include <climits>

#include "settings/ProfileFile.h"

namespace quorvel {

namespace {

constexpr int kCountDefault = 10;
// Not written by a first run or at close: only when the user declines the clipboard warning.
constexpr QStringView kNoClipboardWarning = u"NoClipboardWarning";
constexpr int kInstDtDefault = 1001;

// The stored counts after which the next Copy shows the clipboard warning again: the second run
// (the first one stored 1) and the eleventh.
constexpr bool ClipboardWarningDue(int storedCount) {
    return storedCount == 1 || storedCount == 10;
}

// Count and InstDt: the run count with its clipboard-warning rule, and the reminder's numbers.
void CountRun(ProfileFile& file, int monthStamp, LoadedSettings& loaded) {
    const int count = file.readInteger(kSettingsSection, u"Count", kCountDefault);
    loaded.clipboardWarningDue = ClipboardWarningDue(count);
    // The largest count stays where it is rather than wrapping round to a negative one.
    const int next = count < INT_MAX ? count + 1 : count;
    file.writeInteger(kSettingsSection, u"Count", next);
    if (next == 1) {
        file.writeInteger(kSettingsSection, u"InstDt", monthStamp);
        return;
    }
    loaded.reminder = {monthStamp, file.readInteger(kSettingsSection, u"InstDt", kInstDtDefault)};
}

void WritePosition(ProfileFile& file, QPoint position) {
    file.writeInteger(kSettingsSection, u"Left", position.x());
    file.writeInteger(kSettingsSection, u"Top", position.y());
}

QPoint ReadPosition(const ProfileFile& file) {
    return {file.readInteger(kSettingsSection, u"Left", 0),
            file.readInteger(kSettingsSection, u"Top", 0)};
}

// The first run: the run count, the window's position, the default choices and the
// installation month.
void InitSettings(ProfileFile& file, QPoint windowPosition, int monthStamp) {
    file.writeInteger(kSettingsSection, u"Count", 1);
    WritePosition(file, windowPosition);
    WriteFirstRunChoices(file);
    file.writeInteger(kSettingsSection, u"InstDt", monthStamp);
}

}  // namespace

LoadedSettings LoadSettings(ProfileFile& file, QPoint windowPosition, int monthStamp) {
    LoadedSettings loaded;
    if (!file.sectionExists(kSettingsSection)) {
        InitSettings(file, windowPosition, monthStamp);
        loaded.firstRun = true;
        return loaded;
    }
    CountRun(file, monthStamp, loaded);
    if (file.readBool(kSettingsSection, kNoClipboardWarning, false)) {
        loaded.clipboardWarningDue = false;
    }
    loaded.hintsOff = file.readBool(kSettingsSection, u"HintsOff", false);
    loaded.position = ReadPosition(file);
    loaded.choices = ReadChoices(file);
    return loaded;
}

std::optional<QPoint> StoredPosition(const ProfileFile& file) {
    if (!file.sectionExists(kSettingsSection)) {
        return std::nullopt;
    }
    return ReadPosition(file);
}

void RememberNoClipboardWarning(ProfileFile& file) {
    file.writeBool(kSettingsSection, kNoClipboardWarning, true);
}

bool TipEnabled(const ProfileFile& file) {
    return file.readBool(kTipSection, u"Enabled", true);
}

void SaveSettings(ProfileFile& file, bool tipEnabled, QPoint windowPosition,
                  const StoredChoices& choices) {
    file.writeBool(kTipSection, u"Enabled", tipEnabled);
    WritePosition(file, windowPosition);
    WriteChoices(file, choices);
}

}  // namespace quorvel
