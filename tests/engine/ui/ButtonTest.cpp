/*
 * Drives buttons and toggles by calling Click() directly, with no pointer input and no engine
 * frames. Each test builds a small object tree, attaches listeners that count their runs, and
 * compares the counts with what Click() returns. Bound listeners name a component and a member
 * function, while code listeners are lambdas; counting the two kinds apart shows which of them
 * survive a copy or a RemoveAllListeners() call. The engine state is shared by all tests, so it is
 * reset around each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace {

// A scene component whose member a button is bound to.
class ClickCounter : public engine::Component {
    ENGINE_COMPONENT(ClickCounter)
  public:
    void Count() { ++count; }
    int count = 0;
};

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(ButtonTest, ClickRunsOnlyWhenInteractableEnabledAndShown) {
    struct Case {
        bool interactable, enabled, parentActive, selfActive, runs;
    };
    // The first row meets every condition and each later row turns off exactly one, so a failing
    // row points at the condition that was ignored.
    const Case cases[] = {
        {true, true, true, true, true},   {false, true, true, true, false},
        {true, false, true, true, false}, {true, true, false, true, false},
        {true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.interactable << c.enabled << c.parentActive << c.selfActive);
        engine::GameObject* parent = engine::CreateUIObject("Panel");
        engine::GameObject* object = engine::CreateUIObject("Button", &parent->GetTransform());
        auto* button = object->AddComponent<engine::Button>();
        int runs = 0;
        // The lambda refers to this pass's runs, which ends with the pass. That is fine only while
        // no later pass clicks a button made in an earlier one.
        button->onClick.AddListener([&runs] { ++runs; });
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.enabled);
        parent->SetActive(c.parentActive);
        object->SetActive(c.selfActive);
        // The return value and the counter are checked apart, so a Click() that reports success
        // without calling its listeners fails too.
        EXPECT_EQ(button->Click(), c.runs);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
    }
}

TEST_F(ButtonTest, ACopyKeepsBoundListenersRemappedAndDropsCodeListeners) {
    // This object is not below Popup, so copying Popup does not copy it. It stands for a listener
    // target that has no counterpart in the copy.
    engine::GameObject* outsideObject = engine::CreateGameObject("Outside");
    auto* outside = outsideObject->AddComponent<ClickCounter>();

    engine::GameObject* popup = engine::CreateUIObject("Popup");
    auto* inside = popup->AddComponent<ClickCounter>();
    engine::GameObject* buttonObject = engine::CreateUIObject("Ok", &popup->GetTransform());
    auto* button = buttonObject->AddComponent<engine::Button>();
    auto* image = buttonObject->AddComponent<engine::Image>();
    button->SetTargetGraphic(image);
    button->onClick.AddBoundListener(inside, &ClickCounter::Count);
    button->onClick.AddBoundListener(outside, &ClickCounter::Count);
    int codeRuns = 0;
    button->onClick.AddListener([&codeRuns] { ++codeRuns; });

    // Copies Popup together with its child Ok, so the button and the inside counter both get a
    // twin. References between them have to move to the twins.
    engine::GameObject* copy = engine::Instantiate(*popup);
    auto* copiedInside = copy->GetComponent<ClickCounter>();
    auto* copiedButton =
        copy->GetTransform().Find("Ok")->GetGameObject().GetComponent<engine::Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_EQ(copiedButton->onClick.GetBoundListenerCount(), 2);
    EXPECT_EQ(copiedButton->onClick.GetCodeListenerCount(), 0);
    EXPECT_EQ(copiedButton->GetTargetGraphic(),
              copiedButton->GetGameObject().GetComponent<engine::Image>());

    ASSERT_TRUE(copiedButton->Click());
    EXPECT_EQ(copiedInside->count, 1);  // remapped into the copy
    EXPECT_EQ(inside->count, 0);
    EXPECT_EQ(outside->count, 1);  // outside the copied tree: the same target
    EXPECT_EQ(codeRuns, 0);

    // Clicking the original afterwards shows the two buttons are independent except for the shared
    // target: inside goes from 0 to 1, while outside goes from 1 to 2 because both buttons call
    // it.
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(inside->count, 1);
    EXPECT_EQ(outside->count, 2);
    EXPECT_EQ(codeRuns, 1);
}

TEST_F(ButtonTest, RemoveAllListenersKeepsBoundOnes) {
    engine::GameObject* object = engine::CreateUIObject("Button");
    auto* counter = object->AddComponent<ClickCounter>();
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.AddBoundListener(counter, &ClickCounter::Count);
    int codeRuns = 0;
    button->onClick.AddListener([&codeRuns] { ++codeRuns; });
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(codeRuns, 0);
}

TEST_F(ButtonTest, ToggleNotifiesChangesAndShowsItsCheck) {
    engine::GameObject* object = engine::CreateUIObject("Toggle");
    auto* toggle = object->AddComponent<engine::Toggle>();
    auto* check =
        engine::CreateUIObject("Check", &object->GetTransform())->AddComponent<engine::Image>();
    toggle->SetCheckGraphic(check);
    int changes = 0;
    toggle->onValueChanged.AddListener([&changes] { ++changes; });

    // Assigning the check graphic is enough to bring it in line with the off state, before any
    // click.
    EXPECT_FALSE(check->IsEnabled());
    EXPECT_TRUE(toggle->Click());
    EXPECT_TRUE(toggle->GetIsOn());
    EXPECT_TRUE(check->IsEnabled());
    toggle->SetIsOn(true);  // no change, no notice
    EXPECT_EQ(changes, 1);
    // The silent setter skips the listeners, so changes stays 1, but it still has to update the
    // check graphic.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(check->IsEnabled());
    toggle->SetInteractable(false);
    // A refused click must also leave the value alone, which was set to false just above.
    EXPECT_FALSE(toggle->Click());
    EXPECT_FALSE(toggle->GetIsOn());
}

}  // namespace
