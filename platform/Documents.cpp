#include "platform/Documents.h"

#include <QDir>
#include <QStandardPaths>

namespace quorvel::platform {

namespace {
class QtDocuments final : public Documents {
public:
    QString folder() override {
        return QDir::toNativeSeparators(
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
};
}  // namespace

Documents& Documents::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtDocuments real;
    return real;
}

QString DataFolder() {
    const QChar sep = QDir::separator();
    QString folder = Documents::current().folder();
    if (!folder.endsWith(sep)) {
        folder += sep;
    }
    return folder + QStringLiteral("Quorvel") + sep;
}

}  // namespace quorvel::platform
