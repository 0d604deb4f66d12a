#pragma once
// Clock: local wall-clock time, split into date and time parts as the game stores them.
// SystemClock reads the machine; FixedClock is set and advanced by tests.

#include <cstdint>
#include <string>

namespace hf {

// A local date and time (24-hour clock). Months 1-12, days 1-31.
struct LocalTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01 00:00:00 of this wall-clock value read as if it were UTC; used to
    // compare and add on local times without a time zone.
    std::int64_t toSeconds() const;
    static LocalTime fromSeconds(std::int64_t seconds);
    LocalTime plusSeconds(std::int64_t s) const { return fromSeconds(toSeconds() + s); }
    bool valid() const;  // a real calendar date and time of day
    int daysInMonth() const;
    std::string toString() const;  // "YYYY-MM-DD hh:mm:ss"
    auto operator<=>(const LocalTime& o) const { return toSeconds() <=> o.toSeconds(); }
    bool operator==(const LocalTime& o) const { return toSeconds() == o.toSeconds(); }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

class SystemClock : public Clock {
public:
    LocalTime now() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(LocalTime t = {2026, 6, 15, 12, 0, 0}) : now_(t) {}
    LocalTime now() const override { return now_; }
    void set(LocalTime t) { now_ = t; }
    void advance(std::int64_t seconds) { now_ = now_.plusSeconds(seconds); }

private:
    LocalTime now_;
};

}  // namespace hf
