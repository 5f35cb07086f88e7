#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 GetMin() const { return {x, y}; }
    glm::vec2 GetMax() const { return {x + width, y + height}; }
    glm::vec2 GetSize() const { return {width, height}; }
    glm::vec2 GetCenter() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so touches on a shared border reach both sides.
    bool Contains(const glm::vec2& point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    static Rect MinMax(const glm::vec2& min, const glm::vec2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
