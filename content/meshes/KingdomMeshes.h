#pragma once

namespace content {

// The kingdom map's meshes: a cottage and its roof, apart, so that the roof
// alone takes its owner's colour (drawn white, tinted by its material), and
// the map's meadow.
namespace kingdom_mesh {
inline constexpr const char* COTTAGE = "kingdomCottage";
inline constexpr const char* ROOF = "kingdomRoof";
inline constexpr const char* MEADOW = "kingdomMeadow";
}  // namespace kingdom_mesh

// Puts them into engine::MeshLibrary; harmless to call again.
void RegisterKingdomMeshes();

}  // namespace content
