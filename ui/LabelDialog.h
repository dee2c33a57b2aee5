#pragma once

#include <QPoint>
#include <array>
#include <memory>

#include "ui/widgets/PlacedDialog.h"

class QRadioButton;
namespace Ui {
class LabelDialog;
}

namespace quorvel {

struct StoredChoices;

// The label dialog: the label-sheet choice and whether to explain pasting.
class LabelDialog : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{83, 25};

    explicit LabelDialog(QWidget* mainWindow = nullptr);
    ~LabelDialog() override;

    // 1 to 8 for the checked one of L1 to L8, else 9 (Custom).
    int labelSize() const;

    // The stored label size and paste explanation.
    void applyChoices(const StoredChoices& choices);
    void collectChoices(StoredChoices& choices) const;

private:
    // L1 to L9.
    std::array<QRadioButton*, 9> labelButtons() const;

    std::unique_ptr<Ui::LabelDialog> ui;
};

}  // namespace quorvel
