#pragma once

#include <QPoint>
#include <memory>

#include "settings/TipRotation.h"
#include "ui/widgets/PlacedDialog.h"

namespace Ui {
class TipDialog;
}

namespace quorvel {

// The tip of the day: one tip at a time over a drawn background, with a Tip N of M counter.
// The tips and the place in their rotation live in the settings file, which every step opens
// afresh; the dialog keeps only what it shows.
class TipDialog : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{81, 100};

    explicit TipDialog(QWidget* mainWindow = nullptr);
    ~TipDialog() override;

public slots:
    void showNextTip();
    void showPreviousTip();

protected:
    void buildForm() override;
    // Each opening shows the next tip, once the dialog stands; getting the focus back after one
    // of its own message boxes does not count as an opening.
    void showEvent(QShowEvent* event) override;

private:
    void display(const TipStep& step);
    void tell(const QString& message);

    std::unique_ptr<Ui::TipDialog> ui;
};

}  // namespace quorvel
