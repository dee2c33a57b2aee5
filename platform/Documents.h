#pragma once

#include <QString>

#include "platform/Replaceable.h"

namespace quorvel::platform {

// The user's personal documents folder.
class Documents : public Replaceable<Documents> {
public:
    virtual ~Documents() = default;
    // Without a trailing separator, in the platform's native separators.
    virtual QString folder() = 0;

    static Documents& current();
};

// The program's data folder: the documents folder, then "Quorvel", always ending in the native
// separator. The program only reads from it and never creates it.
QString DataFolder();

}  // namespace quorvel::platform
