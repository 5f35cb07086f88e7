/*
 * Forwards queries to the owning GameObject and turns a component's enable switches, coroutines
 * and timed calls into work on shared engine state. SetEnabled raises OnEnable and OnDisable as
 * matched pairs, while coroutines go to the routine scheduler and delayed calls become entries in
 * the shared invoke list that Engine::Frame runs later. The forwarding getters need an attached
 * owner, whereas the state checks tolerate a null one.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// The fields left out of this list take their in-class defaults, so a copy starts with no owner
// and not yet awoken, and must be attached before its forwarding getters are used.
Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

const std::string& Component::GetTag() const {
    return owner->GetTag();
}

bool Component::CompareTag(const std::string& tag) const {
    return owner->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && !IsDestroyed() && owner->IsActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    detail::LiveObjects::Changed();
    // The new flag is kept even when no hook may run yet; CoreAccess::Wake reads it later and
    // raises OnEnable then.
    if (!owner || IsDestroyed() || !awoken || !owner->IsActiveInHierarchy()) return;
    if (value && !enabledNotified) {
        // Set before the hook, so a SetEnabled call made inside OnEnable sees the current state
        // and the pairing holds.
        enabledNotified = true;
        OnEnable();
    } else if (!value && enabledNotified) {
        enabledNotified = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner || IsDestroyed() || !owner->IsActiveInHierarchy()) {
        Log::Warning(std::string("StartCoroutine on an inactive object: ") +
                     (owner ? owner->GetPath() : std::string("(detached)")));
        return {};
    }
    return Engine::Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Engine::Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    Engine::Routines().StopAll(*this);
}

void Component::AddInvoke(MethodKey key, std::function<void()> call, float delay, bool repeating,
                          float repeatRate) {
    // The negated test also refuses NaN, which a plain <= 0 comparison would let through.
    if (repeating && !(repeatRate > 0.0f)) {
        // A repeat rate of zero or less would fire every frame forever.
        Log::Error(std::string("InvokeRepeating refused a repeat rate of ") +
                   std::to_string(repeatRate) + " on " + TypeName());
        return;
    }
    detail::EngineState& state = detail::State();
    // A negative delay counts as zero: at time 10, a delay of 2 falls due at 12 and a delay of -1
    // at 10. The rate of -1 marks a one-shot call, since RunInvokes repeats entries with a
    // positive rate.
    state.invokes.Add(detail::PendingInvoke{Ref<Component>(this), key, std::move(call),
                                            Time::time + std::max(0.0f, delay),
                                            repeating ? repeatRate : -1.0f});
}

void Component::RemoveInvokes(const MethodKey* key) {
    detail::State().invokes.ForHost(this, [key](detail::PendingInvoke& invoke) {
        // Entries are marked, not erased, so a method may cancel invokes while RunInvokes is
        // walking the list by index.
        if (!key || invoke.key == *key) invoke.cancelled = true;
    });
}

bool Component::HasInvoke(const MethodKey* key) const {
    bool found = false;
    detail::State().invokes.ForHost(this, [key, &found](const detail::PendingInvoke& invoke) {
        // A one-shot entry is marked cancelled just before its call, so IsInvoking is already
        // false for it inside that call.
        if (!invoke.cancelled && (!key || invoke.key == *key)) found = true;
    });
    return found;
}

void Component::CancelInvoke() {
    RemoveInvokes(nullptr);
}

bool Component::IsInvoking() const {
    return HasInvoke(nullptr);
}

}  // namespace engine
