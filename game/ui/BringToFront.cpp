#include "game/ui/BringToFront.h"

void BringToFront::OnShown() {
    // An object without a rectangle still has a sibling slot to move.
    engine::Transform* transform = GetRectTransform();
    if (!transform) transform = &GetTransform();
    transform->SetAsLastSibling();
}

engine::RectTransform* BringToFront::GetRectTransform() {
    if (!rectTransform)
        rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    return rectTransform.Get();
}
