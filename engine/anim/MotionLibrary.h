#pragma once

#include <functional>
#include <string>

#include "engine/anim/MotionPose.h"

namespace engine {

// Procedural motions for one-piece meshes, chosen by the name of the state
// their Animator plays. A motion is a pure function of the time in seconds
// and a speed (the Animator float named by SetSpeedParameter). The game
// registers its motions at start-up:
//
//     engine::MotionLibrary::Register("hop", [](float time, float speed) {
//         engine::MotionPose pose;
//         pose.offset.y = 0.1f * std::abs(std::sin(time * speed));
//         return pose;
//     });
//
// A state plays the first registered motion whose word its name holds, in
// any case ("Hop", "hopAway"); a state no word matches plays the idle
// motion, and without one stands still. The first registration of a word
// (and of the idle motion) stands; later ones are ignored.
class MotionLibrary {
  public:
    using Motion = std::function<MotionPose(float time, float speed)>;

    // False (and nothing changes) when the word is already registered.
    static bool Register(const std::string& word, Motion motion);
    static bool RegisterIdle(Motion motion);
    // The Animator float that Evaluate is given as the speed; empty: none.
    static void SetSpeedParameter(const std::string& name);
    static const std::string& GetSpeedParameter();

    // The pose of a state at a time; a non-finite time or speed counts as 0.
    static MotionPose Evaluate(const std::string& state, float time, float speed);
    // No motions and no speed parameter (tests).
    static void ResetForTests();
};

}  // namespace engine
