#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QString>

class QLabel;

namespace quorvel {

// A fixed-size modal dialog that stands at its own offset from the main window's frame
// corner every time it opens.
class PlacedDialog : public QDialog {
    Q_OBJECT

public:
    PlacedDialog(QWidget* mainWindow, QPoint offsetFromMain);

    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    QWidget* mainWindow() const { return mainWindow_; }

protected:
    // Call after the form is set up: fixes the size the form was designed at and leaves
    // only the title bar's close box.
    void fixSize();
    // The dialog's background picture, one of the program's own; drawn when the dialog is
    // first shown, so that creating every window at start stays quick.
    void setPicture(QLabel* label, const QString& name);
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> mainWindow_;
    QPoint offsetFromMain_;
    QLabel* pictureLabel_ = nullptr;
    QString pictureName_;
};

}  // namespace quorvel
