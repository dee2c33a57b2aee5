#pragma once

#include <QPoint>
#include <memory>

#include "PlacedDialog.h"

namespace Ui {
class TForm4;
}

// The yearly update reminder: Yes, No, or stop showing it.
class TForm4 : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{80, 65};

    explicit TForm4(QWidget* mainWindow = nullptr);
    ~TForm4() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TForm4> ui;
};
