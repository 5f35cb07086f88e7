/*
 * Gathers the separate registration of each kind of farm content behind one call, so scene set-up
 * needs no list of its own.
 */
#include "content/FarmContent.h"

#include "content/meshes/FarmMeshes.h"
#include "content/meshes/MapMeshes.h"
#include "content/motions/FarmMotions.h"
#include "content/sounds/FarmSounds.h"
#include "content/sprites/FarmSprites.h"

namespace content {

void RegisterFarmContent() {
    RegisterFarmMeshes();
    RegisterMapMeshes();
    RegisterFarmSounds();
    RegisterFarmMotions();
    RegisterFarmSprites();
}

}  // namespace content
