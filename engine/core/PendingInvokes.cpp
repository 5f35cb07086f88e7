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
    const auto cancelled = [](const PendingInvoke& invoke) { return invoke.cancelled; };
    if (std::none_of(calls.begin(), calls.end(), cancelled)) return;  // the index holds
    calls.erase(std::remove_if(calls.begin(), calls.end(), cancelled), calls.end());
    // The index is refilled in place, so a frame that drops one call
    // allocates nothing for the hosts that keep theirs.
    for (auto& [host, list] : positions) list.clear();
    for (std::size_t position = 0; position < calls.size(); ++position)
        positions[calls[position].host.Get()].push_back(position);
    std::erase_if(positions, [](const auto& entry) { return entry.second.empty(); });
}

void PendingInvokes::Clear() {
    calls.clear();
    positions.clear();
}

}  // namespace engine::detail
