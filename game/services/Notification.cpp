/*
 * Opens the banner's dialog, closes it through a delayed call and destroys the whole object once
 * the dialog reports itself closed.
 */
#include "game/services/Notification.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Notification::Show() {
    if (Modal* dialog = modal.Get()) dialog->Open();
    Invoke<Notification>(&Notification::CloseNotification, SHOWN_SECONDS);
}

void Notification::Replace(const std::string& text) {
    if (engine::Text* label = messageTMP.Get()) label->SetText(text);
    // Without this the first timer would still fire: text replaced after 2 s would vanish at 3 s
    // instead of 5 s.
    CancelInvoke<Notification>(&Notification::CloseNotification);
    Invoke<Notification>(&Notification::CloseNotification, SHOWN_SECONDS);
}

void Notification::CloseNotification() {
    engine::GameObject* object = &GetGameObject();
    Modal* dialog = modal.Get();
    if (!dialog) {
        engine::Destroy(object);
        return;
    }
    const engine::Ref<Notification> self(this);
    dialog->Close([self] {
        if (Notification* banner = self.Get()) engine::Destroy(&banner->GetGameObject());
    });
}
