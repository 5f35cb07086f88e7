#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ColorGradient.h"
#include "game/state/ChatMessage.h"
#include "game/ui/Modal.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class ChatMessageObject;
class ChatScroll;
class OneButtonPopUp;

// The win chat dialogue: the won level's lines, one bubble at a time, in a
// scroll view that grows with them, and the two ways on (the next level, the
// levels map) through the review prompt or the interstitial cadence. Bubbles
// and pre-chat additions go into `messagesContainer`, the scroll view's
// content; they belong to the "Win" scene and end with it.
class ChatModal : public Modal {
    ENGINE_COMPONENT(ChatModal)
  public:
    // Seconds before the first line, and the pause a line's blanks make
    // before the next one: (blanks + 1) / 3.
    static constexpr float FIRST_LINE_DELAY = 0.5f;
    static constexpr float SECONDS_PER_WORD = 1.0f / 3.0f;
    // The wait after a bubble is added, for the layout to settle.
    static constexpr float LAYOUT_SETTLE_SECONDS = 0.05f;
    // A drag ending this near the bottom (normalised) turns auto-scroll back on.
    static constexpr float AUTO_SCROLL_ZONE = 0.1f;
    // The review prompt comes back after this long (7 days).
    static constexpr double REVIEW_INTERVAL_SECONDS = 7.0 * 24.0 * 3600.0;
    // The first prompt comes after this level's win.
    static constexpr int FIRST_REVIEW_LEVEL = 5;

    // What the layers above hand in: the interstitial cadence (it runs the
    // action when the advert closes, or at once), and the number of the level
    // just won. Empty: the action runs at once; the number is StaticDTO's.
    using Interstitial = std::function<void(std::function<void()> then)>;
    Interstitial showInterstitial;
    std::function<int()> wonLevel;

    // --- the chat --------------------------------------------------------------------------
    void SetMessages(std::optional<std::vector<ChatMessage>> lines);
    // Opens the dialogue, runs the pre-chat step and schedules every line.
    // Once the chat has started, a later call does nothing: the lines are
    // already on their way.
    void StartChat();
    bool IsChatStarted() const { return chatStarted; }
    // When line `index` of `lines` is shown, in seconds after the opening.
    static std::vector<float> LineDelays(const std::vector<ChatMessage>& lines);

    // The scroll view's content; nullptr when the scene did not set it.
    engine::GameObject* GetMessagesContainer() const { return messagesContainer.Get(); }
    void SetMessagesContainer(engine::GameObject* value) { messagesContainer = value; }

    // --- the buttons -----------------------------------------------------------------------
    void NextLevel();
    void CloseWinModal();
    bool IsStoreReviewDue() const { return storeReview; }

    // --- auto-scroll (the scroll view's drag callbacks) ------------------------------------
    void OnDrag();
    void OnEndDrag();
    bool IsAutoScrollEnabled() const { return autoScrollEnabled; }

    void Awake() override;
    void Start() override;

    // --- set in the scene ------------------------------------------------------------------
    engine::Ref<ChatMessageObject> catMessagePrefab;
    engine::Ref<ChatMessageObject> dogMessagePrefab;
    engine::Ref<ChatScroll> chatScroll;
    engine::Ref<engine::Text> title;
    engine::Ref<OneButtonPopUp> oneButtonPopUp;
    engine::ColorGradient greenGradient;
    engine::Ref<engine::GameObject> reviewModalPrefab;
    engine::Ref<engine::Transform> canvas;

  private:
    void ApplyPreOperations();
    engine::Routine ShowMessageWithDelay(ChatMessage message, float delay);
    void PopulateTitle();
    void CheckStoreReview();
    void ShowReviewModal();
    int WonLevel() const;
    void ThroughInterstitial(std::function<void()> then) const;

    std::optional<std::vector<ChatMessage>> messages;
    bool autoScrollEnabled = true;
    bool storeReview = false;
    bool chatStarted = false;
    engine::Ref<engine::GameObject> messagesContainer;
};
