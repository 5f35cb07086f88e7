/*
 * Walks the player through a list of highlighted objects, one page at a time. StartTutorial runs
 * the Tour coroutine, which moves one shared highlight to the page's object, adds a fresh text
 * bubble and waits until timeRemaining is used up. Update lowers that value and Next sets it to
 * zero, so both end a page through the same wait. After the last page Tour calls Close, which
 * stores the tour as watched even when it is called earlier.
 */
#include "game/online/KingdomTutorial.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/state/CustomPlayerPrefs.h"

namespace {
engine::Text* LabelOf(engine::GameObject& bubble) {
    return bubble.GetComponentInChildren<engine::Text>(true);
}
}  // namespace

int KingdomTutorial::GetPageCount() const {
    // Tour indexes these four lists without checks, so the smallest size keeps it in range: sizes
    // 5, 5, 4 and 5 give 4 pages.
    return static_cast<int>(
        std::min({highlightedObjects.size(), infos.size(), highlightSizes.size(), timers.size()}));
}

void KingdomTutorial::StartTutorial(std::function<void()> closed) {
    GetGameObject().SetActive(true);
    // Stored before Tour starts, because a tour without pages goes straight to Close, which takes
    // it.
    callback = std::move(closed);
    StartCoroutine(Tour());
}

engine::Routine KingdomTutorial::Tour() {
    engine::GameObject* highlight = nullptr;
    if (const engine::GameObject* frame = highlightPrefab.Get()) {
        highlight = engine::Instantiate(*frame, &GetTransform());
        highlight->SetActive(true);
        highlight->GetTransform().SetAsFirstSibling();
    }
    const int count = GetPageCount();
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        timeRemaining = currentTimer = static_cast<float>(timers[index]);
        engine::GameObject* object = highlightedObjects[index].Get();
        engine::GameObject* bubble = nullptr;
        // A missing object leaves the highlight where the previous page had it, while counter,
        // bubble and time go on. Without a highlight there is no bubble either.
        if (highlight && object) {
            glm::vec3 at = GetPositionIn2D(*object);
            if (const engine::GameObject* backdrop = background.Get())
                at.z = backdrop->GetTransform().GetPosition().z;
            highlight->GetTransform().SetPosition(at);
            if (auto* rect = highlight->GetComponent<engine::RectTransform>())
                rect->SetSizeDelta(GetSizeDelta(*object, highlightSizes[index]));
        }
        if (engine::Text* counter = page.Get())
            counter->SetText(std::to_string(i + 1) + "/" + std::to_string(count));
        if (highlight) bubble = ShowInfo(i, *highlight, highlightSizes[index]);
        const engine::WaitUntil pageEnded([this] { return timeRemaining <= 0.0f; });
        co_await pageEnded;
        if (bubble) engine::Destroy(bubble);
    }
    Close();
}

void KingdomTutorial::Update() {
    UpdateSlider();
}

void KingdomTutorial::UpdateSlider() {
    if (engine::Time::frameCount < 2) return;
    // Counted before the slider check, so pages also end without a slider, and in unscaled time,
    // so a timeScale of 0 doesn't hold them. With a timer of 8 and 6 seconds left the bar shows
    // 75.
    timeRemaining -= engine::Time::unscaledDeltaTime;
    engine::Slider* bar = slider.Get();
    if (!bar) return;
    // A page with no time has nothing left on its bar.
    bar->SetValue(currentTimer > 0.0f ? std::max(timeRemaining, 0.0f) / currentTimer * 100.0f
                                      : 0.0f);
}

void KingdomTutorial::Next() {
    timeRemaining = 0.0f;
}

void KingdomTutorial::Close() {
    engine::Time::timeScale = 1.0f;
    // Close can come in mid-page while Tour still waits; stopping it keeps later pages from
    // appearing.
    StopAllCoroutines();
    CustomPlayerPrefs::SetKingdomTutorialWatched();
    // Taken first: the callback may start the tour's successor.
    std::function<void()> closed = std::move(callback);
    // A moved-from std::function has no specified content; clearing it keeps a second Close from
    // running the callback again.
    callback = nullptr;
    if (closed) closed();
    GetGameObject().SetActive(false);
}

bool KingdomTutorial::IsRenderedBy3d(const engine::GameObject& object) const {
    const engine::Camera* camera = cam3d.Get();
    return camera && camera->DrawsLayer(object.GetLayer()) &&
           !object.GetComponent<engine::RectTransform>();
}

glm::vec3 KingdomTutorial::GetPositionIn2D(const engine::GameObject& object) const {
    const glm::vec3 world = object.GetTransform().GetPosition();
    const engine::Camera* camera3d = cam3d.Get();
    const engine::Camera* camera2d = cam2d.Get();
    // A true answer also means cam3d is set, so camera3d needs no check below.
    if (!IsRenderedBy3d(object)) return world;
    const glm::vec3 screen = camera3d->WorldToScreenPoint(world);
    // Without an interface camera the canvas's world units are screen pixels.
    if (!camera2d) return glm::vec3(screen.x, screen.y, 0.0f);
    return camera2d->ScreenToWorldPoint(glm::vec3(screen.x, screen.y, 0.0f));
}

glm::vec2 KingdomTutorial::GetSizeDelta(const engine::GameObject& object,
                                        const glm::vec2& predefinedSize) const {
    const glm::vec2 difference = predefinedSize - DEFAULT_HIGHLIGHT_SIZE;
    // Only a size practically equal to the default of (-1, -1) asks for measuring. A page size of
    // (200, 120) differs by (201, 121) and is returned as it is.
    if (glm::dot(difference, difference) >= 1e-10f) return predefinedSize;
    if (IsRenderedBy3d(object)) return {100.0f, 100.0f};
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::Rect area = rect->GetRect();
        return {area.width, area.height};
    }
    return {100.0f, 100.0f};
}

engine::GameObject* KingdomTutorial::ShowInfo(int i, engine::GameObject& highlight,
                                              const glm::vec2& sizeDelta) {
    const glm::vec3 local = highlight.GetTransform().GetLocalPosition();
    // Tests a point 150 to the right of the highlight and 50 below it; if that lies past the right
    // edge, the mirrored bubble is used. With neither camera nor screen size, viewport keeps its
    // 0.5 and the right-hand bubble wins.
    glm::vec3 probe = glm::vec3(local.x + 150.0f, local.y - 50.0f, local.z);
    if (const engine::Transform* parent = highlight.GetTransform().GetParent())
        probe = parent->TransformPoint(probe);
    glm::vec3 viewport(0.5f);
    if (const engine::Camera* camera2d = cam2d.Get()) {
        viewport = camera2d->WorldToViewportPoint(probe);
    } else if (const glm::vec2 screen = engine::Canvas::GetScreenSize();
               screen.x > 0 && screen.y > 0) {
        viewport = glm::vec3(probe.x / screen.x, probe.y / screen.y, 0.0f);
    }

    const bool roomOnTheRight = viewport.x < 1.0f;
    const engine::GameObject* bubbleTemplate =
        roomOnTheRight ? infoPrefab.Get() : infoPrefabMirrored.Get();
    if (!bubbleTemplate) return nullptr;
    engine::GameObject* bubble = engine::Instantiate(*bubbleTemplate, &GetTransform());
    bubble->SetActive(true);
    // For a width of 200 the right-hand bubble sits 100 to the right and 50 lower, the mirrored
    // one 100 to the left at the highlight's height.
    const glm::vec3 at = roomOnTheRight
                             ? glm::vec3(local.x + sizeDelta.x * 0.5f, local.y - 50.0f, local.z)
                             : glm::vec3(local.x - sizeDelta.x * 0.5f, local.y, local.z);
    if (auto* rect = bubble->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({at.x, at.y});
    } else {
        bubble->GetTransform().SetLocalPosition(at);
    }
    if (engine::Text* label = LabelOf(*bubble)) {
        if (!roomOnTheRight && viewport.y >= 0.8f) {
            if (auto* rect = label->GetGameObject().GetComponent<engine::RectTransform>()) {
                const glm::vec2 position = rect->GetAnchoredPosition();
                rect->SetAnchoredPosition({position.x, position.y - 100.0f});
            }
        }
        if (auto* rect = label->GetGameObject().GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({400.0f, 50.0f});
        label->SetText(infos[static_cast<std::size_t>(i)]);
    }
    return bubble;
}
