#include "content/FarmContent.h"

#include "content/meshes/FarmMeshes.h"
#include "content/motions/FarmMotions.h"
#include "content/sounds/FarmSounds.h"

namespace content {

void RegisterFarmContent() {
    RegisterFarmMeshes();
    RegisterFarmSounds();
    RegisterFarmMotions();
}

}  // namespace content
