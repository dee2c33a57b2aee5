#include "ui/UpdateReminder.h"

#include <QPushButton>

#include "ui_UpdateReminder.h"

namespace quorvel {

UpdateReminder::UpdateReminder(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::UpdateReminder>()) {
    ui->setupUi(this);
    fixSize();
    connect(ui->NoUpdate, &QPushButton::clicked, this, &QDialog::reject);
}

UpdateReminder::~UpdateReminder() = default;

void UpdateReminder::showEvent(QShowEvent* event) {
    // No button is the default; the focused one answers Enter, so Enter means Yes.
    ui->CheckUpdate->setFocus();
    PlacedDialog::showEvent(event);
}

}  // namespace quorvel
