#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

namespace quorvel {

// A fixed-size modal dialog whose frame stands at its own offset from the main window's frame
// corner every time it opens, the first time included.
//
// Its form is made the first time it is needed: when the dialog is shown, or when one of its
// members reads or sets a control. The program creates every window at start, and the main
// window appears sooner when the dialogs are only objects until then.
class PlacedDialog : public QDialog {
    Q_OBJECT

public:
    PlacedDialog(QWidget* mainWindow, QPoint offsetFromMain);

    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    QWidget* mainWindow() const { return mainWindow_; }

    // Makes the form now, unless it is made already. Making it changes nothing a caller sees
    // but the controls being there, so const members may ask for it.
    void ensureForm() const;
    bool formBuilt() const { return formBuilt_; }

    void setVisible(bool visible) override;

protected:
    // Sets up the form's controls and connects them; runs once.
    virtual void buildForm() = 0;
    // Call at the end of buildForm(): keeps the size the form was designed at.
    void fixSize();

private:
    QPointer<QWidget> mainWindow_;
    QPoint offsetFromMain_;
    bool formBuilt_ = false;
};

}  // namespace quorvel
