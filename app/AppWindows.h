#pragma once

#include <functional>
#include <memory>

class QWidget;
class TConvert;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TTip;
class TWarningBox;

// Every window of the program. All exist, hidden, before the main window is shown, and live
// until the program ends. The dialogs are not Qt children of the main window, so that looking
// up a control of the main window by objectName never finds one of a dialog.
struct AppWindows {
    AppWindows();
    ~AppWindows();
    AppWindows(AppWindows&&) noexcept;
    AppWindows& operator=(AppWindows&&) noexcept;

    // In the order of creation.
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TWarningBox> warningBox;
    std::unique_ptr<TTip> tip;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TConvert> convert;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
};

// Creates the windows in the program's order and hands them to the main window. `created`,
// when given, is told of each window as soon as it exists.
AppWindows CreateAppWindows(const std::function<void(QWidget*)>& created = {});

// Places the main window at the centre of its screen.
void CentreOnDesktop(QWidget& window);
