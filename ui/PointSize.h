#pragma once

#include <QString>
#include <optional>

#include "core/Outcome.h"

namespace quorvel {

// The point-size text read as a whole number (decimal, optional sign, blanks around it
// allowed); nullopt when it is not one.
std::optional<int> ParseWholeNumber(const QString& text);

// The message that refuses a text that is not a whole number.
QString NotWholeNumberMessage(const QString& text);

// A point-size text as a size in points: a whole number above 0 (Qt would quietly ignore any
// other size), or the message that tells the user why the text is not one.
using PointSizeReading = Outcome<int>;
PointSizeReading ReadPointSize(const QString& text);

}  // namespace quorvel
