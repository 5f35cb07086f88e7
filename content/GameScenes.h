#pragma once

namespace content {

// Number of journey levels the build holds.
constexpr int LEVEL_COUNT = 80;

// Registers every scene of the game in build order: "StartMenu" (index 0),
// "LevelsMenu", "KingdomMenu", "Win", then "Level (1)" to "Level (80)",
// after the farm's meshes, sounds and motions (RegisterFarmContent).
void RegisterGameScenes();

}  // namespace content
