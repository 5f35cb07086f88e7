// The shipped "Win" scene after a journey win: the reveal, the record, the
// stars, the hearts, and the tap that completes the reveal and then opens
// the chat once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/hud/ChatModal.h"
#include "game/level/Level.h"
#include "game/menus/WinModal.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"
#include "game/ui/FloatingHeart.h"
#include "tests/support/EngineFixture.h"

namespace {

// The reveal test looks 0.05 s before and after each expected moment, which is three of these
// frames either way.
constexpr float FRAME = 1.0f / 60.0f;
const std::string SCREEN = "Canvas/WinModal/";
const std::string MESSAGES = "ChatCanvas/ChatModal/Window/Scroll/Messages";

// Each test starts from a new preference store and cleared static state. Win fills that state and
// loads the scene, RunUntil steps frames against the real-time clock, and the remaining helpers
// read the scene by object path.
class WinSceneTest : public testing_support::EngineFixture {
  protected:
    // The new store goes in before the caches are reset, so that whatever is cached next is read
    // from it and not from the store of an earlier test.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        StaticDTO::ResetForTests();
        Level::SetSingleton(nullptr);
        content::RegisterGameScenes();
    }
    // Level, StaticDTO and NavMesh hold static state that would outlive the test, so it is cleared
    // here for the next one.
    void TearDown() override {
        StaticDTO::ResetForTests();
        Level::SetSingleton(nullptr);
        engine::NavMesh::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    // What a journey win of `level` hands the screen, its best time stored.
    void Win(int level, int stars, float time, float best) {
        // The results are set before LoadScene, so that they are in place when the scene's objects
        // start.
        StaticDTO::SetLevel(level);
        StaticDTO::SetStars(stars);
        StaticDTO::SetWinTime(time);
        // These limits come back in the reveal test as the texts "00:40" and "00:25".
        StaticDTO::SetTwoStarsTime(40.0f);
        StaticDTO::SetThreeStarsTime(25.0f);
        // Two lines, so a chat that plays once ends with two bubbles.
        StaticDTO::SetChatMessage(std::vector<ChatMessage>{{ChatSender::CAT, "Done and dusted."},
                                                           {ChatSender::DOG, "..."}});
        CustomPlayerPrefs::SetLevelBestTime(level, best);
        driver.LoadScene("Win");
        // Read after the load, so the moments in the tests count from the opened scene and not
        // from the start of the fixture.
        opened = engine::Time::realtimeSinceStartup;
    }
    // Frames until `seconds` of real time have passed since the scene opened.
    void RunUntil(double seconds) {
        while (engine::Time::realtimeSinceStartup - opened < seconds - 1e-6) driver.RunFrames(1);
    }
    engine::GameObject* Find(const std::string& path) const { return driver.FindObject(path); }
    // A missing object counts as not shown, and so does an active one below an inactive parent.
    bool Shown(const std::string& path) const {
        const engine::GameObject* object = Find(path);
        return object && object->IsActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const { return driver.ReadText(path); }
    // Each boolean adds 0 or 1, so this gives how many stars are visible but not which ones.
    int StarsShown() const {
        return Shown(SCREEN + "Star1") + Shown(SCREEN + "Star2") + Shown(SCREEN + "Star3");
    }
    // A tap in the middle of the screen, through the input layer.
    void TapScreen() {
        const glm::vec2 size = engine::Canvas::GetScreenSize();
        driver.TapScreen(size.x / 2.0f, size.y / 2.0f);
    }
    // Returns -1 when the list itself is missing, which keeps that case apart from an empty list
    // with 0 bubbles.
    int Bubbles() const {
        const engine::GameObject* messages = Find(MESSAGES);
        return messages ? messages->GetTransform().GetChildCount() : -1;
    }

    engine::TestDriver driver{FRAME};
    double opened = 0.0;
};

TEST_F(WinSceneTest, TheRevealShowsItsStepsInOrderOnRealTime) {
    // The level ended with the time scale at 0; the screen runs on real time anyway.
    engine::Time::timeScale = 0.0f;
    Win(3, 3, 14.25f, 14.25f);
    // The scale was 0 before the load, so the 1 must have been set while the scene opened.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    struct Step {
        double at;
        bool title, times, record;
        int stars;
    };
    // Title at 0.1 s, times at 1.1 s, record at 1.8 s, stars at 2.2, 2.6 and 3.0 s.
    const Step steps[] = {
        {0.05, false, false, false, 0}, {0.15, true, false, false, 0},
        {1.05, true, false, false, 0},  {1.15, true, true, false, 0},
        {1.75, true, true, false, 0},   {1.85, true, true, true, 0},
        {2.15, true, true, true, 0},    {2.25, true, true, true, 1},
        {2.55, true, true, true, 1},    {2.65, true, true, true, 2},
        {2.95, true, true, true, 2},    {3.05, true, true, true, 3},
    };
    // The moments must ascend: RunUntil only moves forward and runs no frame for a time already
    // passed.
    for (const Step& step : steps) {
        RunUntil(step.at);
        SCOPED_TRACE("at " + std::to_string(step.at) + " s");
        EXPECT_EQ(Shown(SCREEN + "Title"), step.title);
        EXPECT_EQ(Shown(SCREEN + "CurrentTime"), step.times);
        EXPECT_EQ(Shown(SCREEN + "Record"), step.record);
        EXPECT_EQ(StarsShown(), step.stars);
    }
    // The title may be one of several praises, so the test asks only that it is in the list.
    const auto& praises = PurloCatConstants::CONGRATULATIONS;
    EXPECT_NE(std::find(praises.begin(), praises.end(), TextOf(SCREEN + "Title")), praises.end());
    // The player's own time shows thousandths, the two limits whole seconds. 14.25 is exact in
    // binary, so no rounding can blur the last digits.
    EXPECT_EQ(TextOf(SCREEN + "CurrentTime"), "Time: 00:14.250");
    EXPECT_EQ(TextOf(SCREEN + "ThreeStarsTime"), "00:25");
    EXPECT_EQ(TextOf(SCREEN + "TwoStarsTime"), "00:40");
    EXPECT_FALSE(Find("Canvas/WinModal")->GetComponent<WinModal>()->IsRevealRunning());
}

TEST_F(WinSceneTest, TheRecordIsTheStoredBestAndTheStarsAreThoseEarned) {
    struct Case {
        int stars;
        float time;
        float best;
        const char* record;
    };
    // The store lasts through all three rounds and keeps the better time for level 7. The best
    // times must therefore fall from row to row (75.5, 22.125, 20.0), or an earlier record would
    // show in a later round.
    const Case cases[] = {
        {1, 75.5f, 75.5f, "Record: 01:15.500"},
        // A slower win: the store kept the better time, and the screen shows it.
        {2, 31.0f, 22.125f, "Record: 00:22.125"},
        {3, 20.0f, 20.0f, "Record: 00:20.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Stored ahead of Win, which then stores c.time as well. In the second row that is 31.0
        // after 22.125, and the slower time must not replace the record.
        CustomPlayerPrefs::SetLevelBestTime(7, c.best);
        Win(7, c.stars, c.time, c.time);
        // The last star is due at 3.0 s, so by 4.0 s the reveal is over.
        RunUntil(4.0);
        EXPECT_EQ(TextOf(SCREEN + "Record"), c.record);
        EXPECT_EQ(StarsShown(), c.stars);
        // The dim slots show all three, earned or not.
        for (const char* slot : {"Star1Slot", "Star2Slot", "Star3Slot"})
            EXPECT_TRUE(Shown(SCREEN + slot)) << slot;
    }
}

TEST_F(WinSceneTest, TheFirstTapCompletesTheRevealAndLaterTapsOpenTheChatOnce) {
    Win(1, 3, 18.0f, 18.0f);
    RunUntil(0.5);
    // At 0.5 s the title is up but the times, due at 1.1 s, are not. This makes sure the tap lands
    // in the middle of the reveal.
    ASSERT_FALSE(Shown(SCREEN + "CurrentTime"));
    TapScreen();
    EXPECT_FALSE(Shown("ChatCanvas/ChatModal")) << "the first tap only completes the reveal";
    driver.RunFrames(3);
    EXPECT_TRUE(Shown(SCREEN + "Title"));
    EXPECT_TRUE(Shown(SCREEN + "Record"));
    EXPECT_EQ(StarsShown(), 3);
    // Left to itself the reveal needs 3.0 s for the third star. Finding everything shown before
    // 1.0 s proves that the tap completed it.
    const double completed = engine::Time::realtimeSinceStartup - opened;
    EXPECT_LT(completed, 1.0);

    TapScreen();
    EXPECT_TRUE(Shown("ChatCanvas/ChatModal"));
    // Later taps, on the screen and on the control itself, schedule nothing more.
    TapScreen();
    driver.Click("Canvas/WinModal/SkipButton");
    // Ten seconds leave time for both lines to appear, and for repeats to show up if a later tap
    // had started the chat again.
    RunUntil(completed + 10.0);
    EXPECT_EQ(Bubbles(), 2) << "each line once";
}

TEST_F(WinSceneTest, HeartsRiseAcrossTheWholeWidthUntilTheChatOpens) {
    Win(2, 2, 30.0f, 30.0f);
    // Six seconds are twice a heart's life, so the number in flight has settled. Waves at most 0.5
    // s apart make about six within 3 s, well above the three asked for.
    driver.WaitRealtime(6.0);
    const auto hearts = engine::FindObjectsOfType<FloatingHeart>();
    ASSERT_GE(hearts.size(), 3u) << "a wave every 0.1 to 0.5 s, each living 3 s";
    const float width = engine::Canvas::GetScreenSize().x;
    // Both start at the opposite edge, so the first heart replaces them and they close in on the
    // true extremes.
    float left = width, right = 0.0f;
    for (const FloatingHeart* heart : hearts) {
        const float x = heart->GetTransform().GetPosition().x;
        left = std::min(left, x);
        right = std::max(right, x);
        // A heart may start or drift up to 50 pixels beyond either edge.
        EXPECT_GE(x, -50.0f);
        EXPECT_LE(x, width + 50.0f);
    }
    EXPECT_LT(left, width / 2.0f) << "hearts on the left half";
    EXPECT_GT(right, width / 2.0f) << "hearts on the right half";

    TapScreen();  // completes the reveal
    TapScreen();  // opens the chat: no more hearts
    driver.RunFrames(1);
    // Counted one frame after the chat opened. With no new waves the number can only stay or fall
    // from here.
    const std::size_t open = engine::FindObjectsOfType<FloatingHeart>().size();
    driver.WaitRealtime(1.0);
    EXPECT_LE(engine::FindObjectsOfType<FloatingHeart>().size(), open);
    // Together with the second above this makes 4 s, longer than the 3 s a heart lives.
    driver.WaitRealtime(3.0);
    EXPECT_TRUE(engine::FindObjectsOfType<FloatingHeart>().empty())
        << "those on screen finish their 3 s";
}

}  // namespace
