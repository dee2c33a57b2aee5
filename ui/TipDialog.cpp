#include "ui/TipDialog.h"

#include <QToolButton>

#include "ui_TipDialog.h"

namespace quorvel {

TipDialog::TipDialog(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::TipDialog>()) {
    ui->setupUi(this);
    fixSize();
    connect(ui->ExitTips, &QToolButton::clicked, this, &QDialog::reject);
}

TipDialog::~TipDialog() = default;

}  // namespace quorvel
