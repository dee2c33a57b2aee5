#include "Application.h"

#include <exception>

#include "MessageBoxes.h"

QuorvelApplication::QuorvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorvelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        quorvel::platform::showError(activeWindow(), QString::fromUtf8(error.what()));
    } catch (...) {
        quorvel::platform::showError(activeWindow(), QStringLiteral("Unknown error."));
    }
    return false;
}
