#pragma once

#include "platform/Replaceable.h"

namespace quorvel::platform {

// The system's default beep.
class Beeper : public Replaceable<Beeper> {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;

    static Beeper& current();
};

inline void Beep() {
    Beeper::current().beep();
}

}  // namespace quorvel::platform
