/*
 * Runs a state machine in which transitions test parameters that callers set by name. A frame's
 * Update moves the clock of the current state and then takes at most one transition; Play,
 * activation and the first AddState change state directly. All of these end in Enter, which
 * records the state, its start time and the frame number, and Update reads that number to hold the
 * clock still on the frame of entry. States are found by name, so they have to be added before a
 * transition or default can refer to them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A zero-length state counts as played once any time has passed in it.
constexpr float MIN_LENGTH = 1e-4f;
}  // namespace

// Names must be unique because every lookup goes by name. The first state becomes the default, and
// it is also entered at once if nothing is playing.
void Animator::AddState(const AnimatorState& state) {
    if (state.name.empty() || HasState(state.name)) {
        Log::Warning("Animator: state name empty or already used: '" + state.name + "'");
        return;
    }
    states.push_back(state);
    // This has to come before the Enter below, which plays the default.
    if (defaultState.empty()) defaultState = state.name;
    // Builders add states after the component, whose activation found none.
    if (current.empty()) Enter(defaultState, 0.0f);
}

bool Animator::HasState(const std::string& stateName) const {
    return FindState(stateName) != nullptr;
}

// Changes only what the next activation enters; the state now playing carries on.
void Animator::SetDefaultState(const std::string& stateName) {
    if (!HasState(stateName)) {
        Log::Warning("Animator: no state '" + stateName + "' to make the default");
        return;
    }
    defaultState = stateName;
}

// Both ends are checked here, so TakeTransitions can enter `to` without checking again. An empty
// `from` is accepted as the any-state, but an empty `to` is not, since no state has an empty name.
void Animator::AddTransition(const AnimatorTransition& transition) {
    if (!HasState(transition.to) || (!transition.from.empty() && !HasState(transition.from))) {
        Log::Warning("Animator: transition between unknown states '" + transition.from + "' -> '" +
                     transition.to + "'");
        return;
    }
    transitions.push_back(transition);
}

// The pointer leads into the vector, so it must not be kept across AddState, which may move the
// elements.
const AnimatorState* Animator::FindState(const std::string& stateName) const {
    for (const AnimatorState& state : states)
        if (state.name == stateName) return &state;
    return nullptr;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!HasState(stateName)) {
        Log::Warning("Animator: no state '" + stateName + "' to play");
        return;
    }
    Enter(stateName, normalizedTime);
}

// Every change of state passes through here, including a restart of the state already playing.
void Animator::Enter(const std::string& stateName, float normalizedTime) {
    const AnimatorState* state = FindState(stateName);
    current = stateName;
    // Turns normalized time into seconds: 0.5 in a state of length 2 starts at 1 second. Negative
    // times start at 0.
    stateTime = state ? std::max(normalizedTime, 0.0f) * std::max(state->length, MIN_LENGTH) : 0.0f;
    // Tells Update that this frame's delta passed before the state began.
    enteredFrame = Time::frameCount;
}

// Not wrapped for loops: 3 seconds into a state of length 2 gives 1.5. The minimum length prevents
// a division by zero.
float Animator::NormalizedTime() const {
    const AnimatorState* state = FindState(current);
    if (!state) return 0.0f;
    return stateTime / std::max(state->length, MIN_LENGTH);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const AnimatorState* state = layer == 0 ? FindState(current) : nullptr;
    if (!state) return {};
    return {state->name, state->length, state->loop, state->speed, NormalizedTime()};
}

// The step is scaled by both speeds: 0.5 seconds at machine speed 2 and state speed 3 moves the
// state by 3 seconds. A negative speed runs backwards and halts at 0.
void Animator::Advance(float seconds) {
    if (const AnimatorState* state = FindState(current)) {
        const float step = seconds * speed * state->speed;
        // One infinite or NaN step would spoil stateTime for good, so it is dropped.
        if (std::isfinite(step)) stateTime = std::max(0.0f, stateTime + step);
    }
    // Tested after the clock has moved, so an exit time reached by this step counts in the same
    // call.
    TakeTransitions();
}

// A parameter that was never set reads as 0, so IfNot holds for it, and so does Less with a
// positive threshold. The parameter's kind is not checked, and Equals compares floats exactly.
bool Animator::Holds(const AnimatorCondition& condition) const {
    const auto it = parameters.find(condition.parameter);
    const float value = it == parameters.end() ? 0.0f : it->second.value;
    switch (condition.mode) {
        case AnimatorCondition::Mode::If:
            return value != 0.0f;
        case AnimatorCondition::Mode::IfNot:
            return value == 0.0f;
        case AnimatorCondition::Mode::Greater:
            return value > condition.threshold;
        case AnimatorCondition::Mode::Less:
            return value < condition.threshold;
        case AnimatorCondition::Mode::Equals:
            return value == condition.threshold;
        case AnimatorCondition::Mode::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

bool Animator::CanTake(const AnimatorTransition& transition) const {
    if (transition.from.empty()) {
        // Without this, an any-state transition would restart its own target on every frame its
        // conditions held.
        if (transition.to == current && !transition.canTransitionToSelf) return false;
    } else if (transition.from != current) {
        return false;
    }
    // A transition with neither conditions nor exit time would fire every frame.
    if (transition.conditions.empty() && !transition.exitTime) return false;
    // Exit time is measured in the current state, for any-state transitions too. It may exceed 1:
    // 2.5 waits for two and a half plays.
    if (transition.exitTime && NormalizedTime() < *transition.exitTime) return false;
    // True for an empty list, so a transition with only an exit time fires on time alone.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const AnimatorCondition& c) { return Holds(c); });
}

// Within a pass the transition added first wins. Returning after one means a chain from A through
// B to C needs two calls.
void Animator::TakeTransitions() {
    if (current.empty()) return;
    // Any-state transitions come first, as they can interrupt anything.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : transitions) {
            if (transition.from.empty() != (pass == 0) || !CanTake(transition)) continue;
            // Only the triggers tested by the transition taken are used up; others stay pending.
            // This happens after CanTake, as clearing earlier would lose triggers for transitions
            // that then fail.
            for (const AnimatorCondition& condition : transition.conditions) {
                auto it = parameters.find(condition.parameter);
                if (it != parameters.end() && it->second.kind == ParameterKind::Trigger)
                    it->second.value = 0.0f;
            }
            Enter(transition.to, 0.0f);
            return;
        }
    }
}

// The last setter decides the kind: SetFloat on a bool's name takes it out of GetBoolsOn.
void Animator::SetParameter(const std::string& parameterName, ParameterKind kind, float value) {
    Parameter& parameter = parameters[parameterName];
    parameter.kind = kind;
    parameter.value = value;
}

void Animator::SetBool(const std::string& parameterName, bool value) {
    SetParameter(parameterName, ParameterKind::Bool, value ? 1.0f : 0.0f);
}
// Reads any kind of parameter as nonzero or not, so a pending trigger gives true.
bool Animator::GetBool(const std::string& parameterName) const {
    const auto it = parameters.find(parameterName);
    return it != parameters.end() && it->second.value != 0.0f;
}
// Pending triggers are left out by the kind test. The map keeps the result sorted by name.
std::vector<std::string> Animator::GetBoolsOn() const {
    std::vector<std::string> on;
    for (const auto& [parameterName, parameter] : parameters)
        if (parameter.kind == ParameterKind::Bool && parameter.value != 0.0f)
            on.push_back(parameterName);
    return on;
}

void Animator::SetFloat(const std::string& parameterName, float value) {
    SetParameter(parameterName, ParameterKind::Float, value);
}
float Animator::GetFloat(const std::string& parameterName) const {
    const auto it = parameters.find(parameterName);
    return it == parameters.end() ? 0.0f : it->second.value;
}
void Animator::SetInteger(const std::string& parameterName, int value) {
    // Stored as a float, which holds whole numbers exactly only up to 16777216 in size.
    SetParameter(parameterName, ParameterKind::Int, static_cast<float>(value));
}
int Animator::GetInteger(const std::string& parameterName) const {
    // The cast drops the fraction, so a float parameter of 2.7 reads as 2.
    return static_cast<int>(GetFloat(parameterName));
}
void Animator::SetTrigger(const std::string& parameterName) {
    SetParameter(parameterName, ParameterKind::Trigger, 1.0f);
}
void Animator::ResetTrigger(const std::string& parameterName) {
    SetParameter(parameterName, ParameterKind::Trigger, 0.0f);
}

void Animator::OnEnable() {
    for (auto& [parameterName, parameter] : parameters)
        if (parameter.kind == ParameterKind::Trigger) parameter.value = 0.0f;
    // With no default state this leaves nothing playing, and the first AddState then enters its
    // state.
    current.clear();
    if (!defaultState.empty()) Enter(defaultState, 0.0f);
}

void Animator::Update() {
    // On the frame of entry the clock stands still, but transitions are still tested, so a trigger
    // set just after entry can act at once.
    if (enteredFrame == Time::frameCount) {
        TakeTransitions();
        return;
    }
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

}  // namespace engine
