/*
 * Converts between engine clock time points, counts of 100 ns ticks and one signed 64-bit number
 * that also carries the kind. Computed instants pass through the clamping constructor, so
 * arithmetic may overshoot the calendar and still give a valid value. Local times are reached by
 * adding the engine clock's offset to UTC ticks, so they depend on the clock installed at the
 * moment of the call. Stored text is the decimal form of the 64-bit number, and reading it takes
 * the same two steps backwards.
 */
#include "game/state/DateTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

constexpr std::uint64_t KIND_UTC = 0x4000000000000000ull;
constexpr std::uint64_t KIND_LOCAL = 0x8000000000000000ull;
// The top two bits hold the kind and the lower 62 the ticks. MAX_TICKS, about 3.16e18, is below
// 2^62, about 4.61e18, so valid ticks leave the kind bits clear.
constexpr std::uint64_t KIND_MASK = 0xC000000000000000ull;
constexpr std::uint64_t TICKS_MASK = 0x3FFFFFFFFFFFFFFFull;
// A local instant near 0001-01-01 can be stored as UTC ticks below zero,
// wrapped into the 62 bits; anything within a day of the top is such a wrap.
constexpr std::int64_t TICKS_CEILING = 0x4000000000000000ll;
constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000ll;

using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::MAX_TICKS);
}

// The instant goes through ToTimePoint, so one outside the clock's range gets the offset of the
// nearest end. The offset counts whole seconds and is scaled to ticks here.
std::int64_t OffsetTicksAt(std::int64_t utcTicks) {
    const DateTime utc(utcTicks, DateTime::Kind::Utc);
    return engine::Clock::Current().LocalOffset(utc.ToTimePoint()).count() *
           DateTime::TICKS_PER_SECOND;
}

}  // namespace

DateTime::DateTime(std::int64_t tickCount, Kind dateKind)
    : ticks(ClampTicks(tickCount)), kind(dateKind) {}

DateTime DateTime::UtcNow() {
    return FromTimePoint(engine::Clock::Now(), Kind::Utc);
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    return DateTime(utc.ticks + OffsetTicksAt(utc.ticks), Kind::Local);
}

DateTime DateTime::FromTimePoint(engine::Clock::TimePoint at, Kind kind) {
    // Floor, not truncation, keeps rounding towards the past before 1970 too: -150 ns becomes -2
    // ticks, not -1.
    const auto sinceEpoch = std::chrono::floor<Ticks100ns>(at.time_since_epoch());
    return DateTime(UNIX_EPOCH_TICKS + sinceEpoch.count(), kind);
}

engine::Clock::TimePoint DateTime::ToTimePoint() const {
    using TimePoint = engine::Clock::TimePoint;
    // The system clock's range (about 1678 to 2262 with nanoseconds) is
    // narrower than a date-time's; the ends clamp.
    const auto lowest = std::chrono::ceil<Ticks100ns>(TimePoint::min().time_since_epoch());
    // The low end is rounded up and the high end down, so both stay inside the clock's range and
    // the cast back cannot overflow.
    const auto highest = std::chrono::floor<Ticks100ns>(TimePoint::max().time_since_epoch());
    const std::int64_t sinceEpoch =
        std::clamp(ticks - UNIX_EPOCH_TICKS, lowest.count(), highest.count());
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks100ns(sinceEpoch)));
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * static_cast<double>(TICKS_PER_SECOND));
    const double result = static_cast<double>(ticks) + delta;
    // NaN would fail both range tests and reach the integer cast, so it is caught here and gives
    // tick 0.
    if (std::isnan(result) || result <= 0.0) {
        return DateTime(0, kind);
    }
    if (result >= static_cast<double>(MAX_TICKS)) {
        return DateTime(MAX_TICKS, kind);
    }
    // The sum is made in integers because doubles near 6e17 are 128 ticks apart; the double result
    // above serves only the range tests.
    return DateTime(ticks + static_cast<std::int64_t>(delta), kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == Kind::Utc) return *this;
    return DateTime(ticks - OffsetTicksAt(ticks), Kind::Utc);
}

double DateTime::SecondsSince(const DateTime& other) const {
    return static_cast<double>(ticks - other.ticks) / static_cast<double>(TICKS_PER_SECOND);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t sinceEpoch = ticks - UNIX_EPOCH_TICKS;
    // Floor division: the fraction is dropped towards the past.
    std::int64_t millis = sinceEpoch / TICKS_PER_MILLISECOND;
    // Division truncates towards zero: one tick before the epoch gives quotient 0 and remainder
    // -1, so the result has to step down to -1.
    if (sinceEpoch % TICKS_PER_MILLISECOND < 0) {
        --millis;
    }
    return millis;
}

std::int64_t DateTime::ToBinary() const {
    switch (kind) {
        case Kind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | KIND_UTC);
        case Kind::Local: {
            std::int64_t utcTicks = ticks - OffsetTicksAt(ticks);
            // With an offset of +1 h, local tick 0 is UTC tick -36,000,000,000. Adding 2^62 keeps
            // its lower 62 bits and clears the sign, so KIND_LOCAL alone marks the kind.
            if (utcTicks < 0) {
                utcTicks += TICKS_CEILING;
            }
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | KIND_LOCAL);
        }
        case Kind::Unspecified:
            break;
    }
    return ticks;
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    std::int64_t value = static_cast<std::int64_t>(bits & TICKS_MASK);
    if ((bits & KIND_LOCAL) != 0) {
        // Undoes the wrap made by ToBinary. MAX_TICKS lies far below this threshold, so a valid
        // positive count is not mistaken for a wrapped one.
        if (value > TICKS_CEILING - TICKS_PER_DAY) {
            value -= TICKS_CEILING;
        }
        if (value > MAX_TICKS) {
            return std::nullopt;
        }
        // A moment at the calendar's ends may shift past them; the constructor clamps.
        return DateTime(value + OffsetTicksAt(ClampTicks(value)), Kind::Local);
    }
    if (value > MAX_TICKS) {
        return std::nullopt;
    }
    // Bit 63 is known to be clear here, so only bit 62 decides between UTC and unspecified.
    const Kind kind = (bits & KIND_MASK) == KIND_UTC ? Kind::Utc : Kind::Unspecified;
    return DateTime(value, kind);
}

std::string DateTime::ToStoredText() const {
    return std::to_string(ToBinary());
}

std::optional<DateTime> DateTime::FromStoredText(const std::string& text) {
    std::int64_t data = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, data);
    // Trailing characters, as in "12x", leave stop short of the end, and a number too large for 64
    // bits sets the error. A leading space or plus sign is refused as well.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return FromBinary(data);
}
