#pragma once

#include <QPoint>
#include <memory>

#include "PlacedDialog.h"

namespace Ui {
class TTip;
}

// The tip of the day: one tip at a time over a drawn background, with a Tip N of M counter.
class TTip : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{81, 100};

    explicit TTip(QWidget* mainWindow = nullptr);
    ~TTip() override;

private:
    std::unique_ptr<Ui::TTip> ui;
};
