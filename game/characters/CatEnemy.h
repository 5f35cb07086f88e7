#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/characters/Cat.h"

// The rival cat of a duel. It plays by the player's cat's rules (walks on
// its agent, milks in 0.25 s steps, is shocked, bitten, thrown and dropped
// back in), but a check repeated at its difficulty's interval sends it to the
// nearest milkable animal instead of a tap; on "hard" it also breaks off
// milking when its attacking dog is upon it. Its milk goes to the duel's
// rival score.
class CatEnemy : public Cat {
    ENGINE_COMPONENT(CatEnemy)
  public:
    struct Settings {
        float moveSpeed;
        float checkFrequency;
        bool dogCheck;
    };
    static constexpr float EASY_SPEED = 3.5f;
    static constexpr float DEFAULT_SPEED = 4.5f;
    static constexpr float EASY_CHECK_SECONDS = 2.0f;
    static constexpr float MEDIUM_CHECK_SECONDS = 1.5f;
    static constexpr float HARD_CHECK_SECONDS = 0.2f;
    // The attacking dog this near makes the hard rival break off (metres).
    static constexpr float DOG_BREAK_OFF_DISTANCE = 0.1f;
    // Where the rival is dropped, from the level's start spot.
    static constexpr glm::vec3 DROP_OFFSET{0.0f, 0.0f, -0.8f};

    // The settings of a difficulty: "easy", "medium", else (also "Hard" and
    // none) the hard ones, with the dog check only for exactly "hard".
    static Settings SettingsFor(const std::optional<std::string>& difficulty);

    void StartFalling() override;
    void HandleContact(const engine::Collision& collision) override;
    engine::Routine Milk() override;
    engine::Routine LoseALife(float delay) override;

    // The repeated checks.
    void FindMilkableAndMilk();
    void CheckIfDogIsApproaching();

    void Start() override;

    // --- state, read by the duel and the tests ---------------------------------------------
    bool falling = false;
    // Every active "Milkable" object at the rival's start; never refreshed.
    // Its animal part is looked up once and again only once that part is gone.
    struct Target {
        engine::Ref<engine::GameObject> object;
        engine::Ref<Milkable> milkable;
    };
    std::vector<Target> milkables;
    float checkFrequency = HARD_CHECK_SECONDS;
    bool dogCheck = false;

  private:
    void ApplyDifficulty();
};
