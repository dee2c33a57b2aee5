#pragma once

#include <QDialog>
#include <memory>

#include "core/ListInput.h"

namespace Ui {
class SequenceDialog;
}

namespace quorvel {

// The list window's Sequence: the kind, the first number, the company prefix's digits, how many
// numbers and the step between them.
class SequenceDialog : public QDialog {
    Q_OBJECT

public:
    explicit SequenceDialog(QWidget* parent = nullptr);
    ~SequenceDialog() override;

    SequenceChoices choices() const;
    void setKind(SymbolKind kind);

private:
    std::unique_ptr<Ui::SequenceDialog> ui;
};

// The kinds a list offers, in the table's order, as the window names them.
QString ListKindName(const Kind& kind);

}  // namespace quorvel
