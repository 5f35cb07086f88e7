/*
 * Tests the slider, the input field, vertical layout with content fitting, and the scroll view,
 * partly by direct calls and partly by simulated fingers and mouse wheel. Pointer input is handled
 * when a frame runs, so those steps are followed by Frames() before a value is read, whereas
 * setters and typed text act at once. Boxes are placed by their lower-left corner in canvas units,
 * which equal pixels here, so expected values follow from the coordinates by plain arithmetic. The
 * scroll tests extend the common fixture with a viewport and a growing column.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Waiting times are given in frames of this length: 30 frames are half a second and 300 are five.
constexpr float FRAME = 1.0f / 60.0f;
using engine::RectTransform;

// Null for an object with a plain transform. Callers use the result unchecked, so pass only
// objects made by CreateUIObject().
RectTransform* Rect(engine::GameObject* o) {
    return dynamic_cast<RectTransform*>(&o->GetTransform());
}

// A 1920 x 1080 canvas, one unit a pixel, with the event system installed.
class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Canvas::SetScreenSize({1920.0f, 1080.0f});
        canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::EventSystem::Install();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Engine::Reset();
    }
    // A rect with its lower-left corner at a canvas point.
    engine::GameObject* Box(const std::string& name, glm::vec2 low, glm::vec2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* o =
            engine::CreateUIObject(name, &(parent ? parent : canvas)->GetTransform());
        RectTransform* r = Rect(o);
        // Anchors and pivot all sit in the lower-left corner, so low is the distance between the
        // parent's corner and this one's. Under a parent other than the canvas it therefore counts
        // from that parent. A box at (100, 100) of size 400 x 40 covers x 100 to 500 and y 100 to
        // 140.
        r->SetAnchorMin(glm::vec2(0.0f));
        r->SetAnchorMax(glm::vec2(0.0f));
        r->SetPivot(glm::vec2(0.0f));
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(low);
        return o;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(FRAME);
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    engine::GameObject* o = Box("Slider", {100, 100}, {400, 40});
    auto* slider = o->AddComponent<engine::Slider>();
    int changes = 0;
    slider->onValueChanged.AddListener([&] { ++changes; });
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(10.0f);
    struct Case {
        bool whole;
        float set;
        float expected;
    } cases[] = {{false, 2.5f, 2.5f}, {false, -3.0f, 0.0f}, {false, 99.0f, 10.0f},
                 {true, 2.4f, 2.0f},  {true, 2.6f, 3.0f},   {false, NAN, 0.0f}};
    // Values outside 0 to 10 go to the nearer end and whole numbers round to the nearest. NaN
    // needs its own row because every comparison with it is false, so it can slip through a plain
    // range check; it has to become the minimum.
    for (const Case& c : cases) {
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.expected) << c.set;
    }
    // The cases above also raised the counter. They leave the value at 0, which makes the next
    // call a true non-change.
    changes = 0;
    slider->SetValue(0.0f);  // unchanged
    slider->SetValueWithoutNotify(5.0f);
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.5f);
    // The value was 5, so the new maximum pulls it down to 4. That is a real change, and the
    // listener hears of it once.
    slider->SetMaxValue(4.0f);  // the value follows the narrower range
    EXPECT_FLOAT_EQ(slider->GetValue(), 4.0f);
    EXPECT_EQ(changes, 1);
}

TEST_F(WidgetsTest, SliderFollowsADragAndMovesItsHandle) {
    engine::GameObject* o = Box("Slider", {100, 100}, {400, 40});
    // Without a graphic the raycast would find nothing and the press could not reach the slider.
    o->AddComponent<engine::Image>();
    auto* slider = o->AddComponent<engine::Slider>();
    engine::GameObject* handle = Box("Handle", {0, 0}, {20, 0}, o);
    slider->SetHandleRect(Rect(handle));
    engine::Input::PressFinger(0, {200, 120});  // a quarter along
    Frames(1);
    EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-4f);
    // The track starts at x = 100 and is 400 long, so 450 means 350 / 400 = 0.875.
    engine::Input::MoveFinger(0, {450, 120});
    Frames(1);
    EXPECT_NEAR(slider->GetValue(), 0.875f, 1e-4f);
    // The finger is now outside the slider, yet the drag goes on because the press belongs to it.
    // Move and release are both given before the next frame, so the last position must still
    // count.
    engine::Input::MoveFinger(0, {900, 120});  // past the end clamps
    engine::Input::ReleaseFinger(0);
    Frames(2);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    // The handle is placed by its anchors, which take the normalized value, so it stays right when
    // the track is resized.
    EXPECT_FLOAT_EQ(Rect(handle)->GetAnchorMin().x, 1.0f);
    slider->SetInteractable(false);
    // x = 100 is the very start of the track and would set 0 if the slider still listened.
    engine::Input::Tap({100, 120});
    Frames(2);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
}

TEST_F(WidgetsTest, InputFieldFiltersByLimitAndContentType) {
    auto* field = Box("Field", {0, 0}, {300, 50})->AddComponent<engine::InputField>();
    using CT = engine::InputField::ContentType;
    // A limit of 0 means no limit. Under a limit of 3, an accented letter of two bytes counts
    // once, so four bytes remain. The integer type accepts a minus only in front, and the e-mail
    // type drops blanks, a second @ and letters outside ASCII.
    struct Case {
        CT type;
        int limit;
        bool multi;
        std::string typed;
        std::string expected;
    } cases[] = {
        {CT::Standard, 5, false, "hello world", "hello"},
        {CT::Standard, 3, false, "h\xC3\xA9llo", "h\xC3\xA9l"},  // characters, not bytes
        {CT::Standard, 0, false, "a\nb", "ab"},
        {CT::Standard, 0, true, "a\nb", "a\nb"},
        {CT::IntegerNumber, 0, false, "-12a3-4", "-1234"},
        {CT::EmailAddress, 0, false, "me@x.org @ \xC3\xA9", "me@x.org"},
        {CT::Standard, 0, false, "bad\xFF", "bad\xFF"},  // a stray byte stays one character
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetLineType(c.multi ? engine::InputField::LineType::MultiLine
                                   : engine::InputField::LineType::SingleLine);
        // Typed text is ignored without focus, so the field must be active first. Ending the edit
        // after each case lets the next one begin afresh with its own settings.
        field->ActivateInputField();
        field->ReceiveText(c.typed);
        EXPECT_EQ(field->GetText(), c.expected) << c.typed;
        field->DeactivateInputField();
    }
    field->SetCharacterLimit(0);
    field->SetContentType(CT::Standard);
    field->SetText("h\xC3\xA9");
    field->ActivateInputField();
    // The accented letter is two bytes long in UTF-8. Removing only the last byte would leave a
    // broken sequence behind the "h".
    field->ReceiveKey(engine::InputField::Key::Backspace);  // a whole character
    EXPECT_EQ(field->GetText(), "h");
}

TEST_F(WidgetsTest, InputFieldEndsEditOnEnterAndOnFocusLoss) {
    engine::GameObject* o = Box("Field", {100, 100}, {300, 50});
    o->AddComponent<engine::Image>();
    auto* field = o->AddComponent<engine::InputField>();
    engine::GameObject* label = Box("Text", {0, 0}, {300, 50}, o);
    auto* text = label->AddComponent<engine::Text>();
    auto* hint = Box("Hint", {0, 0}, {300, 50}, o)->AddComponent<engine::Text>();
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    // A plain image without a control, enough to show that pressing any other spot takes the focus
    // away.
    Box("Elsewhere", {800, 800}, {100, 100})->AddComponent<engine::Image>();
    int ends = 0, changes = 0;
    field->onEndEdit.AddListener([&] { ++ends; });
    field->onValueChanged.AddListener([&] { ++changes; });

    field->ReceiveText("ignored");  // not focused
    EXPECT_EQ(field->GetText(), "");
    engine::Input::Tap({150, 120});
    Frames(2);
    ASSERT_TRUE(field->IsFocused());
    field->ReceiveText("Hi");
    // The visible text follows the field at once, without a frame, and the hint gives way as soon
    // as there is something to show.
    EXPECT_EQ(text->GetText(), "Hi");
    EXPECT_FALSE(hint->IsEnabled());
    field->ReceiveKey(engine::InputField::Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, 1);

    engine::Input::Tap({150, 120});
    Frames(2);
    engine::Input::Tap({850, 850});  // a press elsewhere ends the edit
    Frames(2);
    EXPECT_FALSE(field->IsFocused());
    // Nothing was typed in this second edit, so onEndEdit ran again while onValueChanged still
    // stands at the one change from "Hi".
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(changes, 1);

    field->ActivateInputField();
    // Hiding the field ends the edit immediately, without waiting for a frame. It also clears the
    // shared focus, which would otherwise keep pointing at a field nobody can see.
    o->SetActive(false);  // hidden while editing
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(engine::InputField::GetFocused(), nullptr);
}

// A 200-high viewport over a column of bubbles that grows with its children.
class ScrollTest : public WidgetsTest {
  protected:
    // The base SetUp() must run first, since Box() needs the canvas it creates.
    void SetUp() override {
        WidgetsTest::SetUp();
        view = Box("View", {100, 100}, {300, 200});
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        content = Box("Content", {0, 0}, {300, 0}, view);
        RectTransform* c = Rect(content);
        // The content spans the width of the view and hangs from its top edge by its own top edge.
        // It thus grows downwards, and its anchored y is simply the distance scrolled: 0 shows the
        // top.
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({1, 1});
        c->SetPivot({0.5f, 1.0f});
        c->SetSizeDelta({0, 0});
        c->SetAnchoredPosition({0, 0});
        group = content->AddComponent<engine::VerticalLayoutGroup>();
        group->SetPadding({10, 10, 5, 15});
        group->SetSpacing(4);
        group->SetChildControlWidth(true);
        group->SetChildControlHeight(true);
        group->SetChildForceExpandWidth(true);
        // The group works out the height its children need and the fitter gives the content that
        // height, so adding a bubble lengthens the scroll range.
        content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(c);
    }
    // The bubble has no children, so its preferred height is its padding alone, half above and
    // half below. The size given to Box() does not last, because the column controls its
    // children's width and height.
    RectTransform* AddBubble(float height) {
        engine::GameObject* b = Box("Bubble", {0, 0}, {50, height}, content);
        auto* g = b->AddComponent<engine::VerticalLayoutGroup>();
        g->SetPadding({0, 0, height * 0.5f, height * 0.5f});
        return Rect(b);
    }
    engine::GameObject* view = nullptr;
    engine::GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::VerticalLayoutGroup* group = nullptr;
};

TEST_F(ScrollTest, LayoutStacksChildrenWithPaddingAndSpacing) {
    RectTransform* a = AddBubble(40);
    RectTransform* b = AddBubble(60);
    RectTransform* c = AddBubble(20);
    // Lays out the whole column now, so the results can be read without running a frame.
    engine::LayoutGroup::RebuildLayout(*Rect(content));
    // Heights 40 + 60 + 20, two gaps of 4, padding 5 on top and 15 below.
    EXPECT_FLOAT_EQ(Rect(content)->GetRect().height, 148.0f);
    // Tops are compared as distances down from this edge. The second starts at 5 + 40 + 4 = 49 and
    // the third at 49 + 60 + 4 = 113.
    const float top = Rect(content)->GetRect().GetMax().y;
    const struct {
        RectTransform* r;
        float top, height;
    } expected[] = {{a, 5, 40}, {b, 49, 60}, {c, 113, 20}};
    for (const auto& e : expected) {
        const engine::Rect r = e.r->GetRect();
        EXPECT_FLOAT_EQ(r.height, e.height);
        EXPECT_FLOAT_EQ(r.width, 280.0f);  // full width inside the side padding
        // A child's local position is that of its pivot, so its own upper extent is added to get
        // its top edge in the content's space.
        EXPECT_FLOAT_EQ(top - (e.r->GetLocalPosition().y + r.GetMax().y), e.top);
        // The content is 300 wide around a central pivot, so its left edge is -150 and the padding
        // of 10 leads to -140.
        EXPECT_FLOAT_EQ(e.r->GetLocalPosition().x + r.GetMin().x, -140.0f);
    }
    group->SetChildAlignment(engine::LayoutGroup::Alignment::LowerRight);
    group->SetChildForceExpandWidth(false);
    engine::LayoutGroup::RebuildLayout(*Rect(content));
    EXPECT_FLOAT_EQ(a->GetRect().width, 0.0f);  // preferred width of an empty bubble
}

TEST_F(ScrollTest, TextSizesItsBubble) {
    // Clears any measurer set before, so the text size does not depend on the fonts of the
    // machine.
    engine::TextMetrics::SetMeasurer({});
    engine::GameObject* bubble = Box("Bubble", {0, 0}, {0, 0}, content);
    auto* g = bubble->AddComponent<engine::VerticalLayoutGroup>();
    g->SetPadding({8, 8, 6, 6});
    g->SetChildControlWidth(true);
    g->SetChildControlHeight(true);
    g->SetChildForceExpandWidth(true);
    auto* label = Box("Text", {0, 0}, {0, 0}, bubble)->AddComponent<engine::Text>();
    label->SetFontSize(20);
    label->SetText("one two three four five six seven eight nine ten eleven twelve");
    engine::LayoutGroup::RebuildLayout(*Rect(content));
    const float width = Rect(&label->GetGameObject())->GetRect().width;
    // Both levels of side padding come off the 300: 10 + 10 for the column and 8 + 8 for the
    // bubble, which leaves 264 for the text.
    EXPECT_FLOAT_EQ(width, 300.0f - 20.0f - 16.0f);
    const glm::vec2 measured = engine::TextMetrics::Measure(label->GetText(), 20, false, width);
    EXPECT_GT(measured.y, 20.0f * 1.5f);  // wrapped onto more than one line
    // Height depends on width here: the text wraps at the width it was given, and only then is its
    // height known. The 12 is the bubble's padding, 6 above and 6 below.
    EXPECT_FLOAT_EQ(Rect(bubble)->GetRect().height, measured.y + 12.0f);
}

TEST_F(ScrollTest, NormalizedPositionWheelAndDragStayInBounds) {
    for (int i = 0; i < 10; ++i) AddBubble(50);  // 5 + 500 + 36 + 15 = 556 high
    Frames(1);
    EXPECT_FLOAT_EQ(Rect(content)->GetRect().height, 556.0f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f, 1e-4f);  // top shows
    // The range is what does not fit, 556 - 200 = 356. The normalized value runs against the
    // anchored y: 1 is y = 0, 0 is y = 356, and 0.5 is 178.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Rect(content)->GetAnchoredPosition().y, 356.0f, 1e-3f);  // bottom shows
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Rect(content)->GetAnchoredPosition().y, 178.0f, 1e-3f);

    // The wheel acts on the view under the mouse, and this point is inside it. One step moves the
    // content by 40 units.
    engine::Input::SetMousePosition({200, 200});
    engine::Input::AddMouseScroll({0, 1});  // towards the top
    Frames(1);
    EXPECT_NEAR(Rect(content)->GetAnchoredPosition().y, 178.0f - 40.0f, 1e-3f);
    engine::Input::AddMouseScroll({0, 100});  // far past the top: clamped
    Frames(1);
    EXPECT_NEAR(Rect(content)->GetAnchoredPosition().y, 0.0f, 1e-3f);

    // Drag up by 100 and let go: the content follows and glides on a little.
    engine::Input::PressFinger(0, {200, 150});
    Frames(1);
    // The finger moves 20 units in each of five frames instead of jumping, so there is a steady
    // speed to carry on with after the release. The content starts at 0 and follows one to one,
    // reaching 100.
    for (int i = 1; i <= 5; ++i) {
        engine::Input::MoveFinger(0, {200, 150.0f + 20.0f * i});
        Frames(1);
    }
    const float released = Rect(content)->GetAnchoredPosition().y;
    EXPECT_NEAR(released, 100.0f, 1e-3f);
    engine::Input::ReleaseFinger(0);
    // Half a second of gliding must carry the content further, but not past the end of its range
    // at 356.
    Frames(30);
    const float glided = Rect(content)->GetAnchoredPosition().y;
    EXPECT_GT(glided, released + 10.0f);
    EXPECT_LE(glided, 356.0f + 1e-3f);
    Frames(300);
    // The glide has to come to a full stop at exactly zero and not just fade towards it.
    EXPECT_FLOAT_EQ(scroll->GetVelocity().y, 0.0f);
}

TEST_F(ScrollTest, SmallContentStaysAtTheTop) {
    AddBubble(50);
    Frames(1);
    // The content is 5 + 50 + 15 = 70 high in a view of 200, so there is no range to scroll.
    // Neither asking for the bottom nor turning the wheel towards it may move the content from the
    // top.
    scroll->SetVerticalNormalizedPosition(0.0f);
    engine::Input::SetMousePosition({200, 200});
    engine::Input::AddMouseScroll({0, -5});
    Frames(1);
    EXPECT_NEAR(Rect(content)->GetAnchoredPosition().y, 0.0f, 1e-3f);
}

}  // namespace
