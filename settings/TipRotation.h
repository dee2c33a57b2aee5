#pragma once

#include <QString>
#include <variant>

namespace quorvel {

class ProfileFile;

// One tip as the tip dialog shows it.
struct TipShown {
    QString text;
    QString counter;  // "Tip 3 of 30"

    bool operator==(const TipShown&) const = default;
};

// Why no tip is shown: the tips are not installed (no section TipoftheDay), or neither the
// tip at the stored position nor the first tip is there.
enum class TipProblem { NotFound, Bad };

using TipStep = std::variant<TipShown, TipProblem>;

// The next tip: the one at the stored Position, or the first when that one is missing; the
// Position after it is stored. Reads and writes the file afresh at every call. Throws
// ProfileWriteError when a write is refused.
TipStep ShowNextTip(ProfileFile& file);

// One tip back: stores the Position of the tip before the one on show, then shows it.
TipStep ShowPreviousTip(ProfileFile& file);

// Whether the tips are installed: the section TipoftheDay holds a key.
bool TipsInstalled(const ProfileFile& file);

}  // namespace quorvel
