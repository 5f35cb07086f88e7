#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

// A calendar instant as the preference store keeps it: ticks of 100 ns since
// 0001-01-01 00:00:00 and a kind. Two instants compare by ticks alone.
class DateTime {
  public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [0, MAX_TICKS] are clamped to the nearest end.
    DateTime(std::int64_t ticks, Kind kind);

    static DateTime MinValue() { return DateTime(0, Kind::Unspecified); }
    static DateTime MaxValue() { return DateTime(MAX_TICKS, Kind::Unspecified); }
    // The installed engine clock, as UTC and as device-local time.
    static DateTime UtcNow();
    static DateTime Now();

    static DateTime FromTimePoint(engine::Clock::TimePoint at, Kind kind = Kind::Utc);
    // Instants outside the time point's range are clamped to it.
    engine::Clock::TimePoint ToTimePoint() const;

    std::int64_t Ticks() const { return ticks; }
    Kind GetKind() const { return kind; }
    bool IsMinValue() const { return ticks == 0; }
    bool IsMaxValue() const { return ticks == MAX_TICKS; }

    DateTime AddSeconds(double seconds) const;
    // The same instant as UTC; an unspecified one is read as local time.
    DateTime ToUniversalTime() const;
    // (this - other) in seconds.
    double SecondsSince(const DateTime& other) const;
    // Whole milliseconds since 1970-01-01 (the fraction dropped), this read as UTC.
    std::int64_t ToUnixMilliseconds() const;

    // The 64-bit serialized form: UTC = ticks | 2^62; local = the UTC ticks of
    // the same moment with bit 63 set, negative as a signed number; unspecified
    // = the bare ticks.
    std::int64_t ToBinary() const;
    // Reads a serialized form; a local one is given back in the device's time
    // zone of the moment of reading. None when the ticks lie out of range.
    static std::optional<DateTime> FromBinary(std::int64_t data);

    // The decimal text of ToBinary(), and its reader (none for anything that is
    // not exactly a decimal 64-bit number of a valid form).
    std::string ToStoredText() const;
    static std::optional<DateTime> FromStoredText(const std::string& text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

  private:
    std::int64_t ticks = 0;
    Kind kind = Kind::Unspecified;
};
