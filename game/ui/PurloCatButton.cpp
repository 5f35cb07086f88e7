/*
 * Adds a click listener at start that plays the button sound through the audio manager, which is
 * looked up again at the click.
 */
#include "game/ui/PurloCatButton.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/AudioManager.h"

void PurloCatButton::Start() {
    auto* button = GetComponent<engine::Button>();
    // Without a manager at this moment the button gets no listener, even if one appears later.
    if (!button || !AudioManager::singleton) {
        return;
    }
    // The button may outlive this component; the handle reads empty then.
    button->onClick.AddListener([self = engine::Ref<PurloCatButton>(this)] {
        if (PurloCatButton* live = self.Get()) {
            live->PlayBubble();
        }
    });
}

void PurloCatButton::PlayBubble() {
    if (AudioManager* manager = AudioManager::singleton.Get()) {
        manager->PlayButtonClick();
    }
}
