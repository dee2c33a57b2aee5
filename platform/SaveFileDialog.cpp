#include "platform/SaveFileDialog.h"

#include <QFileDialog>

namespace quorvel::platform {

namespace {

class QtSaveFileDialog final : public SaveFileDialog {
public:
    std::optional<SaveFileAnswer> run(QWidget* parent, const SaveFileRequest& request) override {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDirectory(request.folder);
        dialog.setNameFilters(request.filters);
        if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size()) {
            dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const auto index = request.filters.indexOf(dialog.selectedNameFilter());
        return SaveFileAnswer{dialog.selectedFiles().constFirst(),
                              index >= 0 ? int(index) + 1 : request.filterIndex};
    }
};

}  // namespace

SaveFileDialog& SaveFileDialog::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtSaveFileDialog real;
    return real;
}

QStringList FiltersFromPairs(const QString& pairs) {
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    }
    return filters;
}

}  // namespace quorvel::platform
