#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Replaceable.h"

class QWidget;

namespace quorvel::platform {

// The system's dialogs that pick what exists: a file to read, a folder to write into. Tests
// install a fake to answer them.
class OpenDialogs : public Replaceable<OpenDialogs> {
public:
    virtual ~OpenDialogs() = default;
    // A file to open, starting in `folder`, offering the `filters` ("Name (*.ext *.ext)");
    // nullopt when the user cancels.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title,
                                            const QStringList& filters, const QString& folder) = 0;
    // A folder, starting at `folder`; nullopt when the user cancels.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& title,
                                                const QString& folder) = 0;

    static OpenDialogs& current();
};

}  // namespace quorvel::platform
