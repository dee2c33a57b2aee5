#include "ui/SequenceDialog.h"

#include "ui_SequenceDialog.h"

namespace quorvel {

QString ListKindName(const Kind& kind) {
    return kind.windowName.empty() ? QString::fromLatin1(kind.word).toUpper()
                                   : QString::fromLatin1(kind.windowName);
}

SequenceDialog::SequenceDialog(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SequenceDialog>()) {
    ui->setupUi(this);
    for (const Kind& kind : Kinds()) {
        ui->SequenceKind->addItem(ListKindName(kind), int(kind.kind));
    }
    connect(ui->SequenceButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->SequenceButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

SequenceDialog::~SequenceDialog() = default;

void SequenceDialog::setKind(SymbolKind kind) {
    ui->SequenceKind->setCurrentIndex(ui->SequenceKind->findData(int(kind)));
}

SequenceChoices SequenceDialog::choices() const {
    SequenceChoices c;
    c.kind = static_cast<SymbolKind>(ui->SequenceKind->currentData().toInt());
    c.first = ui->FirstNumber->text().trimmed().toStdString();
    c.prefixDigits = std::size_t(ui->PrefixDigits->value());
    c.count = ui->Count->value();
    c.step = ui->Step->value();
    return c;
}

}  // namespace quorvel
