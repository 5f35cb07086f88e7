/*
 * Builds the chat dialog of a won level: a window with a title, a scrolling column of messages and
 * two buttons, joined by one ChatModal. The column starts empty; the cat's and the dog's bubbles
 * are hidden templates placed beside the scroll view. A pop-up with a single button is built under
 * a separate parent and handed to the chat. Showing an advert and finding the won level are passed
 * in as functions, so both are looked up when called and not while building.
 */
#include "content/WinChatBuilder.h"

#include <functional>
#include <memory>
#include <string>

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/hud/ChatMessageObject.h"
#include "game/hud/ChatModal.h"
#include "game/hud/ChatScroll.h"
#include "game/level/Level.h"
#include "game/services/AdMob.h"
#include "game/state/StaticDTO.h"
#include "game/ui/Modal.h"
#include "game/ui/OneButtonPopUp.h"

namespace content {

namespace {
using ui::Placement;

const glm::vec2 CENTRE{0.5f};
const glm::vec2 WINDOW_SIZE{620.0f, 500.0f};
// Centred in the window, it leaves (500 - 320) / 2 = 90 above and below. The buttons take 22 + 64
// = 86 of the lower strip, the title 22 + 60 = 82 of the upper one.
const glm::vec2 SCROLL_SIZE{460.0f, 320.0f};
constexpr float BUBBLE_FONT_SIZE = 19.0f;
// Room the bubble's backdrop takes around its text box, and between rows.
const glm::vec2 BACKDROP_MARGIN{7.0f, 8.0f};
constexpr float ROW_SPACING = 24.0f;
// From the row's edge to its box: the box sits on the speaker's side.
constexpr float BOX_INSET = 16.0f;
// Half the difference of the two widths, applied on both sides: a box at its full MAX_LINE_WIDTH
// leaves exactly TEXT_WIDTH for the text.
constexpr float TEXT_PADDING =
    (ChatMessageObject::MAX_LINE_WIDTH - ChatMessageObject::TEXT_WIDTH) / 2.0f;

struct Speaker {
    const char* name;
    bool onTheRight;
    glm::vec4 bubble;
    glm::vec4 text;
};
// The cat speaks from the left in warm cream, the dog answers from the right in blue.
const Speaker CAT{"CatMessage", false, {1.0f, 0.93f, 0.78f, 1.0f}, {0.33f, 0.2f, 0.08f, 1.0f}};
const Speaker DOG{"DogMessage", true, {0.8f, 0.9f, 1.0f, 1.0f}, {0.08f, 0.2f, 0.36f, 1.0f}};

// The cast is not checked at run time, so the object must have been made as a UI object, with a
// RectTransform for its transform.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

// A bubble template: a 400-wide row holding the speaker's box, and in it the
// line's text; hidden, outside the messages so it is never a line itself.
ChatMessageObject* BuildBubbleTemplate(engine::Scene& scene, engine::Transform& parent,
                                       const Speaker& speaker) {
    const float rowWidth = ChatMessageObject::MAX_MESSAGE_WIDTH;
    // 0 is the row's left edge and 1 its right. Anchors and pivot all take it, so a box that
    // changes width stays fixed at the speaker's edge and grows towards the other side.
    const float side = speaker.onTheRight ? 1.0f : 0.0f;
    engine::GameObject* row =
        ui::CreatePanel(scene, speaker.name, &parent, {CENTRE, glm::vec2(0.0f), {rowWidth, 40.0f}});
    auto* bubble = row->AddComponent<ChatMessageObject>();
    bubble->messageContainer = &Rect(*row);

    engine::GameObject* box = engine::CreateUIObject(scene, "Box", &row->GetTransform());
    engine::RectTransform& boxRect = Rect(*box);
    boxRect.SetAnchorMin({side, 0.5f});
    boxRect.SetAnchorMax({side, 0.5f});
    boxRect.SetPivot({side, 0.5f});
    boxRect.SetAnchoredPosition({speaker.onTheRight ? -BOX_INSET : BOX_INSET, 0.0f});
    boxRect.SetSizeDelta({ChatMessageObject::MAX_LINE_WIDTH, 40.0f});
    bubble->textContainer = &boxRect;

    // Drawn a little larger than the text box, so the text never touches its edge.
    engine::GameObject* backdrop = ui::CreateFullPanel(scene, "Backdrop", &box->GetTransform());
    // The panel fills the box and follows its size; these offsets make it 14 wider and 16 higher.
    // With rows 24 apart, that leaves 24 - 16 = 8 between neighbouring backdrops, as long as a row
    // is as high as its box.
    Rect(*backdrop).SetOffsetMin(-BACKDROP_MARGIN);
    Rect(*backdrop).SetOffsetMax(BACKDROP_MARGIN);
    auto* fill = backdrop->AddComponent<engine::Image>();
    fill->SetColor(speaker.bubble);
    // Backdrop and text both ignore the pointer, so a drag that starts on a bubble reaches the
    // scroll area behind it.
    fill->SetRaycastTarget(false);

    engine::GameObject* textObject = ui::CreateFullPanel(scene, "Text", &box->GetTransform());
    Rect(*textObject).SetOffsetMin({TEXT_PADDING, 0.0f});
    Rect(*textObject).SetOffsetMax({-TEXT_PADDING, 0.0f});
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetFontSize(BUBBLE_FONT_SIZE);
    text->SetColor(speaker.text);
    text->SetAlignment(speaker.onTheRight ? engine::Text::Alignment::MiddleRight
                                          : engine::Text::Alignment::MiddleLeft);
    text->SetWordWrap(true);
    text->SetRaycastTarget(false);
    bubble->tmpMessage = text;

    row->SetActive(false);
    return bubble;
}

// The scroll view and its content, a column that grows with its bubbles.
ChatScroll* BuildScroll(engine::Scene& scene, engine::Transform& window,
                        engine::GameObject*& messages) {
    engine::GameObject* view =
        ui::CreatePanel(scene, "Scroll", &window, {CENTRE, glm::vec2(0.0f), SCROLL_SIZE});
    auto* area = view->AddComponent<engine::Image>();  // catches the drags
    area->SetColor({1.0f, 1.0f, 1.0f, 0.12f});
    auto* scroll = view->AddComponent<ChatScroll>();
    scroll->SetHorizontal(false);

    messages = engine::CreateUIObject(scene, "Messages", &view->GetTransform());
    engine::RectTransform& content = Rect(*messages);
    // Stretched across the view and hung from its top edge, so the width follows the view and
    // added height goes downwards. The zero height set below is only a start: the fitter takes it
    // from the column's preferred size.
    content.SetAnchorMin({0.0f, 1.0f});
    content.SetAnchorMax({1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    auto* column = messages->AddComponent<engine::VerticalLayoutGroup>();
    column->SetPadding({0.0f, 0.0f, 16.0f, 16.0f});
    column->SetSpacing(ROW_SPACING);
    column->SetChildAlignment(engine::LayoutGroup::Alignment::UpperCenter);
    messages->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(&content);
    return scroll;
}

OneButtonPopUp* BuildNoMoreLevelsPopUp(engine::Scene& scene, engine::Transform& parent) {
    engine::GameObject* dialog =
        ui::CreateDialog(scene, "OneButtonPopUp", parent, {900.0f, 620.0f});
    auto* popUp = dialog->AddComponent<OneButtonPopUp>();
    engine::Transform& window = ui::WindowOf(*dialog);
    popUp->title = ui::CreateText(scene, "Title", &window, "",
                                  {{0.5f, 1.0f}, {0.0f, -40.0f}, {780.0f, 110.0f}}, 64.0f);
    popUp->message = ui::CreateText(scene, "Message", &window, "",
                                    {CENTRE, {0.0f, 40.0f}, {780.0f, 260.0f}}, 44.0f);
    engine::Text* okText = nullptr;
    // The label comes back through the last argument, so okText can be stored only after this
    // call.
    popUp->okButton = ui::CreateButton(scene, "OkButton", &window, "Ok",
                                       {CENTRE, {0.0f, -200.0f}, {260.0f, 110.0f}}, &okText);
    popUp->okButtonText = okText;
    popUp->modalScript = dialog->AddComponent<Modal>();
    dialog->SetActive(false);
    return popUp;
}

}  // namespace

ChatModal* BuildWinChat(engine::Scene& scene, engine::Transform& chatCanvas,
                        engine::Transform& popUpsParent, engine::GameObject& reviewTemplate) {
    engine::GameObject* dialog = ui::CreateDialog(scene, "ChatModal", chatCanvas, WINDOW_SIZE);
    engine::Transform& window = ui::WindowOf(*dialog);
    // Filled in by BuildScroll, which returns the scroll view and hands back the container through
    // this reference.
    engine::GameObject* messages = nullptr;
    ChatScroll* scroll = BuildScroll(scene, window, messages);
    // Hidden before the dialogue is added: its creation step, which connects
    // the scroll view, runs when the chat first opens.
    dialog->SetActive(false);
    auto* chat = dialog->AddComponent<ChatModal>();
    chat->chatScroll = scroll;
    chat->SetMessagesContainer(messages);
    chat->title = ui::CreateText(scene, "Title", &window, "",
                                 {{0.5f, 1.0f}, {0.0f, -22.0f}, {560.0f, 60.0f}}, 40.0f);
    chat->catMessagePrefab = BuildBubbleTemplate(scene, window, CAT);
    chat->dogMessagePrefab = BuildBubbleTemplate(scene, window, DOG);

    ui::CreateButton(scene, "MapButton", &window, "Map",
                     {{0.5f, 0.0f}, {-130.0f, 22.0f}, {220.0f, 64.0f}})
        ->onClick.AddBoundListener(chat, &ChatModal::CloseWinModal);
    ui::CreateButton(scene, "NextLevelButton", &window, "Next level",
                     {{0.5f, 0.0f}, {130.0f, 22.0f}, {220.0f, 64.0f}})
        ->onClick.AddBoundListener(chat, &ChatModal::NextLevel);

    chat->oneButtonPopUp = BuildNoMoreLevelsPopUp(scene, popUpsParent);
    chat->greenGradient = engine::ColorGradient::Vertical("green", {0.55f, 0.93f, 0.36f, 1.0f},
                                                          {0.16f, 0.62f, 0.18f, 1.0f});
    // Handed over by address, like the parent on the next line: both must still exist when the
    // chat uses them.
    chat->reviewModalPrefab = &reviewTemplate;
    chat->canvas = &popUpsParent;

    // Captures nothing, so it does not depend on this builder's locals; the continuation is moved
    // on to AdMob.
    chat->showInterstitial = [](std::function<void()> then) {
        AdMob::ShowInterstitialOrRun(std::move(then));
    };
    // The won level's definition outlives its scene.
    chat->wonLevel = [] {
        // Asked at each call: while a Level exists its own definition is returned, and once the
        // singleton is null the one held by StaticDTO.
        const std::shared_ptr<Level>& level = Level::GetSingleton();
        return level ? level->GetLevel() : StaticDTO::GetLevel();
    };
    return chat;
}

}  // namespace content
