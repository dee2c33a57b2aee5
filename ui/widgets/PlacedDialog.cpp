#include "ui/widgets/PlacedDialog.h"

#include "platform/WindowPlace.h"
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
        if (mainWindow_ && !isVisible()) {
            platform::PlaceFrame(*this, mainWindow_->frameGeometry().topLeft() + offsetFromMain_,
                                 mainWindow_);
        }
    }
    QDialog::setVisible(visible);
}

}  // namespace quorvel
