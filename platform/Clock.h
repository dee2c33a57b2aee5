#pragma once

#include <QDate>

#include "platform/Replaceable.h"

namespace quorvel::platform {

// The local calendar date.
class Clock : public Replaceable<Clock> {
public:
    virtual ~Clock() = default;
    virtual QDate today() = 0;

    static Clock& current();
};

// A calendar month as (year mod 100) * 100 + month: June 2015 is 1506, May 2009 is 905.
constexpr int MonthStamp(int year, int month) {
    return (year % 100) * 100 + month;
}
inline int MonthStamp(const QDate& date) {
    return MonthStamp(date.year(), date.month());
}

inline int CurrentMonthStamp() {
    return MonthStamp(Clock::current().today());
}

}  // namespace quorvel::platform
