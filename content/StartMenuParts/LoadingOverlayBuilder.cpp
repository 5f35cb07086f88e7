/*
 * Builds the loading overlay from the outside in: a canvas, a dimmed full-size panel and the label
 * for the dots. The animator, Modal and Loading all sit on the canvas object, and Loading is given
 * the label and the Modal to work with. The result is switched off before it is returned.
 */
#include "content/StartMenuParts/LoadingOverlayBuilder.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/Loading.h"
#include "game/ui/Modal.h"

namespace content {

namespace {
// Above the menus and every dialog.
constexpr int OVERLAY_SORTING_ORDER = 1000;
}  // namespace

engine::GameObject* BuildLoadingOverlayTemplate(engine::Scene& scene, engine::GameObject& holder) {
    engine::GameObject* overlay = engine::CreateUIObject(scene, "Loading", &holder.GetTransform());
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(OVERLAY_SORTING_ORDER);
    engine::GameObject* panel = ui::CreateFullPanel(scene, "Panel", &overlay->GetTransform());
    // Black at 0.6 opacity leaves the screen behind it visible at 40 percent strength.
    panel->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    engine::Text* dots =
        ui::CreateText(scene, "Dots", &panel->GetTransform(), "",
                       {glm::vec2(0.5f), glm::vec2(0.0f), {900.0f, 200.0f}}, 120.0f);
    // Taps pass through the label to the panel, which is what stops them.
    dots->SetRaycastTarget(false);
    ui::AddDialogAnimator(*overlay);
    auto* modal = overlay->AddComponent<Modal>();
    auto* loading = overlay->AddComponent<Loading>();
    loading->dotsText = dots;
    loading->modal = modal;
    overlay->SetActive(false);
    return overlay;
}

}  // namespace content
