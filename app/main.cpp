// Quorvel: makes EAN-8, EAN-13 and Bookland bar codes for the program's EAN typefaces.
#include <exception>

#include "app/AppWindows.h"
#include "app/Application.h"
#include "platform/MessageBoxes.h"
#include "ui/MainWindow.h"
#include "ui/widgets/QuorvelStyle.h"

int main(int argc, char** argv) {
    using namespace quorvel;
    QuorvelApplication app(argc, argv);
    QApplication::setStyle(new QuorvelStyle);
    try {
        AppWindows windows = CreateAppWindows();
        ShowMainWindow(*windows.mainWindow);
        QApplication::exec();
    } catch (const std::exception& error) {
        platform::ShowError(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
