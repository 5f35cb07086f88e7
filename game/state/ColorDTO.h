#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

// A player colour: a palette entry, or the colour inside a server record.
// Two records are equal when their channels are; the name takes no part.
class ColorDTO {
  public:
    ColorDTO() = default;
    ColorDTO(int red, int green, int blue, int alpha, std::string colorName)
        : name(std::move(colorName)), r(red), g(green), b(blue), a(alpha) {}

    // False for none; otherwise channel equality.
    bool Equals(const ColorDTO* other) const { return other != nullptr && Equals(*other); }
    bool Equals(const ColorDTO& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    std::size_t GetHashCode() const;

    friend bool operator==(const ColorDTO& x, const ColorDTO& y) { return x.Equals(y); }

    std::string name;
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

template <>
struct std::hash<ColorDTO> {
    std::size_t operator()(const ColorDTO& color) const { return color.GetHashCode(); }
};
