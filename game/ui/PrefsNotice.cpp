/*
 * Takes the waiting preference notices once a frame, joins them line by line on the panel's label,
 * and hides the panel when its deadline has passed.
 */
#include "game/ui/PrefsNotice.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

void PrefsNotice::Update() {
    const std::vector<std::string> notices = engine::PlayerPrefs::TakeNotices();
    engine::GameObject* shown = panel.Get();
    if (!notices.empty()) {
        std::string text;
        for (const std::string& notice : notices) {
            text += (text.empty() ? "" : "\n") + notice;
        }
        if (engine::Text* line = label.Get()) line->SetText(text);
        if (shown) shown->SetActive(true);
        // A later batch replaces the text and restarts the wait, counted in real time so a paused
        // game still hides it.
        hideAt = engine::Time::realtimeSinceStartup + SHOWN_SECONDS;
        return;
    }
    if (shown && shown->IsActiveSelf() && engine::Time::realtimeSinceStartup >= hideAt) {
        shown->SetActive(false);
    }
}
