#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace quorvel {

// The point-size text read as a whole number (decimal, optional sign, blanks around it
// allowed); nullopt when it is not one.
std::optional<int> ParseWholeNumber(const QString& text);

// The message that refuses a text that is not a whole number.
QString NotWholeNumberMessage(const QString& text);

// Reads a point-size text. When it is not a whole number, or not above 0 (Qt would quietly
// ignore such a size), the user is told so in an error box over parent and nullopt comes back,
// so the caller can stop before changing anything.
std::optional<int> ReadPointSize(const QString& text, QWidget* parent);

}  // namespace quorvel
