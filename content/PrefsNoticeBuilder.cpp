/*
 * Builds a separate canvas with a message bar at the top of the screen and an empty label in it,
 * then hides the bar. The PrefsNotice component on the canvas root gets pointers to both.
 */
#include "content/PrefsNoticeBuilder.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PrefsNotice.h"

namespace content {

namespace {
// Above the HUD, the dialogs and the loading overlay.
constexpr int NOTICE_SORTING_ORDER = 1000;
}  // namespace

void BuildPrefsNotice(engine::Scene& scene) {
    engine::GameObject* root = engine::CreateUIObject(scene, "PrefsNoticeCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(NOTICE_SORTING_ORDER);
    auto* notice = root->AddComponent<PrefsNotice>();

    engine::Image* panel =
        ui::CreateImage(scene, "PrefsNotice", &root->GetTransform(), "popupBackground",
                        {{0.5f, 1.0f}, {0.0f, -60.0f}, {1500.0f, 200.0f}});
    // The label leaves a margin inside the 1500 by 200 bar: 40 units at either side and 15 above
    // and below.
    engine::Text* label =
        ui::CreateText(scene, "Text", &panel->GetGameObject().GetTransform(), "",
                       {glm::vec2(0.5f), glm::vec2(0.0f), {1420.0f, 170.0f}}, 40.0f);
    notice->panel = &panel->GetGameObject();
    notice->label = label;
    // Only the bar is hidden. The root stays active, and with it the component that has to show
    // the bar later.
    panel->GetGameObject().SetActive(false);
}

}  // namespace content
