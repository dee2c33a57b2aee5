#include "platform/Clock.h"

namespace quorvel::platform {

namespace {
class QtClock final : public Clock {
public:
    QDate today() override { return QDate::currentDate(); }
};
}  // namespace

Clock& Clock::current() {
    if (auto* fake = installed()) {
        return *fake;
    }
    static QtClock real;
    return real;
}

}  // namespace quorvel::platform
