/*
 * Passes events on to Qt inside a try block, so that an exception ends here as an error box and
 * the event counts as not handled.
 */
#include "app/Application.h"

#include <exception>

#include "platform/MessageBoxes.h"

namespace quorvel {

QuorvelApplication::QuorvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorvelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        platform::ShowError(activeWindow(), QString::fromUtf8(error.what()));
    } catch (...) {
        platform::ShowError(activeWindow(), QStringLiteral("Unknown error."));
    }
    return false;
}

}  // namespace quorvel
