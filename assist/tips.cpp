#include "tips.h"

#include <QToolButton>

#include "ui_tips.h"

static void initAssistResources() {
    Q_INIT_RESOURCE(assist);
}

TTip::TTip(QWidget* mainWindow)
    : QDialog(mainWindow), ui(std::make_unique<Ui::TTip>()), mainWindow_(mainWindow) {
    initAssistResources();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    connect(ui->ExitTips, &QToolButton::clicked, this, &QDialog::reject);
}

TTip::~TTip() = default;

void TTip::showEvent(QShowEvent* event) {
    if (mainWindow_) {
        move(mainWindow_->frameGeometry().topLeft() + kOffsetFromMain);
    }
    QDialog::showEvent(event);
}
