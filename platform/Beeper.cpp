#include "platform/Beeper.h"

#include <QApplication>

namespace quorvel::platform {

namespace {
class QtBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};
}  // namespace

Beeper& Beeper::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtBeeper real;
    return real;
}

}  // namespace quorvel::platform
