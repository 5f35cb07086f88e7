/*
 * Reads UTC time and the local offset from the operating system, and derives Unix milliseconds
 * from whichever clock is installed.
 */
#include "engine/core/Clock.h"

#include <ctime>
#include <utility>

namespace engine {

std::shared_ptr<Clock> Clock::MakeDefault() {
    return std::make_shared<SystemClock>();
}

std::int64_t Clock::UnixMilliseconds() {
    // Half a millisecond before 1970 gives -1, not 0.
    const auto sinceEpoch = Now().time_since_epoch();
    // floor, not truncation: an instant before 1970 must not round towards it.
    return std::chrono::floor<std::chrono::milliseconds>(sinceEpoch).count();
}

Clock::TimePoint SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

std::chrono::seconds SystemClock::LocalOffset(TimePoint at) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // A failed conversion counts as UTC.
        return std::chrono::seconds{0};
    }
    // Positive east of UTC, daylight saving included.
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace engine
