#include "graphic.h"

#include <QPushButton>
#include <QRadioButton>

#include "ui_graphic.h"

static void initOutputResources() {
    Q_INIT_RESOURCE(output);
}

TConvert::TConvert(QWidget* mainWindow)
    : QDialog(mainWindow), ui(std::make_unique<Ui::TConvert>()), mainWindow_(mainWindow) {
    initOutputResources();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TConvert::~TConvert() = default;

QRadioButton* TConvert::rb300() const {
    return ui->RB300;
}
QRadioButton* TConvert::rb600() const {
    return ui->RB600;
}
QRadioButton* TConvert::rb900() const {
    return ui->RB900;
}
QRadioButton* TConvert::rb1200() const {
    return ui->RB1200;
}

std::array<QRadioButton*, 4> TConvert::resolutionButtons() const {
    return {ui->RB300, ui->RB600, ui->RB900, ui->RB1200};
}

void TConvert::showEvent(QShowEvent* event) {
    if (mainWindow_) {
        move(mainWindow_->frameGeometry().topLeft() + kOffsetFromMain);
    }
    QDialog::showEvent(event);
}
