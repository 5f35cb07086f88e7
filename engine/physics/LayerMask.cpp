/*
 * Maps layer names to the numbers 0 to 31 through one table of strings, built on first use and
 * shared by the functions here. An empty string marks a free slot, so an empty name is refused
 * before a search could match one. Naming and adding both look the name up first, which keeps it
 * on one layer.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {

struct LayerNames {
    std::array<std::string, LayerMask::LAYER_COUNT> names;
    LayerNames() {
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

LayerNames& Registry() {
    static LayerNames registry;
    return registry;
}

// Index 3 has no name at first and may be given one with SetLayerName; AddLayer starts at 8 and
// leaves it alone.
bool IsBuiltIn(int layer) {
    return layer >= 0 && layer <= 5 && layer != 3;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Registry().names;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) return {};
    return Registry().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // "Default" and "Water" give 1 | 16 = 17. The -1 of an unknown name must stay out of the
        // shift.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= LAYER_COUNT || IsBuiltIn(layer) || name.empty()) return false;
    // A name names one layer only: moving it frees the old slot.
    auto& names = Registry().names;
    const int existing = NameToLayer(name);
    if (existing >= 0 && IsBuiltIn(existing)) return false;
    // When the layer already has this name, its own slot is cleared here and written again below.
    if (existing >= 0) names[static_cast<std::size_t>(existing)].clear();
    names[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

int LayerMask::AddLayer(std::string_view name) {
    if (name.empty()) return -1;
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Registry().names;
    for (int i = FIRST_USER_LAYER; i < LAYER_COUNT; ++i) {
        if (names[static_cast<std::size_t>(i)].empty()) {
            names[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    }
    return -1;
}

}  // namespace engine
