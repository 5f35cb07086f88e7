/*
 * Runs the win screen's reveal as one chain of real-time waits, with a repeating shower of hearts
 * beside it. Start launches both routines but keeps only the reveal's handle, `coroutine`, which
 * tells Skip whether a tap completes the reveal or goes on to the chat. ShowEverything reuses the
 * reveal's steps with zero delays, so each step must bear being run again after a partly finished
 * reveal. The times and stars come from the cross-scene state, the record from the stored best
 * time.
 */
#include "game/menus/WinModal.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/ChatModal.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HeartsShower.h"

void WinModal::Start() {
    engine::Time::timeScale = 1.0f;
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayWin();
    // Must come before the hearts start: ThrowHearts hands this corner to each wave.
    PopulateScreenCorners();
    coroutine = StartCoroutine(StartAnimations());
    StartCoroutine(ThrowHearts());
}

// --- the reveal -------------------------------------------------------------------------------

engine::Routine WinModal::StartAnimations() {
    co_await engine::WaitForSecondsRealtime(TITLE_DELAY);
    ShowTitle();
    co_await engine::WaitForSecondsRealtime(RECORDS_DELAY);
    co_await ShowRecords(RECORD_AFTER_TIME);
    co_await engine::WaitForSecondsRealtime(STARS_DELAY);
    co_await ShowStars(STAR_INTERVAL, STAR_INTERVAL);
    // An empty handle marks the reveal as over, so the next tap opens the chat.
    coroutine = {};
}

void WinModal::ShowTitle() {
    engine::Text* label = title.Get();
    // A title already on screen is kept, so completing the reveal does not swap it for another
    // random praise.
    if (!label || label->GetGameObject().IsActiveSelf()) return;
    const auto& praises = PurloCatConstants::CONGRATULATIONS;
    const int index = engine::Random::Range(0, static_cast<int>(praises.size()));
    label->SetText(praises[static_cast<std::size_t>(index)]);
    label->GetGameObject().SetActive(true);
}

engine::Routine WinModal::ShowRecords(float delay) {
    if (engine::Text* label = twoStarsTime.Get())
        label->SetText(Utils::GetTimeMMSS(StaticDTO::GetTwoStarsTime()));
    if (engine::Text* label = threeStarsTime.Get())
        label->SetText(Utils::GetTimeMMSS(StaticDTO::GetThreeStarsTime()));
    if (engine::Text* label = currentTime.Get()) {
        label->SetText("Time: " + Utils::GetTimeMMSSMMM(StaticDTO::GetWinTime()));
        label->GetGameObject().SetActive(true);
    }
    co_await engine::WaitForSecondsRealtime(delay);
    if (engine::Text* label = record.Get()) {
        const float best = CustomPlayerPrefs::GetLevelBestTime(StaticDTO::GetLevel());
        label->SetText("Record: " + Utils::GetTimeMMSSMMM(best));
        label->GetGameObject().SetActive(true);
    }
}

engine::Routine WinModal::ShowStars(float firstDelay, float secondDelay) {
    ShowStar(star1);
    // The first star shows whatever the count. With 2 stars the routine shows star1, waits, shows
    // star2 and ends at the next check.
    if (StaticDTO::GetStars() < 2) co_return;
    co_await engine::WaitForSecondsRealtime(firstDelay);
    ShowStar(star2);
    if (StaticDTO::GetStars() < 3) co_return;
    co_await engine::WaitForSecondsRealtime(secondDelay);
    ShowStar(star3);
}

void WinModal::ShowStar(const engine::Ref<engine::GameObject>& star) {
    engine::GameObject* object = star.Get();
    if (!object) return;
    if (auto* appearance = object->GetComponent<engine::Animator>()) {
        appearance->SetSpeed(STAR_ANIMATION_SPEED);
        // Shown again, a star plays its appearance again.
        if (appearance->HasState(STAR_APPEAR_STATE)) appearance->Play(STAR_APPEAR_STATE);
    }
    object->SetActive(true);
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayStarTwinkle();
}

// --- the tap ----------------------------------------------------------------------------------

void WinModal::Skip() {
    if (coroutine) {
        StopCoroutine(coroutine);
        // Cleared before the rest is shown, so a second tap goes to the chat and not through this
        // branch again.
        coroutine = {};
        ShowEverything();
        return;
    }
    OpenChatModal();
}

void WinModal::ShowEverything() {
    ShowTitle();
    StartCoroutine(ShowRecords(0.0f));
    StartCoroutine(ShowStars(0.0f, 0.0f));
}

void WinModal::OpenChatModal() {
    ChatModal* chat = chatModal.Get();
    // The chat's lines are scheduled once; a later tap leaves them be.
    if (chat && chat->IsChatStarted()) return;
    // Also ends the hearts, which would otherwise go on starting new waves. This happens even when
    // no chat is set.
    StopAllCoroutines();
    coroutine = {};
    if (!chat) return;
    chat->SetMessages(StaticDTO::GetChatMessage());
    chat->StartChat();
}

// --- hearts -----------------------------------------------------------------------------------

void WinModal::PopulateScreenCorners() {
    if (const engine::RectTransform* frame = canvasRectTransform.Get())
        leftBottomCorner = HeartsShower::LeftBottomCorner(*frame);
}

// Throws one wave after a random wait, then starts itself again as a new routine.
// canvasRectTransform is used only when no canvas is set; without a usable frame the wave is
// skipped but the loop goes on.
engine::Routine WinModal::ThrowHearts() {
    co_await engine::WaitForSecondsRealtime(
        engine::Random::Range(HeartsShower::MIN_WAVE_WAIT, HeartsShower::MAX_WAVE_WAIT));
    engine::Canvas* parent = canvas.Get();
    if (auto* frame = parent ? dynamic_cast<engine::RectTransform*>(&parent->GetTransform())
                             : canvasRectTransform.Get())
        InstantiateHearts(HeartsShower::ThrowWave(heart.Get(), *frame, leftBottomCorner));
    StartCoroutine(ThrowHearts());
}

void WinModal::InstantiateHearts(int count) {
    // One bubble sound for each heart counted in the wave, all with the same delay.
    for (int i = 0; i < count; ++i)
        Invoke<WinModal>(&WinModal::PlayBubbleWithDelay, HeartsShower::BUBBLE_DELAY);
}

void WinModal::PlayBubbleWithDelay() {
    if (AudioManager* sound = AudioManager::singleton.Get())
        sound->PlayBubble(HeartsShower::BUBBLE_VOLUME);
}
