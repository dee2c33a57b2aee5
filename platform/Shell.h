#pragma once

#include <QString>
#include <QUrl>

#include "platform/Replaceable.h"

namespace quorvel::platform {

// One request to the desktop shell to open a document or a web address with the application
// the desktop associates with it.
struct ShellRequest {
    QString target = {};         // a file name (absolute or relative) or an address with a scheme
    QString verb = {};           // "open", or empty for the shell's default verb
    QString workingFolder = {};  // where a relative file name is found; empty: the current folder

    bool operator==(const ShellRequest&) const = default;
};

// The desktop shell. The program never examines the outcome of a request.
class Shell : public Replaceable<Shell> {
public:
    virtual ~Shell() = default;
    virtual void open(const ShellRequest& request) = 0;

    static Shell& current();
};

inline void ShellOpen(const ShellRequest& request) {
    Shell::current().open(request);
}

// What the real shell opens for a request, as a URL: an address as it is, a file name made
// absolute against the working folder, or the process's current folder at this moment.
QUrl ShellTarget(const ShellRequest& request);

}  // namespace quorvel::platform
