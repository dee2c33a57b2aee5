#pragma once

#include <QPoint>
#include <QString>

#include "platform/Replaceable.h"

class QWidget;

namespace quorvel::platform {

// Where a warning box's top-left corner goes: 100 pixels right of and below the main window's
// top-left corner, in screen coordinates taken at the moment of the call.
QPoint WarningBoxTopLeft(const QWidget& mainWindow);

class MessageBoxes : public Replaceable<MessageBoxes> {
public:
    virtual ~MessageBoxes() = default;
    // Caption "Warning", warning icon, a single OK, its frame placed at
    // WarningBoxTopLeft(mainWindow). The box belongs to owner, which the window manager keeps
    // under it: the main window, or the dialog that raises the box.
    virtual void warning(QWidget& owner, const QWidget& mainWindow, const QString& text) = 0;
    // A plain error box over parent (which may be null) with one OK.
    virtual void error(QWidget* parent, const QString& text) = 0;

    static MessageBoxes& current();
};

inline void ShowWarning(QWidget& mainWindow, const QString& text) {
    MessageBoxes::current().warning(mainWindow, mainWindow, text);
}
// A warning raised from an open dialog: it stands where every warning does, but belongs to the
// dialog, so that the main window is not raised over the dialog with it.
inline void ShowWarningOver(QWidget& dialog, const QWidget& mainWindow, const QString& text) {
    MessageBoxes::current().warning(dialog, mainWindow, text);
}
inline void ShowError(QWidget* parent, const QString& text) {
    MessageBoxes::current().error(parent, text);
}

}  // namespace quorvel::platform
