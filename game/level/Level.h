#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/ChatMessage.h"

// The definition of one level: where the cat starts, the dogs' and animals'
// tuning, the number, star times, countdown, tutorial flag, win chat and an
// optional pre-chat step. Each level scene holds exactly one; its creation
// step registers it as Level::singleton.
//
// The singleton is shared ownership so that the "Win" scene can still ask the
// won level for its number, chat and share link after the level scene is
// gone. Past its scene, only the definition's own answers may be used: its
// object no longer exists.
class Level : public engine::Component {
  public:
    // The creation step: the base start spot, the registration, the dog tuning.
    void Awake() override { ConfigureLevel(); }

    // Virtual operations, in slot order.
    virtual void ConfigureLevel();
    virtual int GetLevel() const = 0;
    // A new list on every call; the caller owns it.
    virtual std::vector<ChatMessage> GetChatMessages() const;
    virtual std::string GetJokeUrl() const = 0;
    // -1 means no countdown; any other value starts one.
    virtual float GetTimerSeconds() const { return NO_COUNTDOWN; }
    virtual float GetTwoStarsTime() const = 0;
    virtual float GetThreeStarsTime() const = 0;
    virtual bool HasTutorial() const { return false; }
    // May store a step for the win chat in StaticDTO; the base stores nothing.
    virtual void SetChatPreOperation() {}

    // Registers this definition unless another live one is registered, in
    // which case this component removes itself.
    void InstantiateSingleton();

    // The definition of the level being played or played last; null before
    // any level scene. Never cleared.
    static const std::shared_ptr<Level>& GetSingleton() { return singleton; }
    static void SetSingleton(std::shared_ptr<Level> value) { singleton = std::move(value); }

    glm::vec3 GetCatPosition() const { return catPosition; }
    void SetCatPosition(const glm::vec3& value) { catPosition = value; }
    float GetMilkableMoodChangeMaxTime() const { return milkableMoodChangeMaxTime; }
    void SetMilkableMoodChangeMaxTime(float value) { milkableMoodChangeMaxTime = value; }
    float GetMilkableMoodChangeMinTime() const { return milkableMoodChangeMinTime; }
    void SetMilkableMoodChangeMinTime(float value) { milkableMoodChangeMinTime = value; }
    int GetMilkableMoodChangeMinSpeed() const { return milkableMoodChangeMinSpeed; }
    void SetMilkableMoodChangeMinSpeed(int value) { milkableMoodChangeMinSpeed = value; }
    int GetMilkableMoodChangeMaxSpeed() const { return milkableMoodChangeMaxSpeed; }
    void SetMilkableMoodChangeMaxSpeed(int value) { milkableMoodChangeMaxSpeed = value; }

    static constexpr float NO_COUNTDOWN = -1.0f;
    static inline const glm::vec3 DEFAULT_CAT_POSITION{13.0f, 0.0f, 8.48f};
    static constexpr int DEFAULT_DOG_ATTACK_SECONDS = 10;
    static constexpr int DEFAULT_DOG_PAUSE_ATTACK_SECONDS = 6;
    static constexpr float DEFAULT_DOG_ATTACK_SPEED = 1.2f;
    static inline const std::string DEFAULT_CHAT_LINE = "Congratulations! Level complete!";

    // Read by the dogs; written only by the creation step.
    int dogAttackSeconds = DEFAULT_DOG_ATTACK_SECONDS;
    int dogPauseAttackSeconds = DEFAULT_DOG_PAUSE_ATTACK_SECONDS;
    float dogAttackSpeed = DEFAULT_DOG_ATTACK_SPEED;

  private:
    static std::shared_ptr<Level> singleton;

    glm::vec3 catPosition = DEFAULT_CAT_POSITION;
    // Refill tuning of the milkable animals; these hold before the creation
    // step runs. The maximum amount is exclusive.
    float milkableMoodChangeMaxTime = 8.0f;
    float milkableMoodChangeMinTime = 4.0f;
    int milkableMoodChangeMinSpeed = 1;
    int milkableMoodChangeMaxSpeed = 4;
};
