#include "ui/widgets/PlacedDialog.h"

#include "ui/widgets/ButtonPictures.h"

namespace quorvel {

PlacedDialog::PlacedDialog(QWidget* mainWindow, QPoint offsetFromMain)
    : QDialog(mainWindow), mainWindow_(mainWindow), offsetFromMain_(offsetFromMain) {
    LoadPictures();
}

void PlacedDialog::fixSize() {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
}

void PlacedDialog::showEvent(QShowEvent* event) {
    if (mainWindow_) {
        move(mainWindow_->frameGeometry().topLeft() + offsetFromMain_);
    }
    QDialog::showEvent(event);
}

}  // namespace quorvel
