/*
 * Checks that the AppUtils helpers fill a shared TwoButtonsPopUp with texts and an ok action and
 * then show it, and that PrefabsHolder keeps a single instance across scenes. The fixture builds
 * the pop-up by hand, with each label and button assigned to its field. Both the pop-up and the
 * market start hidden, so a test that finds one active knows that the call or the click did it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/PrefabsHolder.h"
#include "game/ui/AppUtils.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/support/EngineFixture.h"

namespace {

// The returned component belongs to its new object under the parent, so callers keep only a plain
// pointer.
engine::Text* Label(engine::GameObject& parent, const char* name) {
    return engine::CreateUIObject(name, &parent.GetTransform())->AddComponent<engine::Text>();
}

class AppUtilsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* canvas = engine::CreateUIObject("Canvas");
        market = engine::CreateUIObject("Market", &canvas->GetTransform());
        market->SetActive(false);
        auto* object = engine::CreateUIObject("PopUp", &canvas->GetTransform());
        popUp = object->AddComponent<TwoButtonsPopUp>();
        popUp->title = Label(*object, "Title");
        popUp->message = Label(*object, "Message");
        auto* ok = engine::CreateUIObject("Ok", &object->GetTransform());
        popUp->okButton = ok->AddComponent<engine::Button>();
        popUp->okButtonText = Label(*ok, "Text");
        auto* second = engine::CreateUIObject("Second", &object->GetTransform());
        popUp->closeButton = second->AddComponent<engine::Button>();
        popUp->closeButtonText = Label(*second, "Text");
        popUp->greenGradient.name = "green";
        // A text that the helpers do not use themselves, so that overwriting it would show up.
        popUp->SetCloseButtonText("Later");
        object->SetActive(false);
    }
    engine::GameObject* market = nullptr;
    TwoButtonsPopUp* popUp = nullptr;
};

TEST_F(AppUtilsTest, NotEnoughLivesOffersTheMarket) {
    int secondClicks = 0;
    // Set before the pop-up is shown, to prove that the ok button does not run the action of the
    // second button.
    popUp->SetCloseCallBack([&] { ++secondClicks; });
    AppUtils::ShowNotEnoughLivesPopUp(*popUp, *market);
    EXPECT_TRUE(popUp->IsActive());
    EXPECT_EQ(popUp->title->GetText(), "OH - OH");
    EXPECT_EQ(popUp->message->GetText(), "You need a few more lives to continue the adventure");
    EXPECT_EQ(popUp->okButtonText->GetText(), "Market");
    EXPECT_EQ(popUp->closeButtonText->GetText(), "Later") << "the second button keeps its text";

    popUp->okButton->Click();
    EXPECT_FALSE(popUp->IsActive());
    EXPECT_TRUE(market->IsActiveSelf());
    EXPECT_EQ(secondClicks, 0);
}

TEST_F(AppUtilsTest, NoMoreLevelsRunsTheGivenCallbackOnly) {
    int earlier = 0;
    int given = 0;
    // An action left from an earlier use of the same pop-up. The helper must replace it, not add
    // to it, or one click would run both.
    popUp->SetOkCallBack([&] { ++earlier; });
    AppUtils::ShowNoMoreLevelsPopUp(*popUp, popUp->GetGreenGradient(), [&] { ++given; });
    EXPECT_EQ(popUp->title->GetText(), "Wonderful!");
    EXPECT_EQ(popUp->message->GetText(), "Stick around, a few more levels will be built soon!");
    // Asserted because the next line reads through the optional.
    ASSERT_TRUE(popUp->title->GetColorGradient().has_value());
    EXPECT_EQ(popUp->title->GetColorGradient()->name, "green");
    popUp->okButton->Click();
    EXPECT_EQ(given, 1);
    EXPECT_EQ(earlier, 0);
}

TEST_F(AppUtilsTest, FirstPrefabsHolderWinsAndSurvivesSceneLoads) {
    engine::SceneManager::RegisterScene("Scenes/A", [](engine::Scene& scene) {
        scene.CreateGameObject("Holder")->AddComponent<PrefabsHolder>();
    });
    engine::SceneManager::RegisterScene("Scenes/B", [](engine::Scene& scene) {
        scene.CreateGameObject("Holder2")->AddComponent<PrefabsHolder>();
    });
    LoadNow("A");
    // Kept as a plain pointer for comparison, so the test notices if the singleton is replaced as
    // well as if it is lost.
    PrefabsHolder* first = PrefabsHolder::singleton.Get();
    ASSERT_NE(first, nullptr);
    LoadNow("B");
    // One more frame lets the removal of the duplicate component finish before it is looked up.
    RunFrames(1);
    EXPECT_EQ(PrefabsHolder::singleton.Get(), first);
    engine::GameObject* second = engine::Find("Holder2");
    ASSERT_NE(second, nullptr) << "the duplicate keeps its object";
    EXPECT_EQ(second->GetComponent<PrefabsHolder>(), nullptr);
}

}  // namespace
