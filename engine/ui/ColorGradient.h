#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

// A named colour-gradient preset for text: one colour per corner of each
// glyph. Top/bottom gradients repeat their colours on both sides.
struct ColorGradient {
    std::string name;
    glm::vec4 topLeft{1.0f};
    glm::vec4 topRight{1.0f};
    glm::vec4 bottomLeft{1.0f};
    glm::vec4 bottomRight{1.0f};

    static ColorGradient Vertical(std::string name, const glm::vec4& top, const glm::vec4& bottom) {
        return {std::move(name), top, top, bottom, bottom};
    }
    friend bool operator==(const ColorGradient&, const ColorGradient&) = default;
};

}  // namespace engine
