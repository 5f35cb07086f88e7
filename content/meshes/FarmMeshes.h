#pragma once

namespace content {

// The farm's meshes by the names level files and scene builders use.
namespace farm_mesh {
inline constexpr const char* COW = "cow";
inline constexpr const char* SHEEP = "sheep";
inline constexpr const char* BLACK_SHEEP = "blackSheep";
inline constexpr const char* CAMEL = "camel";
inline constexpr const char* CAT = "cat";
inline constexpr const char* RIVAL_CAT = "rivalCat";
inline constexpr const char* FEMALE_CAT = "femaleCat";
inline constexpr const char* DOG = "dog";
inline constexpr const char* LIZARD = "lizard";
inline constexpr const char* TRACTOR = "tractor";
inline constexpr const char* GATE = "gate";
inline constexpr const char* HAM = "ham";
inline constexpr const char* FENCE_POST = "fencePost";
inline constexpr const char* FENCE_RAIL = "fenceRail";
inline constexpr const char* WALK_MARKER = "walkMarker";
inline constexpr const char* HOUSE = "house";
inline constexpr const char* REGION = "region";
}  // namespace farm_mesh

// Puts every farm mesh into engine::MeshLibrary with its size and how it
// stands; harmless to call again. A new mesh is one builder (AnimalMeshes,
// PropMeshes) and one row in FarmMeshes.cpp.
void RegisterFarmMeshes();

}  // namespace content
