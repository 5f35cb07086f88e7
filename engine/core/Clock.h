#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/Service.h"

namespace engine {

// Wall clocks: UTC now and the device's local offset. Tests install a
// ManualClock to move them; everything that needs the date asks this.
class Clock : public Service<Clock> {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;

    virtual TimePoint UtcNow() const = 0;
    // The device's offset from UTC at the given instant (time zone and DST).
    virtual std::chrono::seconds LocalOffset(TimePoint at) const = 0;

    // The system clock, until a test installs another.
    static std::shared_ptr<Clock> MakeDefault();

    static TimePoint Now() { return Current().UtcNow(); }
    static std::int64_t UnixMilliseconds();
};

class SystemClock : public Clock {
  public:
    TimePoint UtcNow() const override;
    std::chrono::seconds LocalOffset(TimePoint at) const override;
};

// A clock that only moves when told to.
class ManualClock : public Clock {
  public:
    explicit ManualClock(TimePoint start, std::chrono::seconds localOffset = {})
        : now(start), offset(localOffset) {}
    TimePoint UtcNow() const override { return now; }
    std::chrono::seconds LocalOffset(TimePoint) const override { return offset; }
    void Set(TimePoint value) { now = value; }
    void Advance(std::chrono::milliseconds delta) { now += delta; }
    void SetLocalOffset(std::chrono::seconds value) { offset = value; }

  private:
    TimePoint now;
    std::chrono::seconds offset;
};

}  // namespace engine
