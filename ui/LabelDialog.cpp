#include "ui/LabelDialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "settings/StoredChoices.h"
#include "ui_LabelDialog.h"

namespace quorvel {

namespace {

constexpr int kCustom = 9;

}  // namespace

LabelDialog::LabelDialog(QWidget* mainWindow)
    : PlacedDialog(mainWindow, kOffsetFromMain), ui(std::make_unique<Ui::LabelDialog>()) {
    ui->setupUi(this);
    fixSize();
    connect(ui->ExitLabels, &QPushButton::clicked, this, &QDialog::reject);
}

LabelDialog::~LabelDialog() = default;

std::array<QRadioButton*, 9> LabelDialog::labelButtons() const {
    return {ui->L1, ui->L2, ui->L3, ui->L4, ui->L5, ui->L6, ui->L7, ui->L8, ui->L9};
}

int LabelDialog::labelSize() const {
    const auto buttons = labelButtons();
    for (int size = 1; size < kCustom; ++size) {
        if (buttons[std::size_t(size - 1)]->isChecked())
            return size;
    }
    return kCustom;
}

void LabelDialog::applyChoices(const StoredChoices& choices) {
    const int size =
        choices.labelSize >= 1 && choices.labelSize < kCustom ? choices.labelSize : kCustom;
    labelButtons()[std::size_t(size - 1)]->setChecked(true);
    ui->ExplainPaste->setChecked(choices.labelExplain);
}

void LabelDialog::collectChoices(StoredChoices& choices) const {
    choices.labelSize = labelSize();
    choices.labelExplain = ui->ExplainPaste->isChecked();
}

}  // namespace quorvel
