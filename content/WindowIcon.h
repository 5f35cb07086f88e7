#pragma once

#include <cstdint>
#include <vector>

namespace content {

// The window's icon, drawn at start like the rest of the game's art: the
// player's cat (its orange fur and blue collar) looking out of a meadow
// disc, in anti-aliased signed-distance shapes. `size` x `size` RGBA pixels,
// rows from the top; the corners are transparent.
std::vector<std::uint8_t> DrawWindowIcon(int size);

}  // namespace content
