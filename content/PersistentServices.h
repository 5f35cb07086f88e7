#pragma once

class NotificationsManager;

namespace engine {
class Scene;
}

namespace content {

// The objects that live as long as the game: "AudioManager",
// "NotificationsManager", "PrefabsHolder" and the advert placements "AdMob".
// Every shipped scene places them, so the game has them whatever scene it
// starts on; in later scenes the copies give way to the first ones (each
// manager's first instance wins) and end with their scene. Every scene also
// gets its start-up component (not kept across loads; it starts the online
// services once per run). Returns this scene's notifications manager.
NotificationsManager* BuildPersistentServices(engine::Scene& scene);

}  // namespace content
