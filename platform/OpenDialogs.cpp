#include "platform/OpenDialogs.h"

#include <QFileDialog>

namespace quorvel::platform {

namespace {

class QtOpenDialogs final : public OpenDialogs {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& title,
                                    const QStringList& filters, const QString& folder) override {
        QFileDialog dialog(parent, title, folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> chooseFolder(QWidget* parent, const QString& title,
                                        const QString& folder) override {
        QFileDialog dialog(parent, title, folder);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    }
};

}  // namespace

OpenDialogs& OpenDialogs::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtOpenDialogs real;
    return real;
}

}  // namespace quorvel::platform
