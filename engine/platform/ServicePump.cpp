/*
 * Queues completions and runs them from one input-phase hook.
 */
#include "engine/platform/ServicePump.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"

namespace engine {

namespace {

struct PumpState {
    std::weak_ptr<int> hookToken;
    std::vector<std::function<void()>> pending;
};

PumpState& State() {
    static PumpState state;
    return state;
}

}  // namespace

void ServicePump::Ensure() {
    PumpState& state = State();
    // The hook's lambda keeps the only lasting strong reference, so this expires when the engine
    // drops the hook.
    if (!state.hookToken.expired()) return;
    auto token = std::make_shared<int>(0);
    state.hookToken = token;
    Engine::AddHook(Engine::Phase::Input, [token] { ServicePump::Pump(); });
}

void ServicePump::Post(std::function<void()> step) {
    Ensure();
    State().pending.push_back(std::move(step));
}

void ServicePump::Pump() {
    HttpClient::PollCurrent();
    // Steps posted while these run wait for the next pump.
    std::vector<std::function<void()>> due;
    // The swap leaves the queue empty, so a step that calls Post cannot reallocate the vector
    // being walked.
    due.swap(State().pending);
    for (auto& step : due) step();
}

std::size_t ServicePump::GetPendingCount() {
    return State().pending.size();
}

}  // namespace engine
