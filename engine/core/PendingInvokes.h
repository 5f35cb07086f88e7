#pragma once

// Engine internals: the delayed and repeated calls waiting to run; not for game code.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::detail {

struct PendingInvoke {
    Ref<Component> host;
    Component::MethodKey key;
    std::function<void()> call;
    double due = 0.0;
    float repeatRate = -1.0f;  // -1: once
    bool cancelled = false;
};

// The calls in the order they were asked for, with an index by host so that
// cancelling or asking about one component's calls never scans everyone's:
// a scene of thousands of objects tears down in time linear in their number.
class PendingInvokes {
  public:
    void Add(PendingInvoke invoke);
    // Calls `visit` with each pending call of `host`, cancelled ones included.
    template <typename Visit>
    void ForHost(const Component* host, Visit visit) {
        const auto found = positions.find(host);
        if (found == positions.end()) return;
        for (const std::size_t position : found->second) {
            PendingInvoke& invoke = calls[position];
            if (invoke.host.Get() == host) visit(invoke);
        }
    }
    // Cancels every call of `host` and forgets it.
    void DropHost(const Component* host);
    // Drops the cancelled calls (positions change: only between frames' runs).
    void Compact();
    void Clear();

    std::size_t Size() const { return calls.size(); }
    PendingInvoke& operator[](std::size_t position) { return calls[position]; }

  private:
    std::vector<PendingInvoke> calls;
    std::unordered_map<const Component*, std::vector<std::size_t>> positions;
};

}  // namespace engine::detail
