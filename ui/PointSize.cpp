#include "ui/PointSize.h"

#include "platform/MessageBoxes.h"

namespace quorvel {

std::optional<int> ParseWholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

QString NotWholeNumberMessage(const QString& text) {
    return QStringLiteral("\"%1\" is not a valid whole number.").arg(text);
}

std::optional<int> ReadPointSize(const QString& text, QWidget* parent) {
    const auto value = ParseWholeNumber(text);
    if (!value) {
        platform::ShowError(parent, NotWholeNumberMessage(text));
        return std::nullopt;
    }
    if (*value <= 0) {
        platform::ShowError(parent, QStringLiteral("\"%1\" is not a valid point size.").arg(text));
        return std::nullopt;
    }
    return value;
}

}  // namespace quorvel
