#include "app/AppWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "app/StartAndClose.h"
#include "platform/Documents.h"
#include "platform/WindowPlace.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "ui/AboutBox.h"
#include "ui/ClipboardWarning.h"
#include "ui/ExportDialog.h"
#include "ui/LabelDialog.h"
#include "ui/ListWindow.h"
#include "ui/MainWindow.h"
#include "ui/TipDialog.h"
#include "ui/UpdateReminder.h"

namespace quorvel {

AppWindows::AppWindows() = default;
AppWindows::~AppWindows() = default;
AppWindows::AppWindows(AppWindows&&) noexcept = default;
AppWindows& AppWindows::operator=(AppWindows&&) noexcept = default;

namespace {

template <class Window>
std::unique_ptr<Window> Create(const std::function<void(QWidget*)>& created) {
    auto window = std::make_unique<Window>();
    if (created) {
        created(window.get());
    }
    return window;
}

}  // namespace

AppWindows CreateAppWindows(const std::function<void(QWidget*)>& created) {
    AppWindows w;
    w.mainWindow = Create<MainWindow>(created);
    w.clipboardWarning = Create<ClipboardWarning>(created);
    w.tip = Create<TipDialog>(created);
    w.about = Create<AboutBox>(created);
    w.exportDialog = Create<ExportDialog>(created);
    w.labels = Create<LabelDialog>(created);
    w.updateReminder = Create<UpdateReminder>(created);
    w.list = Create<ListWindow>(created);

    // Each dialog places itself relative to the main window whenever it opens.
    MainWindow* main = w.mainWindow.get();
    w.tip->setMainWindow(main);
    w.about->setMainWindow(main);
    w.exportDialog->setMainWindow(main);
    w.labels->setMainWindow(main);
    w.updateReminder->setMainWindow(main);
    w.list->setMainWindow(main);
    w.list->setSources(main, w.exportDialog.get());

    main->setDialogs({w.clipboardWarning.get(), w.tip.get(), w.about.get(), w.exportDialog.get(),
                      w.labels.get(), w.list.get()});
    w.sequences = std::make_unique<StartAndClose>(w);
    return w;
}

void CentreOnDesktop(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    platform::CentreFrame(window, screen->availableGeometry(), nullptr);
}

bool OnSomeScreen(const QRect& frame, const QList<QRect>& screens) {
    return std::any_of(screens.begin(), screens.end(),
                       [&frame](const QRect& screen) { return screen.intersects(frame); });
}

// The start-up moves the window to its stored position; shown there from the start, it need not
// move once on the screen, where the move shows and the display server redraws what it uncovers.
void ShowMainWindow(QWidget& window) {
    const ProfileFile file(SettingsFilePath(platform::DataFolder()));
    if (const auto stored = StoredPosition(file)) {
        MoveToStoredPosition(window, *stored);
    } else {
        CentreOnDesktop(window);
    }
    window.show();
    // Ask for the focus at once: the user's first keys go to the program, also where no window
    // manager activates windows.
    window.activateWindow();
}

void MoveToStoredPosition(QWidget& window, QPoint stored) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens << screen->geometry();
    }
    const QRect frame(stored, window.frameGeometry().size());
    if (OnSomeScreen(frame, screens)) {
        window.move(stored);
    } else {
        CentreOnDesktop(window);
    }
}

}  // namespace quorvel
