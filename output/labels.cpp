/*
 * Shows nine label buttons and a check box about pasting, and hands out these widgets so that
 * callers read the choice themselves; its own button only closes it.
 */
#include "labels.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui_labels.h"

static void initOutputResources() {
    Q_INIT_RESOURCE(output);
}

TForm3::TForm3(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::TForm3>()) {
    initOutputResources();
    ui->setupUi(this);
    fixSize();
    connect(ui->ExitLabels, &QPushButton::clicked, this, &QDialog::reject);
}

TForm3::~TForm3() = default;

std::array<QRadioButton*, TForm3::kLabelSizes> TForm3::labelButtons() const {
    return {ui->L1, ui->L2, ui->L3, ui->L4, ui->L5, ui->L6, ui->L7, ui->L8, ui->L9};
}

QRadioButton* TForm3::labelButton(int number) const {
    if (number < 1 || number > kLabelSizes) {
        return nullptr;
    }
    // Numbers count from 1 and the array from 0: number 9 is index 8, the last.
    return labelButtons()[static_cast<std::size_t>(number - 1)];
}

QCheckBox* TForm3::explainPaste() const {
    return ui->ExplainPaste;
}
