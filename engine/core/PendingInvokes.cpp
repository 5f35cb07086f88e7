#include "engine/core/PendingInvokes.h"

#include <algorithm>

namespace engine::detail {

void PendingInvokes::Add(PendingInvoke invoke) {
    positions[invoke.host.Get()].push_back(calls.size());
    calls.push_back(std::move(invoke));
}

void PendingInvokes::DropHost(const Component* host) {
    ForHost(host, [](PendingInvoke& invoke) { invoke.cancelled = true; });
    positions.erase(host);
}

void PendingInvokes::Compact() {
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const PendingInvoke& invoke) { return invoke.cancelled; }),
                calls.end());
    positions.clear();
    for (std::size_t position = 0; position < calls.size(); ++position)
        positions[calls[position].host.Get()].push_back(position);
}

void PendingInvokes::Clear() {
    calls.clear();
    positions.clear();
}

}  // namespace engine::detail
