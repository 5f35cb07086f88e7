#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The map's ground: the meadow, the road, and under one "Levels" object the
// 80 houses "Level (1)" to "Level (80)" (tag "Level"), each a LevelHouse in
// its locked look: pale grey, no number, collider off, no stars.
engine::GameObject* BuildHouses(engine::Scene& scene);

}  // namespace content
