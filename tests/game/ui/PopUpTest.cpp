/*
 * Checks the game's popups and modals by building them in code on an engine canvas, calling their
 * methods and stepping frames by hand. PopUpTest prepares the canvas and a three-button popup, on
 * request with an animator and a Modal; ModalTest inherits that canvas and builds bare modals on
 * it. Both rely on the animation lengths declared at the top: timing checks look at the object
 * shortly before such a length has passed and again well after it. Where a check directly follows
 * Close, no frame runs in between, so it proves an immediate effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Modal.h"
#include "game/ui/NotificationModal.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The two lengths differ so that mixing them up shows: a close that waited only 0.25 seconds would
// already be hidden at the 0.4 second check.
constexpr float OPEN_SECONDS = 0.25f;
constexpr float CLOSE_SECONDS = 0.5f;

// Records clicks that the scene binds to a button.
class ClickLog : public engine::Component {
    ENGINE_COMPONENT(ClickLog)
  public:
    // The listener is bound as a component plus a method, not as a lambda, so a cloned popup can
    // count clicks in its own ClickLog. The clone test relies on this.
    void Record() { ++count; }
    int count = 0;
};

// A modal whose own creation step replaces the base one.
class ModalWithOwnAwake : public Modal {
    ENGINE_COMPONENT(ModalWithOwnAwake)
  public:
    // Does not call Modal::Awake, so whatever the base prepares there is absent and Close has to
    // manage without it.
    void Awake() override {}
};

// Steps whole frames until the added time reaches the asked time, so a run can overshoot by about
// one frame. For 0.4 seconds that is about 24 frames. Timing checks keep at least 0.1 second
// between themselves and a deadline, which absorbs this.
void RunRealSeconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += FRAME) engine::Engine::Frame(FRAME);
}

engine::Text* AddLabel(engine::GameObject& parent, const std::string& name,
                       const std::string& text) {
    auto* label =
        engine::CreateUIObject(name, &parent.GetTransform())->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

// Returns the button and hands its label back through the out parameter, because the popup stores
// both. The label starts with the object's name as its text. The image sits on the button's own
// object, where BuildPopUp later finds it with GetComponent.
engine::Button* AddButton(engine::GameObject& parent, const std::string& name,
                          engine::Text** label) {
    engine::GameObject* object = engine::CreateUIObject(name, &parent.GetTransform());
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(object->AddComponent<engine::Image>());
    *label = AddLabel(*object, "Text", name);
    return button;
}

// Gives the object both states with the lengths that the tests wait for. The second must be named
// Modal::CLOSE_ANIMATION, since a modal whose animator lacks that state is expected to hide at
// once.
void AddDialogAnimator(engine::GameObject& object) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->AddState({"open", OPEN_SECONDS, false});
    animator->AddState({Modal::CLOSE_ANIMATION, CLOSE_SECONDS, false});
}

class PopUpTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Takes sibling index 0, so a popup built next starts at index 1 and the order checks have
        // something to compare with.
        engine::CreateUIObject("Background", &canvas->GetTransform());
    }
    void TearDown() override {
        // The time scale is static and some tests set it to 0; without this the next test would
        // inherit stopped game time.
        engine::Time::timeScale = 1.0f;
        EngineFixture::TearDown();
    }

    // The three-button popup as a scene builder lays it out, hidden.
    ThreeButtonsPopUp* BuildPopUp(bool animated) {
        // The object stays active while its parts are added and is hidden only at the end, so each
        // test decides when the popup is shown.
        engine::GameObject* object = engine::CreateUIObject("PopUp", &canvas->GetTransform());
        log = object->AddComponent<ClickLog>();
        auto* popUp = object->AddComponent<ThreeButtonsPopUp>();
        if (animated) {
            // The animator goes on before the Modal, so it is already there when the Modal is
            // created. The opposite order has its own tests below.
            AddDialogAnimator(*object);
            popUp->modalScript = object->AddComponent<Modal>();
        }
        popUp->title = AddLabel(*object, "Title", "title");
        popUp->message = AddLabel(*object, "Message", "message");
        engine::Text* label = nullptr;
        popUp->okButton = AddButton(*object, "OkButton", &label);
        popUp->okButtonText = label;
        popUp->closeButton = AddButton(*object, "CloseButton", &label);
        popUp->closeButtonText = label;
        // Must follow the creation of the close button, whose image this is.
        // SetCloseButtonBackground is then seen to change that very picture.
        popUp->buttonImage = popUp->closeButton->GetGameObject().GetComponent<engine::Image>();
        popUp->middleButton = AddButton(*object, "MiddleButton", &label);
        popUp->middleButtonText = label;
        popUp->redGradient = engine::ColorGradient::Vertical("red", {1, 0, 0, 1}, {0.5f, 0, 0, 1});
        popUp->greenGradient =
            engine::ColorGradient::Vertical("green", {0, 1, 0, 1}, {0, 0.5f, 0, 1});
        popUp->greenButton = "button_green";
        // Bound as a scene would do it, in contrast to the code listeners that tests add later.
        // Only this one must survive SetOkCallBack and cloning.
        popUp->okButton->onClick.AddBoundListener(log, &ClickLog::Record);
        object->SetActive(false);
        return popUp;
    }

    engine::GameObject* canvas = nullptr;
    ClickLog* log = nullptr;
};

TEST_F(PopUpTest, SettingACallbackReplacesEarlierCodeActionsButKeepsBoundOnes) {
    ThreeButtonsPopUp* popUp = BuildPopUp(false);
    std::vector<std::string> runs;
    // A click sound that other code put on the button earlier.
    popUp->okButton->onClick.AddListener([&runs] { runs.push_back("sound"); });
    // Each call replaces all code listeners on the button, including ones that the popup did not
    // add. Both "sound" and "a" are gone by the click, so runs holds just "b", while the bound
    // ClickLog still counts 1.
    popUp->SetOkCallBack([&runs] { runs.push_back("a"); });
    popUp->SetOkCallBack([&runs] { runs.push_back("b"); });
    popUp->SetCloseCallBack([&runs] { runs.push_back("close"); });
    popUp->SetMiddleButtonCallBack([&runs] { runs.push_back("middle1"); });
    popUp->SetMiddleButtonCallBack([&runs] { runs.push_back("middle2"); });
    popUp->Show();

    popUp->okButton->Click();
    EXPECT_EQ(runs, std::vector<std::string>{"b"});
    EXPECT_EQ(log->count, 1);
    popUp->closeButton->Click();
    popUp->middleButton->Click();
    EXPECT_EQ(runs, (std::vector<std::string>{"b", "close", "middle2"}));
}

TEST_F(PopUpTest, TextsAndPicturesGoOnTheirLabels) {
    ThreeButtonsPopUp* popUp = BuildPopUp(false);
    popUp->SetTitle("OH - OH");
    popUp->SetMessage("You need a few more lives");
    popUp->SetOkButtonText("Market");
    popUp->SetCloseButtonText("Later");
    popUp->SetMiddleButtonText("Ask");
    // The background is passed as a sprite name, here "button_green", and ends up on buttonImage.
    popUp->SetCloseButtonBackground(popUp->greenButton);
    popUp->SetTitleGradient(popUp->GetGreenGradient());
    EXPECT_EQ(popUp->title->GetText(), "OH - OH");
    EXPECT_EQ(popUp->message->GetText(), "You need a few more lives");
    EXPECT_EQ(popUp->okButtonText->GetText(), "Market");
    EXPECT_EQ(popUp->closeButtonText->GetText(), "Later");
    EXPECT_EQ(popUp->middleButtonText->GetText(), "Ask");
    EXPECT_EQ(popUp->buttonImage->GetSprite(), "button_green");
    EXPECT_EQ(popUp->title->GetColorGradient(), popUp->GetGreenGradient());
}

TEST_F(PopUpTest, MissingLabelsAndButtonsAreLeftAlone) {
    ThreeButtonsPopUp* popUp = BuildPopUp(false);
    // Kept aside before the reference is cleared, so the test can still look at the label and
    // prove that neither the gradient nor the text reached it.
    engine::Text* title = popUp->title.Get();
    popUp->title = nullptr;
    popUp->SetTitleGradient(popUp->GetRedGradient());
    popUp->SetTitle("ignored");
    EXPECT_FALSE(title->GetColorGradient().has_value());
    EXPECT_EQ(title->GetText(), "title");

    popUp->okButton = nullptr;
    popUp->buttonImage = nullptr;
    popUp->SetOkCallBack([] {});
    popUp->SetCloseButtonBackground("button_green");
    // There is nothing to compare here: the setters pass if they return without crashing on the
    // cleared references.
    SUCCEED();
}

TEST_F(PopUpTest, ACloneCopiesTheStateButNotTheCodeActions) {
    ThreeButtonsPopUp* popUp = BuildPopUp(true);
    int templateRuns = 0;
    popUp->SetOkCallBack([&templateRuns] { ++templateRuns; });
    popUp->SetTitle("Oops");
    popUp->SetTitleGradient(popUp->GetRedGradient());
    // New copies the template's visibility, so the template is shown first to get a visible clone.
    // The end of the test repeats the call with a hidden one.
    popUp->Show();

    ThreeButtonsPopUp* clone = popUp->New();
    // These two are assertions, not expectations, because the rest of the test dereferences the
    // clone and would prove nothing if it were the template itself.
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, popUp);
    EXPECT_EQ(clone->GetTransform().GetParent(), &canvas->GetTransform());
    EXPECT_TRUE(clone->IsActive());
    // A shown clone is drawn above everything, the template included.
    EXPECT_EQ(clone->GetTransform().GetSiblingIndex(), canvas->GetTransform().GetChildCount() - 1);

    // Every reference points into the clone's own tree.
    ASSERT_NE(clone->title.Get(), nullptr);
    EXPECT_NE(clone->title.Get(), popUp->title.Get());
    EXPECT_TRUE(clone->title->GetTransform().IsChildOf(clone->GetTransform()));
    EXPECT_EQ(clone->title->GetText(), "Oops");
    EXPECT_EQ(clone->title->GetColorGradient(), popUp->GetRedGradient());
    EXPECT_EQ(clone->modalScript.Get(), clone->GetComponent<Modal>());
    // A code listener captures variables of whoever added it, so the clone starts with none and
    // its owner sets its own callbacks.
    EXPECT_EQ(clone->okButton->onClick.GetCodeListenerCount(), 0);

    auto* cloneLog = clone->GetComponent<ClickLog>();
    clone->okButton->Click();
    EXPECT_EQ(cloneLog->count, 1);
    EXPECT_EQ(log->count, 0);
    EXPECT_EQ(templateRuns, 0);

    int cloneRuns = 0;
    // From here the independence is checked the other way round: changing the clone must leave the
    // template's callback and title as they were.
    clone->SetOkCallBack([&cloneRuns] { ++cloneRuns; });
    clone->SetTitle("Second");
    popUp->okButton->Click();
    EXPECT_EQ(templateRuns, 1);
    EXPECT_EQ(cloneRuns, 0);
    EXPECT_EQ(popUp->title->GetText(), "Oops");

    // A hidden template gives a hidden clone.
    popUp->GetGameObject().SetActive(false);
    EXPECT_FALSE(popUp->New()->IsActive());
}

TEST_F(PopUpTest, IsActiveIsTheOwnFlag) {
    ThreeButtonsPopUp* popUp = BuildPopUp(false);
    popUp->Show();
    // Hiding the parent makes the popup invisible in the hierarchy but leaves its own flag set,
    // and IsActive reports the flag.
    canvas->SetActive(false);
    EXPECT_TRUE(popUp->IsActive());
    EXPECT_FALSE(popUp->GetGameObject().IsActiveInHierarchy());
}

TEST_F(PopUpTest, WithoutAModalThePopUpDisappearsAtOnce) {
    ThreeButtonsPopUp* popUp = BuildPopUp(false);
    popUp->Show();
    popUp->Close();
    EXPECT_FALSE(popUp->IsActive());
}

TEST_F(PopUpTest, WithAModalThePopUpClosesAfterItsAnimation) {
    ThreeButtonsPopUp* popUp = BuildPopUp(true);
    popUp->Show();
    RunRealSeconds(OPEN_SECONDS);
    popUp->Close();
    // Close only starts the animation. The popup must still be active after 0.4 of the 0.5 seconds
    // and hidden by 0.7.
    EXPECT_TRUE(popUp->IsActive());
    RunRealSeconds(CLOSE_SECONDS - 0.1f);
    EXPECT_TRUE(popUp->IsActive());
    RunRealSeconds(0.3f);
    EXPECT_FALSE(popUp->IsActive());
}

TEST_F(PopUpTest, ShowingBringsThePopUpToTheFront) {
    ThreeButtonsPopUp* popUp = BuildPopUp(false);
    // Added after the popup, so it takes the last place, index 2, and the popup at 1 is not in
    // front until Show moves it.
    engine::CreateUIObject("Later", &canvas->GetTransform());
    EXPECT_NE(popUp->GetTransform().GetSiblingIndex(), canvas->GetTransform().GetChildCount() - 1);
    popUp->Show();
    EXPECT_EQ(popUp->GetTransform().GetSiblingIndex(), canvas->GetTransform().GetChildCount() - 1);
    EXPECT_EQ(popUp->GetRectTransform(), &popUp->GetTransform());
}

class ModalTest : public PopUpTest {
  protected:
    // Builds a hidden modal of the given type. The animator is optional and, if wanted, is added
    // before the modal component.
    template <class T = Modal>
    T* BuildModal(bool withAnimator) {
        engine::GameObject* object = engine::CreateUIObject("Dialog", &canvas->GetTransform());
        if (withAnimator) AddDialogAnimator(*object);
        T* modal = object->AddComponent<T>();
        object->SetActive(false);
        return modal;
    }
};

TEST_F(ModalTest, CloseRunsTheCallbackOnceAfterTheAnimationWhateverTheTimeScale) {
    // A scale of 0 is what a paused game uses. The same waits must hold for both values, which
    // shows that closing counts real time and not scaled time.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        engine::Time::timeScale = timeScale;
        Modal* modal = BuildModal(true);
        modal->Open();
        EXPECT_TRUE(modal->GetGameObject().IsActiveSelf());
        RunRealSeconds(OPEN_SECONDS);

        int calls = 0;
        modal->Close([&calls] { ++calls; });
        RunRealSeconds(CLOSE_SECONDS - 0.1f);
        EXPECT_TRUE(modal->GetGameObject().IsActiveSelf());
        EXPECT_EQ(calls, 0);
        RunRealSeconds(0.3f);
        EXPECT_FALSE(modal->GetGameObject().IsActiveSelf());
        EXPECT_EQ(calls, 1);
        // Another second of frames catches a callback that would fire again once the modal is
        // hidden.
        RunRealSeconds(1.0f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ModalTest, WithoutAnAnimatorCloseHidesAtOnceAndCallsBackOnce) {
    Modal* modal = BuildModal(false);
    modal->Open();
    int calls = 0;
    modal->Close([&calls] { ++calls; });
    EXPECT_FALSE(modal->GetGameObject().IsActiveSelf());
    EXPECT_EQ(calls, 1);
    RunRealSeconds(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ModalTest, AnAnimatorWithoutACloseStateHidesAtOnce) {
    // Built by hand because BuildModal would add the close state as well. The object is never
    // hidden first, so Close acts on a visible modal without a call to Open.
    engine::GameObject* object = engine::CreateUIObject("Notice", &canvas->GetTransform());
    object->AddComponent<engine::Animator>()->AddState({"open", OPEN_SECONDS, false});
    auto* modal = object->AddComponent<Modal>();
    int calls = 0;
    modal->Close([&calls] { ++calls; });
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(calls, 1);
}

TEST_F(ModalTest, AnAnimatorMissedAtCreationIsFoundWhenClosing) {
    // The subclass's own creation step never looks the animator up.
    auto* own = BuildModal<ModalWithOwnAwake>(true);
    // This one is created before its animator exists.
    Modal* early = BuildModal(false);
    AddDialogAnimator(early->GetGameObject());

    // The cast gives both list elements the same type, which the braced list needs. Close follows
    // Open in the same frame, yet the close animation must still run its full length.
    for (Modal* modal : {static_cast<Modal*>(own), early}) {
        modal->Open();
        int calls = 0;
        modal->Close([&calls] { ++calls; });
        RunRealSeconds(CLOSE_SECONDS - 0.1f);
        EXPECT_TRUE(modal->GetGameObject().IsActiveSelf());
        RunRealSeconds(0.3f);
        EXPECT_FALSE(modal->GetGameObject().IsActiveSelf());
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ModalTest, InABuiltSceneTheAnimatorIsFoundWhateverTheOrder) {
    // The builder runs as part of loading the scene, where component order must not matter, unlike
    // a lookup done only once when the modal is added.
    engine::SceneManager::RegisterScene("Dialogs", [](engine::Scene& scene) {
        engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
        root->AddComponent<engine::Canvas>();
        engine::GameObject* dialog = engine::CreateUIObject(scene, "Dialog", &root->GetTransform());
        dialog->AddComponent<Modal>();  // before the animator it looks up
        AddDialogAnimator(*dialog);
        dialog->SetActive(false);
    });
    LoadNow("Dialogs");
    engine::GameObject* dialog =
        engine::SceneManager::GetActiveScene()->FindByPath("Canvas/Dialog");
    ASSERT_NE(dialog, nullptr);
    auto* modal = dialog->GetComponent<Modal>();
    modal->Open();
    int calls = 0;
    modal->Close([&calls] { ++calls; });
    EXPECT_TRUE(dialog->IsActiveSelf());
    RunRealSeconds(CLOSE_SECONDS + 0.2f);
    EXPECT_FALSE(dialog->IsActiveSelf());
    EXPECT_EQ(calls, 1);
}

// The modal has an animator with a close state, but being hidden it has nothing to play, so the
// callback must come without a frame.
TEST_F(ModalTest, CloseOfAHiddenModalCallsBackAtOnce) {
    Modal* modal = BuildModal(true);
    int calls = 0;
    modal->Close([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(modal->GetGameObject().IsActiveSelf());
}

TEST_F(ModalTest, NotificationClosesItselfAfterTwoRealSeconds) {
    // With game time stopped, only a countdown in real seconds can close the notice.
    engine::Time::timeScale = 0.0f;
    auto* notice = BuildModal<NotificationModal>(true);
    notice->Open();
    RunRealSeconds(NotificationModal::SHOWN_SECONDS - 0.1f);
    EXPECT_TRUE(notice->GetGameObject().IsActiveSelf());
    // Starting 0.1 second before the end of the shown time, this passes it by 0.1, then covers the
    // 0.5 second close animation and leaves 0.2 to spare.
    RunRealSeconds(0.2f + CLOSE_SECONDS + 0.2f);
    EXPECT_FALSE(notice->GetGameObject().IsActiveSelf());
}

}  // namespace
