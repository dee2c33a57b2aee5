#include "platform/PrintDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "platform/Documents.h"

namespace quorvel::platform {

namespace {

// Printing to a file proposes a name in `folder`, not in the folder the program was started
// from. The dialog has no call for it: its file name box is set once it is shown.
void ProposeFileIn(QDialog& dialog, const QString& folder) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (name == nullptr) {
        return;
    }
    const QString file = QFileInfo(name->text()).fileName();
    name->setText(QDir(folder).filePath(file.isEmpty() ? QStringLiteral("print.pdf") : file));
}

class QtPrintDialog final : public PrintDialog {
public:
    bool run(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        const QString folder = lastFolder_.isEmpty() ? Documents::current().folder() : lastFolder_;
        QTimer::singleShot(0, &dialog, [&dialog, folder] { ProposeFileIn(dialog, folder); });
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        if (!printer.outputFileName().isEmpty()) {
            lastFolder_ = QFileInfo(printer.outputFileName()).absolutePath();
        }
        return true;
    }

private:
    QString lastFolder_;  // of the last print to a file
};

}  // namespace

PrintDialog& PrintDialog::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtPrintDialog real;
    return real;
}

}  // namespace quorvel::platform
