#pragma once

#include <QPoint>
#include <memory>

#include "ui/widgets/PlacedDialog.h"

namespace Ui {
class TipDialog;
}

namespace quorvel {

// The tip of the day: one tip at a time over a drawn background, with a Tip N of M counter.
class TipDialog : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{81, 100};

    explicit TipDialog(QWidget* mainWindow = nullptr);
    ~TipDialog() override;

private:
    std::unique_ptr<Ui::TipDialog> ui;
};

}  // namespace quorvel
