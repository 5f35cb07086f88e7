/*
 * Runs an endless slideshow over the children of a container and opens a store page on request.
 * One coroutine picks the pictures and keeps the pace in real time; for each change it starts
 * separate fades for the old and the new picture. The previous picture links one round to the
 * next. Each fade tests its picture again after a wait, since it may be gone by then.
 */
#include "game/menus/MoreGames.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace {
// A picture may be drawn in layers (a sky, a sun, a caption): every layer
// fades with it, keeping its own colour.
void SetOpacity(engine::GameObject& picture, float opacity) {
    if (engine::Image* image = picture.GetComponent<engine::Image>())
        image->SetColor({1.0f, 1.0f, 1.0f, opacity});
    for (engine::Graphic* layer : picture.GetComponentsInChildren<engine::Graphic>(true)) {
        // The picture's own graphic is left out: the Image above already has its colour.
        if (&layer->GetGameObject() == &picture) continue;
        glm::vec4 color = layer->GetColor();
        color.a = opacity;
        layer->SetColor(color);
    }
}
}  // namespace

void MoreGames::Start() {
    StartCoroutine(ChangeImage());
}

void MoreGames::OpenMoreGamesModal() {
    if (OneButtonPopUp* panel = moreGamesModal.Get()) panel->Show();
}

std::string MoreGames::StoreLink() {
    return engine::Settings::Current().GetString(engine::Settings::ANDROID_STORE_HOST) +
           STORE_PAGE_PATH + "?id=" + ZEPHTRON_APP_ID;
}

void MoreGames::Download() {
    engine::UrlOpener::Current().OpenUrl(StoreLink());
}

engine::Routine MoreGames::ChangeImage() {
    int next = 0;
    while (true) {
        engine::GameObject* container = assetsContainer.Get();
        const int count = container ? container->GetTransform().GetChildCount() : 0;
        if (count == 0) {
            // Nothing to show; look again later rather than spin.
            co_await engine::WaitForSecondsRealtime(3.0f);
            continue;
        }
        // Covers both the wrap after the last picture and a container that lost children during a
        // wait: with 3 pictures the order is 0, 1, 2, 0.
        if (next >= count) next = 0;
        const engine::Ref<engine::GameObject> picture(
            &container->GetTransform().GetChild(next)->GetGameObject());
        ++next;
        // The fades run beside the slideshow: they stall while the game is
        // paused, its waits do not.
        StartCoroutine(FadeOut(previousAsset));
        co_await engine::WaitForSecondsRealtime(0.3f);
        StartCoroutine(FadeIn(picture));
        previousAsset = picture;
        co_await engine::WaitForSecondsRealtime(3.0f);
    }
}

engine::Routine MoreGames::FadeIn(engine::Ref<engine::GameObject> objectToFade) {
    if (!objectToFade) co_return;
    // Made transparent before activation, so the picture does not flash at the opacity it had
    // last.
    SetOpacity(*objectToFade.Get(), 0.0f);
    objectToFade->SetActive(true);
    float opacity = 0.0f;
    while (opacity <= 1.0f) {
        if (!objectToFade) co_return;
        SetOpacity(*objectToFade.Get(), opacity);
        co_await engine::WaitForSecondsRealtime(FADE_SPEED_TIME);
        // A frame time of 0.02 s adds 0.4, so the steps are 0, 0.4 and 0.8; the next, 1.2, ends
        // the loop.
        opacity += engine::Time::deltaTime * FADE_SPEED_STEP;
    }
    // The steps need not land on 1 exactly, so full opacity is set here.
    if (objectToFade) SetOpacity(*objectToFade.Get(), 1.0f);
}

engine::Routine MoreGames::FadeOut(engine::Ref<engine::GameObject> objectToFade) {
    if (!objectToFade) co_return;
    float opacity = 1.0f;
    while (opacity >= 0.0f) {
        if (!objectToFade) co_return;
        SetOpacity(*objectToFade.Get(), opacity);
        co_await engine::WaitForSecondsRealtime(FADE_SPEED_TIME);
        opacity -= engine::Time::deltaTime * FADE_SPEED_STEP;
    }
    if (objectToFade) objectToFade->SetActive(false);
}
