/*
 * Walks through the tutorial pages in one coroutine, which moves a single frame from target to
 * target and replaces the bubble on each page. The slider runs separately in Update, from a
 * remaining time that the coroutine resets per page; both count unscaled time, so a paused game
 * does not stop them. The flag holdingTheGame links closing and hiding, so that the time scale and
 * touch are handed back once whichever way the overlay goes away.
 */
#include "game/hud/LevelTutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
const glm::vec3 FARM_FRAME_SHIFT{-0.1f, 0.6f, 0.0f};
const glm::vec3 INTERFACE_FRAME_SHIFT{-0.8f, 2.5f, 0.0f};
// Used only to test whether a bubble on the right would fit; the bubble itself is placed with one
// of the two offsets below.
const glm::vec3 BUBBLE_PROBE{150.0f, -50.0f, 0.0f};
const glm::vec3 BUBBLE_AT{50.0f, -50.0f, 0.0f};
const glm::vec3 MIRRORED_BUBBLE_AT{-50.0f, 50.0f, 0.0f};
constexpr float SIZE_TOLERANCE = 0.00001f;

engine::RectTransform* RectOf(engine::GameObject& object) {
    return dynamic_cast<engine::RectTransform*>(&object.GetTransform());
}
}  // namespace

void LevelTutorial::Start() {
    StartCoroutine(StartTutorial());
}

void LevelTutorial::Update() {
    UpdateSlider();
}

void LevelTutorial::OnEnable() {
    BringToFront::OnEnable();
    holdingTheGame = true;
}

void LevelTutorial::OnDisable() {
    // Hidden without Close (another dialog, a scene control): the paused
    // level must not stay paused with its touch off.
    if (holdingTheGame) GiveTheGameBack();
}

engine::Routine LevelTutorial::StartTutorial() {
    const engine::GameObject* frameTemplate = highlightPrefab.Get();
    // Without a frame there is nothing to show, so the overlay closes at once rather than leave
    // the game waiting.
    if (!frameTemplate) {
        Close();
        co_return;
    }
    engine::GameObject* frame = engine::Instantiate(*frameTemplate, &GetTransform());
    frame->GetTransform().SetSiblingIndex(0);  // beneath the rest of the overlay
    frame->SetActive(true);

    // The targets alone decide the number of pages: sizes and texts may be shorter lists, and with
    // no targets the overlay closes straight away.
    const int pages = static_cast<int>(highlightedObjects.size());
    for (int i = 0; i < pages; ++i) {
        timeRemaining = DEFAULT_TIMER;
        const engine::GameObject* target = highlightedObjects[i].Get();
        const glm::vec2 predefined = i < static_cast<int>(highlightSizes.size())
                                         ? highlightSizes[i]
                                         : DEFAULT_HIGHLIGHT_SIZE;
        frame->GetTransform().SetPosition(GetPositionIn2D(target));
        if (engine::RectTransform* rect = RectOf(*frame))
            rect->SetSizeDelta(GetSizeDelta(target, predefined));
        if (engine::Text* counter = page.Get())
            counter->SetText(std::to_string(i + 1) + "/" + std::to_string(pages));
        // Held as a Ref because ShowInfo may return null and the bubble may be gone by the time
        // the wait ends.
        const engine::Ref<engine::GameObject> bubble(ShowInfo(i, *frame));
        co_await engine::WaitForSecondsRealtime(static_cast<float>(DEFAULT_TIMER));
        if (engine::GameObject* shown = bubble.Get()) engine::Destroy(shown);
    }
    Close();
}

// The layer decides, not the component type. With no cam3d every target counts as an interface
// element, so a true result also guarantees that cam3d is set.
bool LevelTutorial::IsFarmObject(const engine::GameObject& target) const {
    const engine::Camera* farm = cam3d.Get();
    return farm && farm->DrawsLayer(target.GetLayer());
}

glm::vec3 LevelTutorial::GetPositionIn2D(const engine::GameObject* target) const {
    if (!target) return GetTransform().GetPosition();
    glm::vec3 position = target->GetTransform().GetPosition();
    if (!IsFarmObject(*target)) {
        // The middle of the element, wherever its pivot sits: the HUD's
        // elements hang from the screen's corners.
        if (const auto* rect =
                dynamic_cast<const engine::RectTransform*>(&target->GetTransform())) {
            const auto corners = rect->GetWorldCorners();
            position = 0.5f * (corners[0] + corners[2]);
        }
        return position + INTERFACE_FRAME_SHIFT;
    }
    // A farm point goes from the farm camera to screen pixels, then into the interface camera's
    // world. Without cam2d the pixels already are the world position.
    glm::vec3 screen = cam3d.Get()->WorldToScreenPoint(position);
    glm::vec3 world(screen.x, screen.y, 0.0f);
    if (const engine::Camera* ui = cam2d.Get()) world = ui->ScreenToWorldPoint(screen);
    return world + FARM_FRAME_SHIFT;
}

glm::vec2 LevelTutorial::GetSizeDelta(const engine::GameObject* target,
                                      const glm::vec2& predefinedSize) const {
    // A size given for the page wins over measuring; the tolerance only recognises the (-1, -1)
    // default despite float rounding.
    if (glm::distance(predefinedSize, DEFAULT_HIGHLIGHT_SIZE) > SIZE_TOLERANCE)
        return predefinedSize;
    if (!target || IsFarmObject(*target)) return FARM_HIGHLIGHT_SIZE;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&target->GetTransform());
    if (!rect) return FARM_HIGHLIGHT_SIZE;
    const engine::Rect area = rect->GetRect();
    return glm::vec2(area.width, area.height);
}

float LevelTutorial::InterfaceViewportX(const glm::vec3& point) const {
    if (const engine::Camera* ui = cam2d.Get()) return ui->WorldToViewportPoint(point).x;
    const float width = static_cast<float>(engine::Screen::width);
    // On a 1920 pixel screen, x = 1440 gives 0.75. An unknown width gives 0, which ShowInfo takes
    // as fitting.
    return width > 0.0f ? point.x / width : 0.0f;
}

engine::GameObject* LevelTutorial::ShowInfo(int i, engine::GameObject& highlight) {
    const engine::Transform& frame = highlight.GetTransform();
    const glm::vec3 local = frame.GetLocalPosition();
    const glm::vec3 probe = frame.TransformPoint(local + BUBBLE_PROBE);
    // Viewport x reaches 1 at the right edge, so a probe at or past it picks the mirrored bubble
    // on the other side of the frame.
    const bool fitsRight = InterfaceViewportX(probe) < 1.0f;
    const engine::GameObject* bubbleTemplate =
        fitsRight ? infoPrefab.Get() : infoPrefabMirrored.Get();
    if (!bubbleTemplate) return nullptr;
    engine::GameObject* bubble = engine::Instantiate(*bubbleTemplate, &GetTransform());
    bubble->GetTransform().SetLocalPosition(local + (fitsRight ? BUBBLE_AT : MIRRORED_BUBBLE_AT));
    if (engine::Text* label = bubble->GetComponentInChildren<engine::Text>(true))
        label->SetText(i < static_cast<int>(infos.size()) ? infos[i] : "");
    bubble->SetActive(true);
    return bubble;
}

void LevelTutorial::UpdateSlider() {
    timeRemaining -= engine::Time::unscaledDeltaTime;
    // The slider works in percent: 1.5 s left of 3 gives 50.
    if (engine::Slider* countdown = slider.Get())
        countdown->SetValue(timeRemaining / DEFAULT_TIMER * 100.0f);
}

void LevelTutorial::Close() {
    engine::Time::timeScale = 1.0f;
    // Cleared before the object is hidden, because OnDisable would otherwise give the game back a
    // second time and run enableTouch twice.
    holdingTheGame = false;
    GetGameObject().SetActive(false);
    if (enableTouch) enableTouch();
}

void LevelTutorial::GiveTheGameBack() {
    holdingTheGame = false;
    engine::Time::timeScale = 1.0f;
    if (enableTouch) enableTouch();
}
