#include "platform/MessageBoxes.h"

#include <QMessageBox>
#include <QWidget>

namespace quorvel::platform {

namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    void warning(QWidget& mainWindow, const QString& text) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok,
                        &mainWindow);
        // An explicit move keeps QDialog from centring the box over its parent.
        box.move(WarningBoxTopLeft(mainWindow));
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
