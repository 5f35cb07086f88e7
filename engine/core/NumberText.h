#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Numbers typed by a person (a command line, a script line): the whole text
// must be the number, in plain decimal, and within [min, max]. Anything else
// (a fraction where a count is meant, "nan", "inf", "0x10", "1e308", trailing
// text) reads as nullopt, so a caller can refuse it before it is cast.
std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max);
std::optional<double> ParseFiniteNumber(std::string_view text, double min, double max);

}  // namespace engine
