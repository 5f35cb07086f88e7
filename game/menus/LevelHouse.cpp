/*
 * Turns a locked house into a playable one by replacing the shared materials of its parts, showing
 * its number and switching its collider on. Enable runs these steps, which do not depend on each
 * other, and a part with no reference set is skipped. Stars, scale and animation are separate
 * calls, because LevelsMenu makes them only for some of the enabled houses.
 */
#include "game/menus/LevelHouse.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/menus/HouseNumber.h"

namespace {
void Paint(const engine::Ref<engine::MeshRenderer>& part,
           std::vector<LevelHouse::MaterialRef> materials) {
    if (engine::MeshRenderer* renderer = part.Get())
        renderer->SetSharedMaterials(std::move(materials));
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}
}  // namespace

void LevelHouse::Enable() {
    EnableRoof();
    EnableDoor();
    EnableWalls();
    EnableChimney();
    EnableWindows();
    EnableFrames();
    EnableNumbers();
    EnableCollider();
}

// Any of the roof colours, the last one included.
void LevelHouse::EnableRoof() {
    // With no colours there is no valid index to pick, so the roof keeps the material it has.
    if (roofMaterials.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(roofMaterials.size()));
    // One pick fills both slots; drawing twice could give a roof of two colours.
    Paint(roof, {roofMaterials[pick], roofMaterials[pick]});
}

void LevelHouse::EnableDoor() {
    Paint(door, {doorMaterial, doorMaterial});
}

void LevelHouse::EnableWalls() {
    Paint(walls, {wallsMaterial, wallsMaterial});
}

void LevelHouse::EnableChimney() {
    for (const auto* part : {&chimney1, &chimney2, &chimney3})
        Paint(*part, {chimneyMaterial, chimneyMaterial});
}

void LevelHouse::EnableWindows() {
    // The first two windows take one material slot and the third takes two.
    Paint(window1, {windowMaterial});
    Paint(window2, {windowMaterial});
    Paint(window3, {windowMaterial, windowMaterial});
}

void LevelHouse::EnableFrames() {
    const std::vector<MaterialRef> shared = {frameMaterial, frameMaterial};
    for (const auto* part :
         {&frame1, &frame2, &frame3, &frame4, &frame5, &frame6, &frame7, &frame8})
        Paint(*part, shared);
}

void LevelHouse::EnableNumbers() {
    engine::GameObject* wrapper = numberWrapper.Get();
    if (!wrapper) return;
    wrapper->SetActive(true);
    // Digits are found by component, so a number of one figure or several needs no other setup.
    for (HouseNumber* digit : wrapper->GetComponentsInChildren<HouseNumber>(true))
        digit->SetMaterials(numbersMaterial);
}

void LevelHouse::EnableCollider() {
    if (engine::BoxCollider* collider = boxCollider.Get()) collider->SetEnabled(true);
}

void LevelHouse::EnableStars(int count) {
    // Stars are set both ways: a count of 2 shows the first two and hides the third, whatever was
    // shown before.
    Show(star1, count >= 1);
    Show(star2, count >= 2);
    Show(star3, count >= 3);
}

void LevelHouse::Scale(float scale) {
    GetTransform().SetLocalScale(glm::vec3(scale));
}

void LevelHouse::Animate() {
    if (engine::Animator* motion = animator.Get()) motion->SetEnabled(true);
}
