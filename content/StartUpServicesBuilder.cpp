/*
 * Creates an object with the OncePerApplicationRun component and, beneath it, a hidden
 * notification banner. The banner has a canvas of its own, so its place above the dialogs does not
 * depend on another canvas in the scene. Nothing is returned: the banner is handed over through
 * the component's notification field.
 */
#include "content/StartUpServicesBuilder.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/Notification.h"
#include "game/services/OncePerApplicationRun.h"
#include "game/ui/Modal.h"

namespace content {

namespace {
// Above the dialogs, below the loading overlay.
constexpr int BANNER_SORTING_ORDER = 900;
}  // namespace

void BuildStartUpServices(engine::Scene& scene) {
    engine::GameObject* holder = scene.CreateGameObject("OncePerApplicationRun");
    auto* services = holder->AddComponent<OncePerApplicationRun>();

    engine::GameObject* banner =
        engine::CreateUIObject(scene, "Notification", &holder->GetTransform());
    auto* canvas = banner->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(BANNER_SORTING_ORDER);
    engine::GameObject* strip = ui::CreatePanel(scene, "Strip", &banner->GetTransform(),
                                                {{0.5f, 1.0f}, {0.0f, -90.0f}, {1300.0f, 140.0f}});
    auto* back = strip->AddComponent<engine::Image>();
    back->SetSprite("popupBackground");
    back->SetType(engine::Image::Type::RoundedRect);
    back->SetRaycastTarget(false);
    // The text box is 60 narrower and 20 lower than the strip, which leaves 30 at each side and 10
    // above and below.
    engine::Text* message =
        ui::CreateText(scene, "Message", &strip->GetTransform(), "",
                       {glm::vec2(0.5f), glm::vec2(0.0f), {1240.0f, 120.0f}}, 40.0f);
    message->SetColor({0.15f, 0.12f, 0.1f, 1.0f});
    message->SetRaycastTarget(false);
    ui::AddDialogAnimator(*banner);
    auto* notification = banner->AddComponent<Notification>();
    notification->messageTMP = message;
    notification->modal = banner->AddComponent<Modal>();
    // Hidden once its parts and fields are set; the services then receive the inactive object.
    banner->SetActive(false);
    services->notification = banner;
}

}  // namespace content
