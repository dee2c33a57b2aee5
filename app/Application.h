#pragma once

#include <QApplication>

namespace quorvel {

// The application object. An exception that escapes an event handler is shown in an error
// box with its text, and the event loop goes on.
class QuorvelApplication : public QApplication {
    Q_OBJECT

public:
    QuorvelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quorvel
