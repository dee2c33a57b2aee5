#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TWarningBox;
}

// The clipboard warning: explains what to do when a program pastes only the characters.
// Closed by OK, Enter or the close button; how makes no difference.
class TWarningBox : public QDialog {
    Q_OBJECT

public:
    explicit TWarningBox(QWidget* parent = nullptr);
    ~TWarningBox() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TWarningBox> ui;
};
