#pragma once

#include <QString>

#include "Replaceable.h"

namespace quorvel::platform {

// The desktop shell's "open" request for a document path or a web address. The result is
// never examined by the program, so open() returns nothing.
class Shell : public Replaceable<Shell> {
public:
    virtual ~Shell() = default;
    // target: an absolute or relative file path, or an address with a scheme (http:, https:,
    // mailto:).
    virtual void open(const QString& target) = 0;

    static Shell& current();
};

inline void shellOpen(const QString& target) {
    Shell::current().open(target);
}

}  // namespace quorvel::platform
