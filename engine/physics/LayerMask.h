#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layers by name. A GameObject carries a layer index (0..31); a mask is a bit
// set of layer indices (bit n for layer n). The built-in names are always
// there: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5. The game names its own layers at start-up (AddLayer or
// SetLayerName); the registry lives for the process.
class LayerMask {
  public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr int FIRST_USER_LAYER = 8;
    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr int ALL_LAYERS = ~0;
    // What a query sees unless told otherwise: everything but "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);

    LayerMask() = default;
    LayerMask(int mask) : value(mask) {}  // NOLINT: a mask reads as its bits
    operator int() const { return value; }
    bool Contains(int layer) const {
        return layer >= 0 && layer < LAYER_COUNT && (value & (1 << layer)) != 0;
    }

    // Index of a named layer; -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    requires(sizeof...(Names) > 0 && (std::convertible_to<const Names&, std::string_view> &&
                                      ...)) static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Names a layer (a built-in index cannot be renamed). Returns false for an
    // out-of-range or built-in index, or an empty name.
    static bool SetLayerName(int layer, std::string_view name);
    // The layer with this name, giving it the first free user layer (8 and
    // up) when it has none; -1 when the name is empty or every layer is taken.
    static int AddLayer(std::string_view name);

    int value = 0;
};

}  // namespace engine
