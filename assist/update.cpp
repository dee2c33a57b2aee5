#include "update.h"

#include <QPushButton>

#include "ui_update.h"

static void initAssistResources() {
    Q_INIT_RESOURCE(assist);
}

TForm4::TForm4(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::TForm4>()) {
    initAssistResources();
    ui->setupUi(this);
    fixSize();
    connect(ui->NoUpdate, &QPushButton::clicked, this, &QDialog::reject);
}

TForm4::~TForm4() = default;

void TForm4::showEvent(QShowEvent* event) {
    // No button is the default; the focused one answers Enter, so Enter means Yes.
    ui->CheckUpdate->setFocus();
    PlacedDialog::showEvent(event);
}
