/*
 * Turns one-finger drags into camera moves over the map and a short glide afterwards. Update reads
 * the touches each frame: a drag goes through the clamp and then the move, and leaves behind its
 * last offset and a starting speed, which the glide uses once no finger is down. An open dialog on
 * the map stops all of this, the glide included.
 */
#include "game/menus/PanLevelsMenu.h"

#include "engine/core/FirstInstance.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/menus/LevelsMenu.h"

engine::Ref<PanLevelsMenu> PanLevelsMenu::singleton;

void PanLevelsMenu::Awake() {
    if (!engine::ClaimFirstInstance(singleton, *this)) return;
    cam = engine::Camera::Main();
}

void PanLevelsMenu::Update() {
    if (const LevelsMenu* map = levelsMenu.Get(); map && map->IsAnyModalOpen()) return;
    const int touches = engine::Input::GetTouchCount();
    if (touches == 0) {
        if (inertiaSpeed > 0.0f) ApplyInertia();
        panning = false;
        return;
    }
    if (touches > 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        lastPanPosition = {touch.position.x, touch.position.y, 0.0f};
        panFingerId = touch.fingerId;
        return;
    }
    if (touch.phase == engine::TouchPhase::Moved && touch.fingerId == panFingerId)
        PanCamera({touch.position.x, touch.position.y, 0.0f});
}

void PanLevelsMenu::PanCamera(const glm::vec3& position) {
    const engine::Camera* camera = cam.Get();
    if (!camera) return;
    glm::vec3 offset = camera->ScreenToViewportPoint(lastPanPosition - position);
    // lastPanPosition stays as it is here, so slow small moves add up until together they count as
    // a drag.
    if (glm::length(offset) < MIN_PAN_OFFSET) return;
    panning = true;
    inertiaSpeed = PanSpeed;
    ClampBasedOnMargins(offset);
    Move(offset, PanSpeed);
    // Kept in screen pixels and unclamped, since ApplyInertia converts and clamps it anew each
    // frame.
    inertiaOffset = lastPanPosition - position;
    lastPanPosition = position;
}

void PanLevelsMenu::ApplyInertia() {
    const engine::Camera* camera = cam.Get();
    if (!camera) return;
    glm::vec3 offset = camera->ScreenToViewportPoint(inertiaOffset);
    ClampBasedOnMargins(offset);
    Move(offset, inertiaSpeed);
    // From 25 the glide moves at 25, 22, 19 and so on down to 1, nine frames in all; the next
    // value, -2, becomes 0.
    inertiaSpeed -= INERTIA_STEP;
    if (inertiaSpeed < 1.0f) inertiaSpeed = 0.0f;
}

void PanLevelsMenu::ClampBasedOnMargins(glm::vec3& offset) {
    engine::Transform& body = GetTransform();
    glm::vec3 position = body.GetPosition();
    // The offset's y part drives world x and its x part drives world z with the sign reversed, as
    // in Move.
    if (position.x + offset.y < MIN_X) {
        position.x = MIN_X;
        offset.y = 0.0f;
    }
    if (position.x + offset.y > MAX_X) {
        position.x = MAX_X;
        offset.y = 0.0f;
    }
    if (position.z - offset.x > MAX_Z) {
        position.z = MAX_Z;
        offset.x = 0.0f;
    }
    if (position.z - offset.x < MIN_Z) {
        position.z = MIN_Z;
        offset.x = 0.0f;
    }
    body.SetPosition(position);
}

// A vertical drag moves along the road (world x), a sideways one across it.
void PanLevelsMenu::Move(const glm::vec3& offset, float speed) {
    GetTransform().Translate(glm::vec3(offset.y * speed, 0.0f, -offset.x * speed));
}
