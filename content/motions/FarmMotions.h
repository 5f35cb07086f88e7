#pragma once

namespace content {

// Puts the farm animals' motions into engine::MotionLibrary: walk (and run)
// bobs and sways with the leg rhythm, faster and wider with the walk speed;
// sit lowers and tips the body back; milk dips the head in a rhythm; attack
// lunges forward; eat keeps the head down; any other state breathes slowly.
// Harmless to call again.
void RegisterFarmMotions();

}  // namespace content
