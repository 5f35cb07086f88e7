#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A state of an Animator: a named clip of some length in seconds.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
};

// A test of one parameter, for transitions. Bools and triggers use If/IfNot;
// floats and ints use Greater/Less/Equals/NotEqual against the threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A change of state taken when every condition holds (and, with an exit
// time, once the source state's normalized time has reached it). An empty
// `from` is the any-state: it applies whatever state is playing.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;  // any-state only
};

// What layer 0 plays now.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;
    // Time in the state over its length: 1 after one full play, and it keeps
    // growing (looping states included).
    float normalizedTime = 0.0f;

    bool IsName(const std::string& stateName) const { return !name.empty() && name == stateName; }
};

// A state machine of named states driven by parameters. Each activation
// enters the default state (the first added, unless set) at time 0 and drops
// pending triggers; bool, float and int parameters keep their values. The
// machine advances in Update on scaled time, or on unscaled time for dialogs
// that must animate while the game is paused. Changes made in a frame (Play,
// a transition, an activation) start counting from the next frame, so the
// result does not depend on the order of the frame's Update calls.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    // --- states and transitions (set up by builders) ---------------------------
    void AddState(const AnimatorState& state);
    bool HasState(const std::string& stateName) const;
    const std::string& GetDefaultState() const { return defaultState; }
    void SetDefaultState(const std::string& stateName);
    void AddTransition(const AnimatorTransition& transition);

    // --- playing ----------------------------------------------------------------
    // Enters the state at the normalized time (0: from its start), even when it
    // is already playing. An unknown state is logged and ignored.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    // Only layer 0 exists; other layers read as no state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    UpdateMode GetUpdateMode() const { return updateMode; }
    void SetUpdateMode(UpdateMode value) { updateMode = value; }

    // Moves the machine forward by the given seconds (before speed) and takes
    // at most one transition. Update calls it with the frame's delta.
    void Advance(float seconds);

    // --- parameters -----------------------------------------------------------------
    // Setting a parameter that was never set creates it.
    void SetBool(const std::string& parameterName, bool value);
    bool GetBool(const std::string& parameterName) const;
    // The bools now set, by name.
    std::vector<std::string> GetBoolsOn() const;
    void SetFloat(const std::string& parameterName, float value);
    float GetFloat(const std::string& parameterName) const;
    void SetInteger(const std::string& parameterName, int value);
    int GetInteger(const std::string& parameterName) const;
    // A bool that stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& parameterName);
    void ResetTrigger(const std::string& parameterName);

    void OnEnable() override;
    void Update() override;

  private:
    enum class ParameterKind { Bool, Float, Int, Trigger };
    struct Parameter {
        ParameterKind kind = ParameterKind::Bool;
        float value = 0.0f;
    };

    const AnimatorState* FindState(const std::string& stateName) const;
    void Enter(const std::string& stateName, float normalizedTime);
    bool Holds(const AnimatorCondition& condition) const;
    bool CanTake(const AnimatorTransition& transition) const;
    void TakeTransitions();
    void SetParameter(const std::string& parameterName, ParameterKind kind, float value);
    float NormalizedTime() const;

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    std::map<std::string, Parameter> parameters;
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::Normal;

    std::string current;
    float stateTime = 0.0f;  // seconds into the current state, after speeds
    std::uint64_t enteredFrame = UINT64_MAX;
};

}  // namespace engine
