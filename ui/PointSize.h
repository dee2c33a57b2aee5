#pragma once

#include <QString>
#include <optional>

namespace quorvel {

// The point-size text read as a whole number (decimal, optional sign, blanks around it
// allowed); nullopt when it is not one.
std::optional<int> ParseWholeNumber(const QString& text);

// The message that refuses a text that is not a whole number.
QString NotWholeNumberMessage(const QString& text);

// A point-size text as a size in points: a whole number above 0 (Qt would quietly ignore any
// other size), or the message that tells the user why the text is not one.
struct PointSizeReading {
    std::optional<int> points;
    QString problem;  // empty when points holds the size
};
PointSizeReading ReadPointSize(const QString& text);

}  // namespace quorvel
