#include "platform/MessageBoxes.h"

#include <QMessageBox>
#include <QWidget>

#include "platform/WindowPlace.h"

namespace quorvel::platform {

namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    void warning(QWidget& owner, const QWidget& mainWindow, const QString& text) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok,
                        &owner);
        // A message box sizes itself as it opens, and Qt then takes a point given before as the
        // inside's; made now, the box is placed by the main window's frame. Placing it also
        // keeps QDialog from centring the box over its parent.
        box.winId();
        PlaceFrame(box, WarningBoxTopLeft(mainWindow), &mainWindow);
        box.exec();
    }

    void error(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok,
                        parent);
        box.exec();
    }
};

}  // namespace

QPoint WarningBoxTopLeft(const QWidget& mainWindow) {
    return mainWindow.frameGeometry().topLeft() + QPoint(100, 100);
}

MessageBoxes& MessageBoxes::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtMessageBoxes real;
    return real;
}

}  // namespace quorvel::platform
