#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class ClipboardWarning;
}

namespace quorvel {

// The clipboard warning: explains what to do when a program pastes only the characters.
// Closed by OK, Enter or the close button; how makes no difference.
class ClipboardWarning : public QDialog {
    Q_OBJECT

public:
    explicit ClipboardWarning(QWidget* parent = nullptr);
    ~ClipboardWarning() override;

    void setVisible(bool visible) override;

    // "Don't show this warning box again" is ticked.
    bool dontShowAgain() const;

private:
    std::unique_ptr<Ui::ClipboardWarning> ui;
};

}  // namespace quorvel
