#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class KingdomCamera;

namespace content {

// The kingdom map's 3D part: the meadow, the light, the camera rig that
// pans over it, and under "LevelObjects" the region house groups "Region (N)"
// (tagged "region", with a collider), hidden until the kingdom says which
// exist. Returns the "LevelObjects" root.
struct KingdomMap {
    engine::GameObject* levelObjects = nullptr;
    KingdomCamera* camera = nullptr;
};
KingdomMap BuildKingdomMap(engine::Scene& scene);

// How many region groups the map holds: the most a kingdom can have.
inline constexpr int KINGDOM_MAP_REGIONS = 20;

}  // namespace content
