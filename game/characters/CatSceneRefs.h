#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CustomAIPath.h"

// The parts of a cat's object and its children that the cat drives. Filled
// once by the scene builder and once by the tests' cat fixture; Cat derives
// from it, so the cat reads each part by its own name.
struct CatSceneRefs {
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> lighning;
    engine::Ref<CustomAIPath> aiPath;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::GameObject> dizzinessTemplate;
    engine::Ref<engine::GameObject> inLoveTemplate;
    engine::Ref<engine::GameObject> head;
};
