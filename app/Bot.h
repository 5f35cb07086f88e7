#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class TestDriver;
}  // namespace engine
class Milkable;
class MyCat;

// Plays the running journey level the way a player would: it looks at what
// the screen shows (the cat, the animals and their mood icons, the hazards,
// the dialogs) and acts only by tapping screen points through the input
// layer. Milk orders go to the nearest animal that will not refuse; points
// off the screen are reached by tapping the visible ground towards them.
class Bot {
  public:
    enum class Result { Win, Loss, TimeOut };
    struct Outcome {
        Result result = Result::TimeOut;
        std::string reason;
    };

    // Game seconds between two looks at the screen.
    static constexpr float DECISION_SECONDS = 0.1f;
    // In a duel the bot stands in for a typical player against the rival, so
    // it looks and taps at a person's pace: about a second and a half to see
    // that an animal is empty, full or has a dog beside it and to tap the
    // next. At the journey's pace it would beat even the hard rival every time.
    static constexpr float DUEL_DECISION_SECONDS = 1.5f;
    // An order that has not moved the cat or started milking for this long is given again.
    static constexpr float STALL_SECONDS = 0.6f;
    // Pixels kept clear of the screen's edges: the HUD lives there.
    static constexpr float SCREEN_MARGIN = 40.0f;
    // A dog this near a candidate animal makes it less attractive (metres).
    static constexpr float DOG_CAUTION_RADIUS = 3.0f;
    // A dog in its attack phase this near an animal would run at the cat milking it.
    static constexpr float ATTACKING_DOG_RADIUS = 7.0f;
    static constexpr float LIZARD_CAUTION_RADIUS = 2.5f;
    // An animal this near the tractor's lane is milked in its way.
    static constexpr float TRACTOR_CAUTION_RADIUS = 2.0f;
    // The tractor this near and coming at the cat: a step of this many metres aside.
    static constexpr float TRACTOR_DODGE_DISTANCE = 4.0f;
    static constexpr float TRACTOR_DODGE_STEP = 2.5f;
    static constexpr float TRACTOR_DODGE_SECONDS = 0.8f;
    // The cat walking towards the tractor this near: a step away from it.
    static constexpr float TRACTOR_NEAR_DISTANCE = 2.6f;
    // A walk to an animal passing this near a dog costs more (metres).
    static constexpr float DOG_PATH_RADIUS = 1.5f;
    // A dog this near a walking cat: a step of this many metres away from it.
    static constexpr float DOG_DODGE_DISTANCE = 1.5f;
    static constexpr float DOG_DODGE_STEP = 2.0f;
    static constexpr float DOG_DODGE_SECONDS = 0.5f;
    // A dog in its attack phase this near a milking cat: a ham, when there is one.
    static constexpr float HAM_DROP_DISTANCE = 4.0f;
    // A walk to an animal passing this near the tractor costs more (metres).
    static constexpr float TRACTOR_PATH_RADIUS = 3.0f;
    // Orders given in a row to one animal without the cat getting anywhere
    // (nearer than this many metres to where it stood) before it is left aside.
    static constexpr int STALLED_ORDERS = 3;
    static constexpr float STALL_DISTANCE = 0.3f;
    // Game seconds an animal no tap can reach is left aside.
    static constexpr float BLOCKED_SECONDS = 2.0f;

    // timeLimit: game seconds after which the run is given up as a time-out.
    Bot(engine::TestDriver& driver, double timeLimit);

    Outcome Play();
    // Dialog buttons pressed by tapping their screen rect, and those that had
    // to be clicked by path because the rect did not reach them.
    int GetUiTaps() const { return uiTaps; }
    int GetUiClicks() const { return uiClicks; }

  private:
    void Act(MyCat& cat);
    Milkable* ChooseTarget(const MyCat& cat) const;
    // Taps the ground aside when the tractor comes at the cat; true when it did.
    bool DodgeTractor(const MyCat& cat);
    // Steps away from a dog about to touch the cat, or drops a ham for a
    // dog coming at the milking cat; true when it tapped the ground.
    bool AvoidDogs(const MyCat& cat);
    // Presses the HUD's ham button while its count is above 0; true when it did.
    bool DropHam();
    bool IsGivingOrder(const MyCat& cat, const Milkable& target);
    bool TapMilkable(const MyCat& cat, Milkable& target);
    bool TapGroundToward(const MyCat& cat, glm::vec3 goal);
    // Taps the ground on the screen nearest the goal; true when it did.
    bool TapVisibleGroundNear(const glm::vec3& goal);
    // A screen point from which a tap would reach something, as the game's
    // own ray would: on the screen, off the HUD, inside the fence.
    bool IsTappable(const glm::vec2& screen) const;
    void TapScreen(const glm::vec2& screen);
    void PressButton(engine::Button& button);
    // A dialog that ends the run, or nullptr.
    bool IsGameOverShown() const;
    bool IsTutorialShowing() const;

    engine::TestDriver& driver;
    double timeLimit;
    double elapsed = 0.0;
    engine::Ref<Milkable> orderedTarget;
    double orderTime = -1.0;
    glm::vec3 lastCatPosition{0.0f};
    // Where the cat stood at the last look, and its way since then.
    glm::vec3 previousCatPosition{0.0f};
    glm::vec3 catStep{0.0f};
    glm::vec3 stallPosition{0.0f};
    int stalledOrders = 0;
    double lastProgressTime = 0.0;
    double dodgeUntil = -1.0;
    int tapVariant = 0;
    // Animals no tap reached, until when they are left aside. Compared by
    // address only, never followed.
    std::map<const Milkable*, double> blocked;
    int uiTaps = 0;
    int uiClicks = 0;
    bool wasFlying = false;
    bool trace = false;  // PURLOCAT_BOT_TRACE set: each order on stderr
};
