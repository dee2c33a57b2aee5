#include "settings/TipRotation.h"

#include "settings/ProfileFile.h"
#include "settings/Settings.h"

namespace quorvel {

namespace {

constexpr QStringView kTips = u"Tips";
// What a missing tip reads as; a tip of exactly this text counts as missing too.
constexpr QStringView kMissing = u"XXXX";

QString ReadTip(const ProfileFile& file, qint64 key) {
    return file.readString(kTips, QString::number(key), kMissing.toString());
}

// Position and Maximum are whatever the file holds; the arithmetic is done wide, so a stored
// value at the end of the integer range never overflows.
void WritePosition(ProfileFile& file, qint64 position) {
    file.writeString(kTipSection, u"Position", QString::number(position));
}

}  // namespace

bool TipsInstalled(const ProfileFile& file) {
    return file.sectionExists(kTipSection);
}

TipStep ShowNextTip(ProfileFile& file) {
    if (!TipsInstalled(file)) {
        return TipProblem::NotFound;
    }
    qint64 position = file.readInteger(kTipSection, u"Position", 0);
    const qint64 maximum = file.readInteger(kTipSection, u"Maximum", 1);
    QString tip = ReadTip(file, position);
    if (tip == kMissing) {
        position = 0;
        WritePosition(file, position);
        tip = ReadTip(file, position);
        if (tip == kMissing) {
            return TipProblem::Bad;
        }
    }
    TipShown shown{tip, QStringLiteral("Tip %1 of %2").arg(position + 1).arg(maximum + 1)};
    WritePosition(file, position + 1);
    return shown;
}

TipStep ShowPreviousTip(ProfileFile& file) {
    if (!TipsInstalled(file)) {
        return TipProblem::NotFound;
    }
    const qint64 position = file.readInteger(kTipSection, u"Position", 0);
    // Position names the tip after the one on show, so the one before it is two back; from the
    // first tip that wraps round to the last, key Maximum.
    if (position == 1 || position == 0) {
        const qint64 maximum = file.readInteger(kTipSection, u"Maximum", 0);
        WritePosition(file, position == 1 ? maximum : maximum - 1);
    } else {
        WritePosition(file, position - 2);
    }
    return ShowNextTip(file);
}

}  // namespace quorvel
