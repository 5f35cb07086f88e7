#pragma once

#include <string>

// The levels map's meshes, in the farms' low-poly style: a house in parts
// that its materials colour (pale until then), the digits of its number, the
// road and the meadow. A house's front, with its door and number, faces -x.
namespace content {

namespace map_mesh {
inline constexpr const char* WALLS = "mapHouseWalls";
inline constexpr const char* ROOF = "mapHouseRoof";
inline constexpr const char* DOOR = "mapHouseDoor";
inline constexpr const char* CHIMNEY = "mapHouseChimney";
inline constexpr const char* WINDOW = "mapHouseWindow";
// A window with its sill: two parts.
inline constexpr const char* WIDE_WINDOW = "mapHouseWideWindow";
inline constexpr const char* FRAME = "mapHouseFrame";
inline constexpr const char* ROAD = "mapRoad";
inline constexpr const char* MEADOW = "mapMeadow";
// "mapDigit0" to "mapDigit9": seven-segment digits 0.4 high in the y-z plane.
std::string Digit(int digit);
}  // namespace map_mesh

void RegisterMapMeshes();

}  // namespace content
