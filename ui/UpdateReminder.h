#pragma once

#include <QPoint>
#include <memory>

#include "ui/widgets/PlacedDialog.h"

namespace Ui {
class UpdateReminder;
}

namespace quorvel {

class BarCodeSource;

// The yearly update reminder: Yes, No, or stop showing it.
class UpdateReminder : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{80, 65};

    enum class Answer { Yes, No, StopShowing };

    explicit UpdateReminder(QWidget* mainWindow = nullptr);
    ~UpdateReminder() override;

    // Modally; the close box answers No.
    Answer ask(BarCodeSource& source);

public slots:
    // Yes: the update page opens in the browser, and the main window's input gets the focus.
    void visitUpdatePage();
    void stopShowing();

protected:
    void buildForm() override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::UpdateReminder> ui;
    BarCodeSource* source_ = nullptr;
    Answer answer_ = Answer::No;
};

}  // namespace quorvel
