#include "game/levels/Level_6.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/ChatModal.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"

namespace {
int LevelMenuLayer() {
    const int layer = engine::LayerMask::NameToLayer(PurloCatConstants::LEVEL_MENU_LAYER);
    // The game names its layers at start-up; a run that has not (a test, a
    // scene opened directly) still gets the layer rather than an invalid index.
    if (layer >= 0) return layer;
    const int added = engine::LayerMask::AddLayer(PurloCatConstants::LEVEL_MENU_LAYER);
    return added >= 0 ? added : engine::LayerMask::DEFAULT_LAYER;
}
}  // namespace

void Level_6::SetChatPreOperation() {
    auto self = std::static_pointer_cast<const Level_6>(weak_from_this().lock());
    if (!self) return;
    StaticDTO::SetPreChatOperation([self](ChatModal& modal) { self->DisplayCatsImages(modal); });
}

void Level_6::DisplayCatsImages(ChatModal& modal) const {
    engine::GameObject* messages = modal.GetMessagesContainer();
    if (!messages || !messages->GetScene()) {
        engine::Log::Warning("Level 6 chat: the dialogue has no messages container");
        return;
    }
    // Made under the messages container at once: it ends up its last child
    // with its own local values, and in the dialogue's scene.
    engine::GameObject* container =
        engine::CreateUIObject(*messages->GetScene(), "CatsImages", &messages->GetTransform());
    auto* rect = container->GetComponent<engine::RectTransform>();
    rect->SetLocalScale(glm::vec3(1.0f));
    rect->SetSizeDelta({PICTURE_SIZE, PICTURE_SIZE});
    CreateImage(*rect, -PICTURE_OFFSET);
    CreateImage(*rect, PICTURE_OFFSET);
    rect->SetAsLastSibling();
    container->SetLayer(LevelMenuLayer());
}

void Level_6::CreateImage(engine::RectTransform& container, float anchoredPosition) const {
    engine::GameObject* picture =
        engine::CreateUIObject(*container.GetGameObject().GetScene(), "CatImage", &container);
    auto* rect = picture->GetComponent<engine::RectTransform>();
    rect->SetLocalScale(glm::vec3(1.0f));
    rect->SetAnchoredPosition({anchoredPosition, 0.0f});
    rect->SetSizeDelta({PICTURE_SIZE, PICTURE_SIZE});
    picture->AddComponent<engine::Image>()->SetSprite(sprite);
}
