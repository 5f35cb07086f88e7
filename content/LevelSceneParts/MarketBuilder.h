#pragma once

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine
class LevelButtons;

namespace content {

struct LevelSceneRefs;

// The level's market window, hidden: the bottles and lives it shows, its four
// tabs ("lives", "assets", "market", "barn") with their pages, the purchase
// and advert buttons, and the close button. Uses the scene's popups, so it
// is built after them.
// The same window without its close button's action (the levels map closes
// it its own way); returns that button.
engine::Button* BuildMarketWindow(engine::Scene& scene, engine::Transform& modalsCanvas,
                                  LevelSceneRefs& refs);

void BuildMarket(engine::Scene& scene, engine::Transform& modalsCanvas, LevelButtons& relay,
                 LevelSceneRefs& refs);

}  // namespace content
