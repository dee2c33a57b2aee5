// Quorvel: makes EAN-8, EAN-13 and Bookland bar codes for the program's EAN typefaces.
#include <exception>

#include "AppWindows.h"
#include "Application.h"
#include "EAN.h"
#include "MessageBoxes.h"
#include "Style.h"

int main(int argc, char** argv) {
    QuorvelApplication app(argc, argv);
    QApplication::setStyle(new QuorvelStyle);
    try {
        AppWindows windows = CreateAppWindows();
        CentreOnDesktop(*windows.form1);
        windows.form1->show();
        // Ask for the focus at once: the start-up sequence runs on the first activation and
        // must come before the user's first click, also where no window manager activates.
        windows.form1->activateWindow();
        QApplication::exec();
    } catch (const std::exception& error) {
        quorvel::platform::showError(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
