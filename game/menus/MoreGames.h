#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/OneButtonPopUp.h"

// The panel that shows another game of ours, Zephtron: its pictures cross-fade
// one after the other for as long as the component lives, and a button opens
// its page on the Android store.
class MoreGames : public engine::Component {
    ENGINE_COMPONENT(MoreGames)
  public:
    static inline const std::string STORE_PAGE_PATH = "/store/apps/details";
    static inline const std::string ZEPHTRON_APP_ID = "com.Quorvane.Zephtron";

    // Real seconds between two steps of a fade.
    float FADE_SPEED_TIME = 0.01f;
    // Opacity change per second of (scaled) frame time.
    float FADE_SPEED_STEP = 20.0f;

    void OpenMoreGamesModal();
    void Download();
    // The store's host (a setting) with Zephtron's page.
    static std::string StoreLink();

    void Start() override;

    // --- set in the scene ------------------------------------------------------------
    // Its children, in order, are the pictures; each carries an Image.
    engine::Ref<engine::GameObject> assetsContainer;
    engine::Ref<OneButtonPopUp> moreGamesModal;

    // The picture shown last.
    engine::Ref<engine::GameObject> previousAsset;

  private:
    engine::Routine ChangeImage();
    engine::Routine FadeIn(engine::Ref<engine::GameObject> objectToFade);
    engine::Routine FadeOut(engine::Ref<engine::GameObject> objectToFade);
};
