#include "ui/widgets/PlacedDialog.h"

#include <QLabel>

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

void PlacedDialog::setPicture(QLabel* label, const QString& name) {
    pictureLabel_ = label;
    pictureName_ = name;
}

void PlacedDialog::showEvent(QShowEvent* event) {
    if (pictureLabel_ != nullptr && pictureLabel_->pixmap().isNull()) {
        pictureLabel_->setPixmap(QPixmap(QStringLiteral(":/pictures/%1.svg").arg(pictureName_)));
    }
    if (mainWindow_) {
        move(mainWindow_->frameGeometry().topLeft() + offsetFromMain_);
    }
    QDialog::showEvent(event);
}

}  // namespace quorvel
