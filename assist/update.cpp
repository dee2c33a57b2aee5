#include "update.h"

#include <QPushButton>

#include "ui_update.h"

static void initAssistResources() {
    Q_INIT_RESOURCE(assist);
}

TForm4::TForm4(QWidget* mainWindow)
    : QDialog(mainWindow), ui(std::make_unique<Ui::TForm4>()), mainWindow_(mainWindow) {
    initAssistResources();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    connect(ui->NoUpdate, &QPushButton::clicked, this, &QDialog::reject);
}

TForm4::~TForm4() = default;

void TForm4::showEvent(QShowEvent* event) {
    if (mainWindow_) {
        move(mainWindow_->frameGeometry().topLeft() + kOffsetFromMain);
    }
    // No button is the default; the focused one answers Enter, so Enter means Yes.
    ui->CheckUpdate->setFocus();
    QDialog::showEvent(event);
}
