#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A component kept across scene loads, for the server requests that must
// outlive the scene that sent them (a finish request when the player leaves
// the level, a token upsert after its scene ended). Every scene's persistent
// services build one; a fixture without them gets one at first use.
class LastingRequestHost : public engine::Component {
    ENGINE_COMPONENT(LastingRequestHost)
  public:
    // The live host, made (on a root object kept across loads) when there is none.
    static LastingRequestHost& Get();

    void Awake() override;

    static engine::Ref<LastingRequestHost> singleton;
};
