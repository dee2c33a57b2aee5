#include "ui/widgets/PlacedDialog.h"

#include "ui/widgets/ButtonPictures.h"

namespace quorvel {

PlacedDialog::PlacedDialog(QWidget* mainWindow, QPoint offsetFromMain)
    : QDialog(mainWindow), mainWindow_(mainWindow), offsetFromMain_(offsetFromMain) {
    // Only the title bar's close box. Set before the window has a form: changing the flags
    // later would hide it again.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void PlacedDialog::ensureForm() const {
    if (formBuilt_) {
        return;
    }
    auto* self = const_cast<PlacedDialog*>(this);
    self->formBuilt_ = true;
    LoadPictures();
    self->buildForm();
}

void PlacedDialog::fixSize() {
    setFixedSize(size());
}

void PlacedDialog::setVisible(bool visible) {
    if (visible) {
        ensureForm();
    }
    QDialog::setVisible(visible);
}

void PlacedDialog::showEvent(QShowEvent* event) {
    if (mainWindow_) {
        move(mainWindow_->frameGeometry().topLeft() + offsetFromMain_);
    }
    QDialog::showEvent(event);
}

}  // namespace quorvel
