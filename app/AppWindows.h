#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>

class QWidget;

namespace quorvel {

class AboutBox;
class ClipboardWarning;
class ExportDialog;
class LabelDialog;
class ListWindow;
class MainWindow;
class StartAndClose;
class TipDialog;
class UpdateReminder;

// Every window of the program. All exist, hidden, before the main window is shown, and live
// until the program ends. The dialogs are not Qt children of the main window, so that looking
// up a control of the main window by objectName never finds one of a dialog.
struct AppWindows {
    AppWindows();
    ~AppWindows();
    AppWindows(AppWindows&&) noexcept;
    AppWindows& operator=(AppWindows&&) noexcept;

    // In the order of creation.
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ClipboardWarning> clipboardWarning;
    std::unique_ptr<TipDialog> tip;
    std::unique_ptr<AboutBox> about;
    std::unique_ptr<ExportDialog> exportDialog;
    std::unique_ptr<LabelDialog> labels;
    std::unique_ptr<UpdateReminder> updateReminder;
    std::unique_ptr<ListWindow> list;
    // Runs when the main window first shows and when it closes; goes before the windows.
    std::unique_ptr<StartAndClose> sequences;
};

// Creates the windows in the program's order, hands the dialogs to the main window and wires
// the start-up and close sequences. `created`, when given, is told of each window as soon as
// it exists.
AppWindows CreateAppWindows(const std::function<void(QWidget*)>& created = {});

// Places the main window's frame at the centre of its screen.
void CentreOnDesktop(QWidget& window);

// Shows the main window as the program starts: at its stored position where the settings file
// holds one, else centred, and asks for the focus.
void ShowMainWindow(QWidget& window);

// Whether a window's frame would show on any of the screens, if only by a pixel.
bool OnSomeScreen(const QRect& frame, const QList<QRect>& screens);

// Moves the main window to a stored position; a position from which the window would show on
// no screen (one from a monitor no longer there) centres it instead, as a first run does.
void MoveToStoredPosition(QWidget& window, QPoint stored);

}  // namespace quorvel
