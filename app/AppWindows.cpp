#include "AppWindows.h"

#include <QScreen>

#include "About.h"
#include "EAN.h"
#include "graphic.h"
#include "labels.h"
#include "tips.h"
#include "update.h"
#include "warning.h"

AppWindows::AppWindows() = default;
AppWindows::~AppWindows() = default;
AppWindows::AppWindows(AppWindows&&) noexcept = default;
AppWindows& AppWindows::operator=(AppWindows&&) noexcept = default;

namespace {

template <class Window>
std::unique_ptr<Window> create(const std::function<void(QWidget*)>& created) {
    auto window = std::make_unique<Window>();
    if (created) {
        created(window.get());
    }
    return window;
}

}  // namespace

AppWindows CreateAppWindows(const std::function<void(QWidget*)>& created) {
    AppWindows w;
    w.form1 = create<TForm1>(created);
    w.warningBox = create<TWarningBox>(created);
    w.tip = create<TTip>(created);
    w.form2 = create<TForm2>(created);
    w.convert = create<TConvert>(created);
    w.form3 = create<TForm3>(created);
    w.form4 = create<TForm4>(created);

    // Each dialog places itself relative to the main window whenever it opens.
    TForm1* main = w.form1.get();
    w.tip->setMainWindow(main);
    w.form2->setMainWindow(main);
    w.convert->setMainWindow(main);
    w.form3->setMainWindow(main);
    w.form4->setMainWindow(main);

    MainDialogs dialogs;
    dialogs.warningBox = w.warningBox.get();
    dialogs.tip = w.tip.get();
    dialogs.about = w.form2.get();
    dialogs.convert = w.convert.get();
    dialogs.labels = w.form3.get();
    dialogs.update = w.form4.get();
    main->setDialogs(dialogs);
    return w;
}

void CentreOnDesktop(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect desktop = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(desktop.center());
    window.move(frame.topLeft());
}
