#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The shared steps of the hearts celebrations (a duel won, a kingdom
// finish, the win screen). Hearts are placed in the local space of their
// parent rect, whose origin is its middle (a canvas's pivot is the screen's
// centre): there x drawn between the lower-left corner and its mirror spans
// the whole width, where screen pixels from a corner would start every
// heart at one x.
class HeartsShower {
  public:
    static constexpr int MIN_HEARTS = 1;
    static constexpr int MAX_HEARTS_EXCLUSIVE = 4;
    static constexpr float MIN_SCALE = 0.2f;
    static constexpr float MAX_SCALE = 1.2f;
    // Each heart is cloned this far below the lower edge and lives this long.
    static constexpr float BELOW_EDGE = 1.0f;
    static constexpr float HEART_SECONDS = 3.0f;
    // The random wait between two waves, in real seconds.
    static constexpr float MIN_WAVE_WAIT = 0.1f;
    static constexpr float MAX_WAVE_WAIT = 0.5f;
    // A heart's bubble sound follows it after this long, at this volume.
    static constexpr float BUBBLE_DELAY = 0.5f;
    static constexpr float BUBBLE_VOLUME = 0.4f;

    // The lower-left corner of the frame in its own centred space.
    static glm::vec3 LeftBottomCorner(const engine::RectTransform& frame);
    // One wave: 1 to 3 clones of the heart under the frame, each at a random
    // x just below the lower edge with a random size, each destroyed after
    // its 3 s. Returns how many were made (0 without a template).
    static int ThrowWave(const engine::GameObject* heart, engine::RectTransform& frame,
                         const glm::vec3& leftBottomCorner);
};
