// The win chat of the shipped "Win" scene: a level's lines as bubbles on
// their schedule, level 6's pictures, the two buttons with the review prompt
// and the interstitial cadence, and a scene left mid-chat.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Ads.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "game/hud/ChatMessageObject.h"
#include "game/hud/ChatModal.h"
#include "game/hud/ChatScroll.h"
#include "game/level/Level.h"
#include "game/levels/LevelCatalogue.h"
#include "game/services/AdMob.h"
#include "game/services/StoreReview.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "tests/support/EngineFixture.h"

namespace {

// The step of every driver frame, about 0.017 s. The tests look about 0.05 s or more to either
// side of a line's due time, so a frame of rounding does not matter.
constexpr float FRAME = 1.0f / 60.0f;
const std::string CHAT = "ChatCanvas/ChatModal";
// The paths are built from one another. Strings at namespace scope in one file are initialised
// from top to bottom, so each must stay below the one it uses.
const std::string WINDOW = CHAT + "/Window/";
const std::string MESSAGES = WINDOW + "Scroll/Messages";
const std::string POPUP = "PopUpsCanvas/OneButtonPopUp";

// A level that is not in the catalogue gives an empty list, so tests that index into the result
// check its size first.
std::vector<ChatMessage> ScriptOf(int level) {
    std::vector<ChatMessage> lines;
    if (const LevelEntry* entry = LevelCatalogue::Find(level))
        for (const ChatLine& line : entry->chat)
            lines.emplace_back(line.sender, std::string(line.text));
    return lines;
}

class WinChatTest : public testing_support::EngineFixture {
  protected:
    // Adverts and clock are replaced by ones the tests control. The clock starts at a fixed moment
    // and is moved by hand, so the checks on days since the last prompt do not depend on today's
    // date.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        StaticDTO::ResetForTests();
        Level::SetSingleton(nullptr);
        ads = std::make_shared<engine::ScriptedAds>();
        engine::Ads::Install(ads);
        clock = std::make_shared<engine::ManualClock>(
            engine::Clock::TimePoint(std::chrono::seconds(1'780'000'000)));
        engine::Clock::Install(clock);
        // No interstitial is due unless a test says so.
        CustomPlayerPrefs::SetNextAd(50);
        content::RegisterGameScenes();
    }
    void TearDown() override {
        StaticDTO::ResetForTests();
        Level::SetSingleton(nullptr);
        engine::NavMesh::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    // The "Win" scene after a win of `level`, its reveal tapped through and its chat open.
    ChatModal& OpenChat(int level) {
        // As after a win: no other level's definition is the last one played.
        Level::SetSingleton(nullptr);
        // Level and lines are stored before the load because the Win scene takes them from
        // StaticDTO when it starts. StaticDTO is not reset here, so a pre-chat step stored by an
        // earlier level scene is still there.
        StaticDTO::SetLevel(level);
        StaticDTO::SetChatMessage(ScriptOf(level));
        driver.LoadScene("Win");
        driver.Click("Canvas/WinModal/SkipButton");
        driver.Click("Canvas/WinModal/SkipButton");
        // Taken right after the tap that opens the chat and before another frame runs. RunUntil
        // measures all its times from this point.
        opened = engine::Time::realtimeSinceStartup;
        driver.RunFrames(1);  // the dialogue's start step
        // The reference belongs to the loaded Win scene and must not be used after a button has
        // led to another one.
        return *driver.FindObject(CHAT)->GetComponent<ChatModal>();
    }
    // Runs whole frames until the given time since the chat opened, and none if that time has
    // passed. The small tolerance keeps floating-point rounding from adding an extra frame when
    // the time has in effect been reached.
    void RunUntil(double seconds) {
        while (engine::Time::realtimeSinceStartup - opened < seconds - 1e-6) driver.RunFrames(1);
    }
    // Returns the direct children of the message list in child order, whether they are active or
    // not. The list is read anew on each call, so call it again after frames have run.
    std::vector<engine::GameObject*> Rows() const {
        std::vector<engine::GameObject*> rows;
        engine::Transform& messages = driver.FindObject(MESSAGES)->GetTransform();
        for (int i = 0; i < messages.GetChildCount(); ++i)
            rows.push_back(&messages.GetChild(i)->GetGameObject());
        return rows;
    }
    // A path that does not exist counts as not shown, so this also works after its scene has been
    // left.
    bool Shown(const std::string& path) const {
        const engine::GameObject* object = driver.FindObject(path);
        return object && object->IsActiveInHierarchy();
    }
    // A prompt counts only when its parents are active too.
    bool ReviewShown() const {
        for (const StoreReview* review : engine::FindObjectsOfType<StoreReview>())
            if (review->GetGameObject().IsActiveInHierarchy()) return true;
        return false;
    }
    // Presses a chat button and runs the frame that swaps a scene in.
    void Press(const std::string& button) {
        driver.Click(WINDOW + button);
        driver.RunFrames(2);
    }

    engine::TestDriver driver{FRAME};
    std::shared_ptr<engine::ScriptedAds> ads;
    std::shared_ptr<engine::ManualClock> clock;
    double opened = 0.0;
};

TEST_F(WinChatTest, ALevelsLinesComeOneBubbleAtATimeWithTheirSenders) {
    // Level 1: C D C D C C C C D, blanks 2 3 5 1 3 3 2 2 0, the last at 10.17 s.
    const std::vector<ChatMessage> script = ScriptOf(1);
    // The ASSERT guards the indexing below. The times follow from the blanks: the first line comes
    // at 0.5 s, and each pause is (blanks + 1) / 3 s. The first eight lines hold 21 blanks, which
    // gives 29 / 3 = 9.67 s and puts the ninth line at 10.17 s.
    ASSERT_EQ(script.size(), 9u);
    OpenChat(1);
    EXPECT_EQ(driver.ReadText(WINDOW + "Title"), "Level 1");
    RunUntil(0.45);
    EXPECT_TRUE(Rows().empty());
    RunUntil(0.55);
    EXPECT_EQ(Rows().size(), 1u) << "the first line at 0.5 s";
    // The eighth line came at 9.17 s and the ninth is due at 10.17 s, so 10.1 s falls between them
    // and 10.25 s just after.
    RunUntil(10.1);
    EXPECT_EQ(Rows().size(), 8u);
    RunUntil(10.25);
    const std::vector<engine::GameObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 9u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        // The sender picks the bubble's template, which shows in the name of the row.
        EXPECT_EQ(rows[i]->GetName(),
                  script[i].GetSender() == ChatSender::CAT ? "CatMessage" : "DogMessage");
        EXPECT_TRUE(rows[i]->IsActiveInHierarchy());
        EXPECT_EQ(rows[i]->GetComponent<ChatMessageObject>()->tmpMessage->GetText(),
                  script[i].GetMessage());
    }
    // print-texts reads them too, the bubble templates excepted.
    int printed = 0;
    // Each printed line carries the path of its text object, so counting those under the message
    // list leaves out the title, buttons and templates.
    for (const std::string& line : driver.TextLines())
        printed += line.find(MESSAGES) != std::string::npos ? 1 : 0;
    EXPECT_EQ(printed, 9);
}

TEST_F(WinChatTest, ALinesBlanksSetThePauseBeforeTheNext) {
    struct Case {
        const char* text;
        float pause;
    };
    // The pause is (blanks + 1) / 3 s. No blank gives 1/3, five give 2, and the eleven of the
    // fourth row give 4, so a run is counted blank by blank. The last row has a tab, a space and a
    // no-break space: three blanks, 4/3 s.
    const Case cases[] = {
        {"...", 1.0f / 3.0f},
        {"Word", 1.0f / 3.0f},
        {"one two three four five six", 2.0f},
        {"run          of ten", 4.0f},               // 10 blanks in a run, and one more
        {"\ttab and\xC2\xA0no-break", 4.0f / 3.0f},  // every Unicode white space counts
    };
    for (const Case& c : cases) {
        // The second line is there only so that the first one's pause can be read as the
        // difference between the two delays.
        const auto delays =
            ChatModal::LineDelays({{ChatSender::CAT, c.text}, {ChatSender::DOG, "..."}});
        ASSERT_EQ(delays.size(), 2u);
        EXPECT_FLOAT_EQ(delays[0], 0.5f) << c.text;
        EXPECT_NEAR(delays[1] - delays[0], c.pause, 1e-5f) << c.text;
    }
    // Level 48: 0.5, 2.17, 2.5 and 2.83 s; level 57's closing line 16/3 s after its seventh.
    const auto level48 = ChatModal::LineDelays(ScriptOf(48));
    // The first pause is 5/3 s, which stands for four blanks; the other two are 1/3 s each, for
    // lines without any.
    ASSERT_EQ(level48.size(), 4u);
    const float expected[] = {0.5f, 2.1667f, 2.5f, 2.8333f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(level48[i], expected[i], 1e-3f);
    const auto level57 = ChatModal::LineDelays(ScriptOf(57));
    ASSERT_EQ(level57.size(), 8u);
    // A pause of 16/3 s means fifteen blanks in the seventh line. All seven pauses add up to 16 s,
    // which with the first 0.5 s puts the last line at 16.5 s.
    EXPECT_NEAR(level57[7] - level57[6], 16.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(level57[7], 16.5f, 0.01f);
}

TEST_F(WinChatTest, ABubbleFollowsShortLinesAndWrapsLongOnes) {
    ChatModal& chat = OpenChat(63);  // holds a 95-character line
    RunUntil(12.0);
    for (engine::GameObject* row : Rows()) {
        const auto* bubble = row->GetComponent<ChatMessageObject>();
        const engine::Text& text = *bubble->tmpMessage;
        // The text is measured again with the same wrap width the bubble uses, so the expected
        // size follows from the font metrics and not from fixed numbers.
        const glm::vec2 measured = engine::TextMetrics::Measure(
            text.GetText(), text.GetFontSize(), false, ChatMessageObject::TEXT_WIDTH);
        SCOPED_TRACE(text.GetText());
        const glm::vec2 box = bubble->textContainer->GetSizeDelta();
        // The box is 25 wider than the text but never wider than 300: a text of 100 gives 125, and
        // one of 290 gives 300 instead of 315. The height gets no such margin.
        EXPECT_FLOAT_EQ(box.x, std::min(measured.x + 25.0f, 300.0f));
        EXPECT_FLOAT_EQ(box.y, measured.y);
        // The row keeps its width of 400 for every text and takes over only the height.
        EXPECT_EQ(bubble->messageContainer->GetSizeDelta(), glm::vec2(400.0f, measured.y));
    }
    (void)chat;
}

TEST_F(WinChatTest, ADragStopsTheAutoScrollUntilItEndsNearTheBottom) {
    ChatModal& chat = OpenChat(67);  // ten lines: more than the view shows
    RunUntil(10.0);
    ChatScroll& scroll = *chat.chatScroll;
    // Position 0 is the bottom of the list and 1 the top.
    EXPECT_NEAR(scroll.GetVerticalNormalizedPosition(), 0.0f, 1e-3f) << "new lines scroll down";
    struct Case {
        float endsAt;
        bool autoScroll;
    };
    // The limit is 0.1 and counts as near: 0.1 switches following on again, 0.11 does not. The
    // order matters too, because the second and fourth cases begin with it off and so prove that a
    // drag can bring it back.
    for (const Case c :
         {Case{0.5f, false}, Case{0.1f, true}, Case{0.11f, false}, Case{0.0f, true}}) {
        const glm::vec2 middle = engine::Canvas::GetScreenSize() / 2.0f;
        scroll.BeginDrag(middle);
        scroll.Drag(middle + glm::vec2(0.0f, -5.0f));
        EXPECT_FALSE(chat.IsAutoScrollEnabled());
        // The end position is set directly in the middle of the drag, since the 5 units dragged
        // would not give an exact value to test the limit with.
        scroll.SetVerticalNormalizedPosition(c.endsAt);
        scroll.EndDrag();
        EXPECT_EQ(chat.IsAutoScrollEnabled(), c.autoScroll) << "ended at " << c.endsAt;
    }
}

TEST_F(WinChatTest, LevelSixsChatOpensWithItsTwoPicturesAboveTheLines) {
    // A journey run of level 6 stores its pre-chat step at set-up.
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
    driver.LoadScene(Utils::GetLevelSceneName(6));
    driver.RunFrames(2);
    // Without the stored step the chat would open with no pictures, so this is settled before the
    // Win scene is loaded.
    ASSERT_TRUE(StaticDTO::GetPreChatOperation());
    OpenChat(6);
    std::vector<engine::GameObject*> rows = Rows();
    // OpenChat has run a single frame and the first line is due only at 0.5 s, so the one row here
    // must be the pictures.
    ASSERT_EQ(rows.size(), 1u) << "the pictures at once";
    EXPECT_EQ(rows[0]->GetName(), "CatsImages");
    ASSERT_EQ(rows[0]->GetTransform().GetChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto* picture =
            rows[0]->GetTransform().GetChild(i)->GetGameObject().GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->GetSprite().empty());
    }
    RunUntil(11.0);
    rows = Rows();
    // One row of pictures and six lines. The pictures keep index 0 because later lines are added
    // after them.
    ASSERT_EQ(rows.size(), 7u) << "six lines under the pictures";
    EXPECT_EQ(rows[0]->GetName(), "CatsImages");
}

TEST_F(WinChatTest, TheNextLevelButtonLoadsTheNextLevelOrSaysThereIsNone) {
    // With a next level to go to, the button leads straight from level 12 to "Level (13)".
    OpenChat(12);
    Press("NextLevelButton");
    EXPECT_EQ(driver.ActiveSceneName(), "Level (13)");

    // Level 80 is the last, so the press keeps the Win scene and opens the popup, whose button
    // then leads to the map.
    OpenChat(80);
    Press("NextLevelButton");
    EXPECT_EQ(driver.ActiveSceneName(), "Win");
    ASSERT_TRUE(Shown(POPUP));
    EXPECT_EQ(driver.ReadText(POPUP + "/Window/Title"), "Wonderful!");
    driver.Click(POPUP + "/Window/OkButton");
    driver.RunFrames(2);
    EXPECT_EQ(driver.ActiveSceneName(), "LevelsMenu");
}

TEST_F(WinChatTest, TheButtonsGoThroughTheInterstitialCadence) {
    // The counter says how many presses are still free of adverts. From 2 the first press goes
    // through at once and leaves 1.
    CustomPlayerPrefs::SetNextAd(2);
    OpenChat(3);
    Press("MapButton");
    EXPECT_EQ(driver.ActiveSceneName(), "LevelsMenu") << "no advert due: at once";
    EXPECT_EQ(CustomPlayerPrefs::GetNextAd(), 1);
    EXPECT_EQ(ads->CountShows(AdMob::InterstitialAdUnitId()), 0);

    CustomPlayerPrefs::SetNextAd(0);
    OpenChat(3);
    // The advert has to be loaded before the press; with the counter at 0 the button then shows
    // it.
    driver.RunFrames(5);  // the interstitial loads
    Press("NextLevelButton");
    EXPECT_EQ(ads->CountShows(AdMob::InterstitialAdUnitId()), 1);
    driver.RunFrames(5);  // it closes
    // The scene is checked after the advert has closed, because the next level waits for that.
    EXPECT_EQ(driver.ActiveSceneName(), "Level (4)");
    // Only a lower bound is checked, since a shown advert sets the counter anew to a value this
    // test does not fix.
    EXPECT_GE(CustomPlayerPrefs::GetNextAd(), 2);
}

TEST_F(WinChatTest, TheReviewPromptComesWhenDueAndOnlyOnTheFirstPress) {
    const auto days = [](int count) { return std::chrono::hours(24 * count); };
    struct Case {
        const char* name;
        bool reviewed;
        int promptedDaysAgo;  // -1: never
        int level;
        bool due;
    };
    const Case cases[] = {
        {"never prompted, level 5", false, -1, 5, true},
        {"never prompted, level 4", false, -1, 4, false},
        {"prompted 7 days ago", false, 7, 9, true},
        {"prompted 6 days ago", false, 6, 9, false},
        {"reviewed", true, 30, 5, false},
    };
    // Each case gets a new store, so a review or prompt date from the case before cannot count.
    // The new store also loses the advert counter from SetUp, which is why it is set to 50 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        CustomPlayerPrefs::SetNextAd(50);
        if (c.reviewed) CustomPlayerPrefs::SetGameReviewed();
        if (c.promptedDaysAgo >= 0) {
            // The clock goes back, the prompt is recorded, and the clock returns to where it was.
            // The date is thus 7 or 6 days old, which lies on either side of the limit, and the
            // cases after it see the same present time.
            clock->Set(clock->UtcNow() - days(c.promptedDaysAgo));
            CustomPlayerPrefs::SetLastReview();
            clock->Set(clock->UtcNow() + days(c.promptedDaysAgo));
        }
        ChatModal& chat = OpenChat(c.level);
        // Asked before the press, because showing the prompt changes the answer.
        EXPECT_EQ(chat.IsStoreReviewDue(), c.due);
        Press("NextLevelButton");
        EXPECT_EQ(ReviewShown(), c.due);
        // A due prompt takes up the first press, so a second one is needed to move on. Without a
        // prompt the first press already leads to the next level.
        if (c.due) {
            EXPECT_EQ(driver.ActiveSceneName(), "Win") << "the player stays in the chat";
            Press("NextLevelButton");
        }
        EXPECT_EQ(driver.ActiveSceneName(), Utils::GetLevelSceneName(c.level + 1));
    }
}

TEST_F(WinChatTest, AfterTheLastLevelTheMapButtonStillShowsADuePrompt) {
    CustomPlayerPrefs::SetLastReview();
    // Eight days is past the seven after which a prompt is due again.
    clock->Set(clock->UtcNow() + std::chrono::hours(24 * 8));
    OpenChat(80);
    Press("NextLevelButton");
    EXPECT_TRUE(Shown(POPUP));
    EXPECT_FALSE(ReviewShown()) << "the no-more-levels popup does not consider it";
    // The prompt is still due because the popup did not use it up. The first press on the map
    // button shows it and stays in the chat, and the second one leaves.
    Press("MapButton");
    EXPECT_TRUE(ReviewShown());
    EXPECT_EQ(driver.ActiveSceneName(), "Win");
    Press("MapButton");
    EXPECT_EQ(driver.ActiveSceneName(), "LevelsMenu");
}

TEST_F(WinChatTest, LeavingMidChatEndsTheLinesStillToCome) {
    // Level 57 has eight lines and its last one comes at 16.5 s, so leaving at 3 s is certain to
    // leave lines waiting.
    OpenChat(57);
    RunUntil(3.0);
    const std::size_t shown = Rows().size();
    EXPECT_GT(shown, 0u);
    Press("MapButton");
    ASSERT_EQ(driver.ActiveSceneName(), "LevelsMenu");
    // The remaining lines' routines ended with the scene: nothing runs on its objects.
    driver.WaitRealtime(20.0);
    // The 20 s wait goes past the time of the last line, so a routine that had outlived its scene
    // would have run by now.
    EXPECT_EQ(driver.ActiveSceneName(), "LevelsMenu");
    // Inactive objects are included, so neither an old bubble nor one created late in the wrong
    // scene can go unnoticed.
    EXPECT_EQ(engine::FindObjectsOfType<ChatMessageObject>(true).size(), 0u);
}

}  // namespace
