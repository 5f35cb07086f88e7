/*
 * Checks with tables of texts that the two number parsers accept a complete number within the
 * given bounds and return an empty optional for anything else.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/NumberText.h"

namespace {

using engine::ParseFiniteNumber;
using engine::ParseWholeNumber;

TEST(NumberTextTest, WholeNumbersAreWholeDecimalAndInRange) {
    struct Case {
        const char* text;
        std::optional<long long> expected;
    };
    // With bounds -10 to 80, "80" passes and "81" does not, so the upper bound is inclusive. The
    // row of twenty nines does not fit a long long and must be refused, not wrapped.
    const Case cases[] = {
        {"0", 0},    {"80", 80},  {"+5", 5},
        {"-3", -3},  {"81", {}},  {"1.5", {}},
        {"1e2", {}}, {"3e9", {}}, {"0x10", {}},
        {"nan", {}}, {"inf", {}}, {"", {}},
        {" 5", {}},  {"5 ", {}},  {"5x", {}},
        {"+", {}},   {"+-1", {}}, {"99999999999999999999", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text, -10, 80), c.expected) << "'" << c.text << "'";
}

TEST(NumberTextTest, FiniteNumbersRefuseNanInfinityAndWhatIsOutOfRange) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // "1e308" is a finite double but above 86400, while "1e999" is too large for a double at all;
    // both are refused.
    const Case cases[] = {
        {"0", 0.0},    {"2.5", 2.5},  {"+1", 1.0},   {"1e3", 1000.0}, {".5", 0.5}, {"-0.5", {}},
        {"86401", {}}, {"1e308", {}}, {"1e999", {}}, {"nan", {}},     {"NaN", {}}, {"inf", {}},
        {"-inf", {}},  {"0x10", {}},  {"1,5", {}},   {"", {}},        {"1 ", {}},  {"soon", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFiniteNumber(c.text, 0.0, 86400.0), c.expected) << "'" << c.text << "'";
}

}  // namespace
