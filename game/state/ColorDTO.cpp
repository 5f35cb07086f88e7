/*
 * Folds the four channels, in order, into one hash, without the name.
 */
#include "game/state/ColorDTO.h"

#include <functional>

std::size_t ColorDTO::GetHashCode() const {
    std::size_t hash = 17;
    for (const int channel : {r, g, b, a}) {
        hash = hash * 31 + std::hash<int>{}(channel);
    }
    return hash;
}
