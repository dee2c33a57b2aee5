#pragma once

#include <QPoint>
#include <memory>

#include "ui/widgets/PlacedDialog.h"

namespace Ui {
class UpdateReminder;
}

namespace quorvel {

// The yearly update reminder: Yes, No, or stop showing it.
class UpdateReminder : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{80, 65};

    explicit UpdateReminder(QWidget* mainWindow = nullptr);
    ~UpdateReminder() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::UpdateReminder> ui;
};

}  // namespace quorvel
