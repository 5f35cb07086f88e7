#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/Modal.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine
class ChatModal;

// The results screen of a won journey level, the "Win" scene's main dialog.
// It reveals, in real time, a praise title, the star times, the player's
// time, the record and the earned stars under a shower of hearts. The
// screen's tap (Skip) first completes the reveal; later taps open the win chat.
class WinModal : public Modal {
    ENGINE_COMPONENT(WinModal)
  public:
    // The reveal's real-time steps.
    static constexpr float TITLE_DELAY = 0.1f;
    static constexpr float RECORDS_DELAY = 1.0f;
    static constexpr float RECORD_AFTER_TIME = 0.7f;
    static constexpr float STARS_DELAY = 0.4f;
    static constexpr float STAR_INTERVAL = 0.4f;
    // A star's appearance plays this fast.
    static constexpr float STAR_ANIMATION_SPEED = 2.0f;
    static constexpr const char* STAR_APPEAR_STATE = "appear";

    void Start() override;

    // The screen's tap control: completes a running reveal, else opens the chat.
    void Skip();
    void ShowEverything();
    void OpenChatModal();
    void ShowTitle();
    void PopulateScreenCorners();
    bool IsRevealRunning() const { return static_cast<bool>(coroutine); }

    // --- set in the scene ---------------------------------------------------------------
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> currentTime;
    engine::Ref<engine::Text> record;
    engine::Ref<engine::GameObject> star1;
    engine::Ref<engine::GameObject> star2;
    engine::Ref<engine::GameObject> star3;
    engine::Ref<engine::GameObject> heart;
    engine::Ref<ChatModal> chatModal;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRectTransform;
    engine::Ref<engine::Text> twoStarsTime;
    engine::Ref<engine::Text> threeStarsTime;
    // The canvas's lower-left corner in its own centred space (hearts).
    glm::vec3 leftBottomCorner{0.0f};

  private:
    engine::Routine StartAnimations();
    engine::Routine ShowRecords(float delay);
    engine::Routine ShowStars(float firstDelay, float secondDelay);
    void ShowStar(const engine::Ref<engine::GameObject>& star);
    engine::Routine ThrowHearts();
    void InstantiateHearts(int count);
    void PlayBubbleWithDelay();

    // The running reveal; empty once it has ended or was cut short.
    engine::RoutineHandle coroutine;
};
