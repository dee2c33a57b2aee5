#include "platform/PrintDialog.h"

#include <QPrintDialog>

namespace quorvel::platform {

namespace {

class QtPrintDialog final : public PrintDialog {
public:
    bool run(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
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
