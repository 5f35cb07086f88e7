#pragma once

// What the window tests look for in a rendered frame.

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/backend/desktop/PngWriter.h"
#include "engine/ui/Rect.h"

namespace desktop_test {

struct Rgb {
    int r, g, b;
};

inline Rgb Pixel(const engine::RgbaImage& image, int x, int y) {
    const std::uint32_t p = image.At(x, y);
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

// Colours on a coarse grid, so that a blank or flat frame shows as few.
inline int CountDistinctColors(const engine::RgbaImage& image) {
    std::set<std::uint32_t> colors;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) colors.insert(image.At(x, y) & 0xF0F0F000u);
    return static_cast<int>(colors.size());
}

// The share of the frame that is grass-green.
inline double GreenShare(const engine::RgbaImage& image) {
    int green = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = Pixel(image, x, y);
            if (p.g > p.r + 25 && p.g > p.b + 25) ++green;
        }
    return static_cast<double>(green) / (image.width * image.height);
}

// Pixels inside a screen rect (bottom-left origin) whose colour passes the test.
template <class Test>
int CountPixelsIn(const engine::RgbaImage& image, const engine::Rect& rect, Test test) {
    int count = 0;
    for (int y = std::max(0, int(rect.y)); y < std::min(image.height, int(rect.y + rect.height));
         ++y)
        for (int x = std::max(0, int(rect.x)); x < std::min(image.width, int(rect.x + rect.width));
             ++x)
            if (test(Pixel(image, x, image.height - 1 - y))) ++count;
    return count;
}

}  // namespace desktop_test
