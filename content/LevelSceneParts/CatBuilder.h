#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct LevelLayout;
struct LevelSceneRefs;

// The player's cat ("MyCat", tag "Cat") under the level objects, at the
// level's start spot, with its agent, body, collider, animator, head, the
// shock lightning and the dizziness and in-love marker templates.
void BuildPlayerCat(engine::Scene& scene, const LevelLayout& layout, const LevelSceneRefs& refs);
// The duel's rival ("EnemyCat"), built like the player's cat and hidden: the
// duel controller clones it into the level.
engine::GameObject* BuildRivalCatTemplate(engine::Scene& scene, const LevelLayout& layout,
                                          const LevelSceneRefs& refs);

}  // namespace content
