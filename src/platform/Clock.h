#pragma once

#include <QDateTime>

namespace sz {

// The wall clock, injectable so tests can set the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static Clock& system();
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

inline Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

} // namespace sz
