#pragma once

namespace content {

// Puts the farm's sprite looks into engine::SpriteStyles: the colours of the
// buttons, popups and backdrops, and the words that make a sprite a
// pictogram (bottles and milk, lives, stars, ham, boosters, weather).
// Harmless to call again.
void RegisterFarmSprites();

}  // namespace content
