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
        QApplication::exec();
    } catch (const std::exception& error) {
        quorvel::platform::showError(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
