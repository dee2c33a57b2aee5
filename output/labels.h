#pragma once

#include <QPoint>
#include <array>
#include <memory>

#include "PlacedDialog.h"

class QCheckBox;
class QRadioButton;
namespace Ui {
class TForm3;
}

// The label dialog: the label-sheet choice and whether to explain pasting.
class TForm3 : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{83, 25};
    static constexpr int kLabelSizes = 9;

    explicit TForm3(QWidget* mainWindow = nullptr);
    ~TForm3() override;

    // L1 to L9 by their number, 1 to 9; nullptr outside that range.
    QRadioButton* labelButton(int number) const;
    std::array<QRadioButton*, kLabelSizes> labelButtons() const;
    QCheckBox* explainPaste() const;

private:
    std::unique_ptr<Ui::TForm3> ui;
};
