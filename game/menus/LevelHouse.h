#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// One house of the levels map. It keeps its locked look (grey, no number, no
// collider) until Enable colours it and makes it tappable.
class LevelHouse : public engine::Component {
    ENGINE_COMPONENT(LevelHouse)
  public:
    using MaterialRef = std::shared_ptr<engine::Material>;

    // Colours every part, shows the number and switches the collider on.
    void Enable();
    // 0 or less shows no star, 3 or more all three.
    void EnableStars(int count);
    void Scale(float scale);
    void Animate();

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::MeshRenderer> roof, door, walls, chimney1, chimney2, chimney3, window1,
        window2, window3;
    engine::Ref<engine::MeshRenderer> frame1, frame2, frame3, frame4, frame5, frame6, frame7,
        frame8;
    std::vector<MaterialRef> roofMaterials;
    MaterialRef doorMaterial, wallsMaterial, chimneyMaterial, windowMaterial, frameMaterial,
        numbersMaterial;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::GameObject> numberWrapper;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> star1, star2, star3;

  private:
    void EnableRoof();
    void EnableDoor();
    void EnableWalls();
    void EnableChimney();
    void EnableWindows();
    void EnableFrames();
    void EnableNumbers();
    void EnableCollider();
};
