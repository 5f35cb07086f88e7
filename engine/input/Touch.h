#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during the current frame.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels from the bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    // 1 for a first touch; counts up for quick repeated taps on one spot.
    int tapCount = 1;
};

}  // namespace engine
