/*
 * Parses typed numbers strictly: both parsers drop a leading plus, convert with from_chars, then
 * require that all the text was consumed and the value lies in range.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

// from_chars takes neither a leading '+' nor white space; a person may type the
// first, and never means the second.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5"; "+-5" and a lone "+" keep the plus, so from_chars rejects them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max) {
    text = WithoutPlus(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty or overflowing text sets the error; "12abc" parses as 12 but stops at "a", short of
    // the end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseFiniteNumber(std::string_view text, double min, double max) {
    text = WithoutPlus(text);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // NaN needs the isfinite test, since both range comparisons are false for it.
    if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace engine
