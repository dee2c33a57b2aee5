#include "ui/PointSize.h"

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

PointSizeReading ReadPointSize(const QString& text) {
    const auto value = ParseWholeNumber(text);
    if (!value) {
        return Failure(NotWholeNumberMessage(text).toStdString());
    }
    if (*value <= 0) {
        return Failure(QStringLiteral("\"%1\" is not a valid point size.").arg(text).toStdString());
    }
    return *value;
}

}  // namespace quorvel
