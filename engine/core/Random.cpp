#include "engine/core/Random.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

std::mt19937_64& GuidGenerator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // max - 1 cannot overflow: max > min >= INT_MIN.
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Generator());
}

float Random::Range(float min, float max) {
    // uniform_real_distribution is half-open; a draw in [0, 1] keeps both ends reachable.
    const float result = min + (max - min) * Value();
    // Rounding may step just past an end; reversed bounds are allowed.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    constexpr std::uint32_t STEPS = 1u << 24;
    // 2^24 + 1 evenly spaced floats, 0 and 1 included, all exact in single precision.
    std::uniform_int_distribution<std::uint32_t> distribution(0, STEPS);
    return static_cast<float>(distribution(Generator())) / static_cast<float>(STEPS);
}

std::string Guid::NewGuid() {
    std::mt19937_64& generator = GuidGenerator();
    const std::uint64_t high = generator();
    std::uint64_t low = generator();
    // Version 4 in the 13th hex digit, variant 10xx in the 17th.
    const std::uint64_t versioned = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char text[37];
    std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%04x-%012llx",
                  static_cast<unsigned>(versioned >> 32),
                  static_cast<unsigned>((versioned >> 16) & 0xFFFF),
                  static_cast<unsigned>(versioned & 0xFFFF), static_cast<unsigned>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

void Guid::InitState(std::uint64_t seed) {
    GuidGenerator().seed(seed);
}

}  // namespace engine
