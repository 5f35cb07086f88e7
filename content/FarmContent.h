#pragma once

namespace content {

// Fills the engine's libraries with the farm's meshes, sounds, motions and
// sprite looks.
// Every scene set-up calls it first (RegisterGameScenes does); calling it
// again changes nothing.
void RegisterFarmContent();

}  // namespace content
