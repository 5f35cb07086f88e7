/*
 * Plays the win chat line by line and handles the buttons that leave it. StartChat opens the
 * dialogue, lets the stored operation act on it, and starts one coroutine per line, each with its
 * own delay from that moment. The scroll's drag callbacks decide whether new bubbles pull the view
 * down. Start settles whether a review is due; then closing, or going on to an existing level,
 * first shows that prompt and needs another press. Lines set with SetMessages after StartChat has
 * run are not played.
 */
#include "game/hud/ChatModal.h"

#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/hud/ChatMessageObject.h"
#include "game/hud/ChatScroll.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/DateTime.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/AppUtils.h"
#include "game/ui/OneButtonPopUp.h"

namespace {

// Unicode's White_Space characters.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The white-space characters of a UTF-8 text; a malformed byte counts as
// one character that is not white space.
int CountWhiteSpace(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 1;
        // Drops the lead byte's length bits: the three bytes E2 80 89 keep 2, then 0 and 9, which
        // make 0x2009, a thin space.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // One byte only, so that a good character right after a broken sequence still counts.
            ++i;
            continue;
        }
        if (IsWhiteSpace(code)) ++count;
        i += length;
    }
    return count;
}

}  // namespace

// --- the chat ---------------------------------------------------------------------------------

void ChatModal::SetMessages(std::optional<std::vector<ChatMessage>> lines) {
    messages = std::move(lines);
}

std::vector<float> ChatModal::LineDelays(const std::vector<ChatMessage>& lines) {
    std::vector<float> delays;
    float delay = FIRST_LINE_DELAY;
    for (const ChatMessage& line : lines) {
        delays.push_back(delay);
        // Blanks plus one stand for the words: "How are you" has two blanks and holds the next
        // line back by three times SECONDS_PER_WORD. An empty line still counts as one word.
        delay += static_cast<float>(CountWhiteSpace(line.GetMessage()) + 1) * SECONDS_PER_WORD;
    }
    return delays;
}

void ChatModal::StartChat() {
    if (chatStarted) return;
    chatStarted = true;
    Open();
    // Comes before messages is read, so that lines changed by the operation are the ones played.
    ApplyPreOperations();
    if (!messages) return;
    const std::vector<float> delays = LineDelays(*messages);
    for (std::size_t i = 0; i < messages->size(); ++i)
        StartCoroutine(ShowMessageWithDelay((*messages)[i], delays[i]));
}

void ChatModal::ApplyPreOperations() {
    if (const StaticDTO::PreChatOperation& operation = StaticDTO::GetPreChatOperation())
        operation(*this);
}

// Takes the line by value: the coroutine outlives the StartChat call and must not depend on
// messages staying unchanged.
engine::Routine ChatModal::ShowMessageWithDelay(ChatMessage message, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    const ChatMessageObject* prefab =
        message.GetSender() == ChatSender::DOG ? dogMessagePrefab.Get() : catMessagePrefab.Get();
    engine::GameObject* container = messagesContainer.Get();
    if (!prefab || !container) {
        engine::Log::Warning("Win chat: no bubble template or messages container for a line");
        co_return;
    }
    engine::GameObject* bubble =
        engine::Instantiate(prefab->GetGameObject(), &container->GetTransform());
    bubble->GetTransform().SetAsLastSibling();
    // Filled before it is switched on, so that a copy of an inactive template does not show up
    // with the template's text.
    if (auto* line = bubble->GetComponent<ChatMessageObject>())
        line->SetMessage(message.GetMessage());
    bubble->SetActive(true);

    // The layout needs a moment to take in the new bubble. The flag is read after the wait, so a
    // drag begun meanwhile keeps the view where it is.
    co_await engine::WaitForSecondsRealtime(LAYOUT_SETTLE_SECONDS);
    if (ChatScroll* scroll = chatScroll.Get(); scroll && autoScrollEnabled)
        scroll->SetVerticalNormalizedPosition(0.0f);
}

// --- creation and start -----------------------------------------------------------------------

void ChatModal::Awake() {
    Modal::Awake();
    if (ChatScroll* scroll = chatScroll.Get()) {
        // The callbacks stay with the scroll view, so they hold a Ref and check it instead of
        // keeping a bare this.
        const engine::Ref<ChatModal> self(this);
        scroll->dragCallback = [self] {
            if (ChatModal* chat = self.Get()) chat->OnDrag();
        };
        scroll->endDragCallback = [self] {
            if (ChatModal* chat = self.Get()) chat->OnEndDrag();
        };
    }
}

void ChatModal::Start() {
    PopulateTitle();
    CheckStoreReview();
}

void ChatModal::PopulateTitle() {
    if (engine::Text* label = title.Get())
        label->SetText("Level " + std::to_string(StaticDTO::GetLevel()));
}

void ChatModal::CheckStoreReview() {
    if (CustomPlayerPrefs::IsGameReviewed()) return;
    const DateTime last = CustomPlayerPrefs::GetLastReview();
    // Without a stored date the prompt is due at one level only; after that the time elapsed
    // decides.
    if (last.IsMinValue()) {
        storeReview = WonLevel() == FIRST_REVIEW_LEVEL;
        return;
    }
    const DateTime dueFrom = DateTime::UtcNow().AddSeconds(-REVIEW_INTERVAL_SECONDS);
    storeReview = dueFrom >= last.ToUniversalTime();
}

// --- auto-scroll ------------------------------------------------------------------------------

void ChatModal::OnDrag() {
    autoScrollEnabled = false;
}

void ChatModal::OnEndDrag() {
    ChatScroll* scroll = chatScroll.Get();
    // Let go near the bottom, the view follows new lines again; higher up it stays for reading.
    autoScrollEnabled = scroll && scroll->GetVerticalNormalizedPosition() <= AUTO_SCROLL_ZONE;
}

// --- the buttons ------------------------------------------------------------------------------

int ChatModal::WonLevel() const {
    return wonLevel ? wonLevel() : StaticDTO::GetLevel();
}

void ChatModal::ThroughInterstitial(std::function<void()> then) const {
    if (showInterstitial) {
        showInterstitial(std::move(then));
    } else {
        then();
    }
}

void ChatModal::NextLevel() {
    const int next = WonLevel() + 1;
    const std::string scene = Utils::GetLevelSceneName(next);
    if (!CustomSceneManager::ExistsLevel(scene)) {
        OneButtonPopUp* popUp = oneButtonPopUp.Get();
        if (!popUp) {
            ThroughInterstitial(CustomSceneManager::LoadLevelsMenu);
            return;
        }
        // The popup's button runs after this dialogue may have gone: it holds
        // no pointer to it.
        AppUtils::ShowNoMoreLevelsPopUp(*popUp, greenGradient, [interstitial = showInterstitial] {
            if (interstitial) {
                interstitial(CustomSceneManager::LoadLevelsMenu);
            } else {
                CustomSceneManager::LoadLevelsMenu();
            }
        });
        return;
    }
    if (storeReview) {
        ShowReviewModal();
        return;
    }
    // scene is captured by value, as the call may come after this function has returned.
    ThroughInterstitial([scene] { CustomSceneManager::LoadScene(scene); });
}

void ChatModal::CloseWinModal() {
    if (storeReview) {
        ShowReviewModal();
        return;
    }
    ThroughInterstitial(CustomSceneManager::LoadLevelsMenu);
}

void ChatModal::ShowReviewModal() {
    if (!storeReview) return;
    // Cleared first, so the next button press goes on instead of asking again; the date is stored
    // even when there is no prefab to show.
    storeReview = false;
    CustomPlayerPrefs::SetLastReview();
    const engine::GameObject* prefab = reviewModalPrefab.Get();
    if (!prefab) return;
    engine::GameObject* prompt = engine::Instantiate(*prefab, canvas.Get());
    prompt->SetActive(true);
}
