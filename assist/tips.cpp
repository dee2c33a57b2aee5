#include "tips.h"

#include <QToolButton>

#include "ui_tips.h"

static void initAssistResources() {
    Q_INIT_RESOURCE(assist);
}

TTip::TTip(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::TTip>()) {
    initAssistResources();
    ui->setupUi(this);
    fixSize();
    connect(ui->ExitTips, &QToolButton::clicked, this, &QDialog::reject);
}

TTip::~TTip() = default;
