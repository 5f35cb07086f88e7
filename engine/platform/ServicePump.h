#pragma once

#include <functional>

namespace engine {

// Moves the phone services on once per frame, in the engine's input phase
// (before Update): polls the HTTP client and delivers the services' queued
// completions. Nothing here runs inside a request.
class ServicePump {
  public:
    // Hooks the pump into the frame unless it is hooked already (the hook
    // goes with Engine::Reset; the next use hooks it again).
    static void Ensure();
    // Runs `step` on the main thread at the next pump, never now.
    static void Post(std::function<void()> step);
    // One pump: what the frame's hook runs. Tests without frames call it.
    static void Pump();
    // Completions waiting for the next pump.
    static std::size_t GetPendingCount();
};

}  // namespace engine
