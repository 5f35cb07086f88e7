/*
 * Drives the levels map as a player would and checks what it shows and where it leads. A test
 * first writes progress, stars or lives to the stored preferences, then opens the map, which reads
 * them as it loads, and then taps, clicks or waits through the driver. Results are read from the
 * houses, the camera, the texts and dialogs found by path, and the active scene. Preferences and
 * the remembered rank outlast a reopened map, so some tests open it twice to see what carries
 * over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/hud/Market.h"
#include "game/menus/Rank.h"
#include "game/state/PurloCatConstants.h"
#include "tests/game/menus/MenusFixture.h"

namespace menus_test {
namespace {

// The dialog with two buttons offers a choice, such as playing a level or visiting the market. The
// one below carries a plain notice with a single button.
const std::string POPUP = "Canvas/ModalsCanvas/TwoButtonsPopUp";
const std::string ONE_POPUP = "Canvas/ModalsCanvas/OneButtonPopUp";

using LevelsMenuTest = MenusFixture;

TEST_F(LevelsMenuTest, TheFinishedLevelsAndTheNextOneAreOpen) {
    struct Case {
        int finished;
        int current;  // the open house in front
    };
    // The current house is the one after the last finished, but never beyond 80: 7 finished gives
    // 8, while 79 and 80 both give 80.
    const Case cases[] = {{0, 1}, {1, 2}, {7, 8}, {79, 80}, {80, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE("finished " + std::to_string(c.finished));
        CustomPlayerPrefs::SetLevelFinished(c.finished);
        // The map is opened anew for each case, after the progress is stored, so that the houses
        // are set up from the new value.
        LevelsMenu* map = OpenMap();
        ASSERT_EQ(map->GetHouses().size(), 80u);
        for (int level = 1; level <= 80; ++level)
            EXPECT_EQ(IsOpen(*House(level)), level <= c.current) << "level " << level;
        LevelHouse& current = *House(c.current);
        EXPECT_EQ(current.GetTransform().GetLocalScale(), glm::vec3(1.5f));
        EXPECT_TRUE(current.animator->IsEnabled());
        // There is no house before the first, so the check for normal size is left out when level
        // 1 is current.
        if (c.current > 1) {
            EXPECT_EQ(House(c.current - 1)->GetTransform().GetLocalScale(), glm::vec3(1.0f));
        }
        ASSERT_TRUE(map->cat) << "a cat beside the current house";
        // The cat hangs under the current house in the scene tree, so its parent tells which house
        // it belongs to.
        EXPECT_EQ(&map->cat->GetTransform().GetParent()->GetGameObject(), &current.GetGameObject());
        const glm::vec3 at = current.GetTransform().GetPosition();
        const glm::vec3 camera = CameraBody().GetPosition();
        // The camera aims 10 units short of the house on x and level with it on z. Both are held
        // within the panning limits, so houses near the edge are not centred.
        EXPECT_FLOAT_EQ(camera.x,
                        std::clamp(at.x - 10.0f, PanLevelsMenu::MIN_X, PanLevelsMenu::MAX_X));
        EXPECT_FLOAT_EQ(camera.z, std::clamp(at.z, PanLevelsMenu::MIN_Z, PanLevelsMenu::MAX_Z));
        EXPECT_EQ(current.GetGameObject().GetName(), "Level (" + std::to_string(c.current) + ")");
        EXPECT_EQ(current.GetGameObject().GetTag(), "Level");
    }
}

TEST_F(LevelsMenuTest, HousesShowTheStarsWonCappedAtThree) {
    CustomPlayerPrefs::SetLevelFinished(3);
    // Level 3 stores more stars than a house can show, and level 4 has no entry at all, which must
    // count as none.
    CustomPlayerPrefs::SetLevelsStars({{1, 3}, {2, 1}, {3, 4}});
    OpenMap();
    EXPECT_EQ(StarsShown(*House(1)), 3);
    EXPECT_EQ(StarsShown(*House(2)), 1);
    EXPECT_EQ(StarsShown(*House(3)), 3) << "four stored stars show three";
    EXPECT_EQ(StarsShown(*House(4)), 0);
}

TEST_F(LevelsMenuTest, AnUnreadableStarsMapStillShowsEveryLevelsStars) {
    engine::PlayerPrefs::SetInt(CustomPlayerPrefs::levelFinishedKey, 2);
    // The text cannot be parsed as a map, so the stars have to come from the separate entries
    // below, whose keys are the map's key followed by the level number.
    engine::PlayerPrefs::SetString(CustomPlayerPrefs::LEVELS_STARS_KEY, "{not a map");
    engine::PlayerPrefs::SetInt(CustomPlayerPrefs::LEVELS_STARS_KEY + "1", 2);
    engine::PlayerPrefs::SetInt(CustomPlayerPrefs::LEVELS_STARS_KEY + "2", 3);
    // The values above were written past CustomPlayerPrefs, so its caches must be dropped or it
    // could still answer with older ones.
    CustomPlayerPrefs::ResetCachesForTests();
    OpenMap();
    EXPECT_EQ(StarsShown(*House(1)), 2);
    EXPECT_EQ(StarsShown(*House(2)), 3);
    EXPECT_TRUE(IsOpen(*House(3)));
}

TEST_F(LevelsMenuTest, RankTitlesFollowTheThresholds) {
    // A title starts exactly at its threshold: 9 stars are still the first rank and 10 the second.
    // The last title has no upper end, so a million stars keep it.
    const std::pair<int, const char*> cases[] = {{0, "Novice Shepherd"},
                                                 {9, "Novice Shepherd"},
                                                 {10, "Sheep Tender"},
                                                 {49, "Sheep Tender"},
                                                 {50, "Wool Gatherer"},
                                                 {500, "Flock Connoisseur"},
                                                 {599, "Flock Connoisseur"},
                                                 {2000, "Emperor of Ewes"},
                                                 {2199, "Emperor of Ewes"},
                                                 {2599, "Sovereign Fleece Master"},
                                                 {2600, "Supreme Wool Overlord"},
                                                 {1000000, "Supreme Wool Overlord"}};
    for (const auto& [total, title] : cases) EXPECT_EQ(LevelsMenu::GetRank(total), title) << total;
    EXPECT_EQ(LevelsMenu::ranking.size(), 30u);
}

TEST_F(LevelsMenuTest, ANewRankShowsAfterHalfASecondWithAStarShower) {
    // Twelve stars lie in the second rank, from 10 to 49, so opening the map has a change of rank
    // to show.
    CustomPlayerPrefs::AddTotalStars(12);
    OpenMap();
    const std::string title = "Canvas/Rank/RankButton/RankText";
    driver.Wait(0.4);
    EXPECT_EQ(driver.ReadText(title), "") << "the change waits half a second";
    // Looked up at each count: the map is opened again below.
    auto flyingStars = [this] {
        const engine::GameObject* rank = driver.FindObject("Canvas/Rank");
        int count = 0;
        for (int i = 0; i < rank->GetTransform().GetChildCount(); ++i) {
            const engine::GameObject& child = rank->GetTransform().GetChild(i)->GetGameObject();
            // The object is looked up by name among the children, and inactive ones are left out,
            // so a star that is only switched off does not count as flying.
            if (child.GetName() == "FlyingStar" && child.IsActiveSelf()) ++count;
        }
        return count;
    };
    EXPECT_GT(flyingStars(), 0) << "the shower has begun";
    // This brings the time to 0.6 s, just past the half second after which the new title appears.
    driver.Wait(0.2);
    EXPECT_EQ(driver.ReadText(title), "Sheep Tender");
    EXPECT_EQ(driver.ReadText("Canvas/Rank/TotalStarsText"), "12");
    driver.Wait(1.0);  // the shower stops 1.5 s after the start
    // At this point 1.6 s have passed. The number is used only in the failure message below, since
    // how many stars are still flying is not fixed.
    const int afterStop = flyingStars();
    driver.Wait(1.1);  // each star lives a second
    EXPECT_EQ(flyingStars(), 0) << "no star after the stop (" << afterStop << " at the stop)";
    // The shown rank is remembered outside the scene. That is why the second opening finds no
    // change and skips both the delay and the shower.
    EXPECT_EQ(StaticDTO::GetPrevRank(), "Sheep Tender");

    OpenMap();  // the same rank again: shown at once, no shower
    EXPECT_EQ(driver.ReadText(title), "Sheep Tender");
    driver.Wait(0.3);
    EXPECT_EQ(flyingStars(), 0);
}

TEST_F(LevelsMenuTest, TheRanksListHoldsEveryTitle) {
    OpenMap();
    driver.Click("Canvas/Rank/RankButton");
    driver.RunFrames(2);
    ASSERT_TRUE(IsShown("Canvas/ModalsCanvas/RanksModal"));
    const engine::GameObject* content =
        driver.FindObject("Canvas/ModalsCanvas/RanksModal/Window/Viewport/Content");
    ASSERT_EQ(content->GetTransform().GetChildCount(), 30);
    // The list runs from the lowest rank to the highest, so the child at index 29 is the thirtieth
    // and last.
    const Rank* last = content->GetTransform().GetChild(29)->GetGameObject().GetComponent<Rank>();
    EXPECT_EQ(last->nameText->GetText(), "Supreme Wool Overlord");
    EXPECT_EQ(last->starsText->GetText(), "2600");
}

TEST_F(LevelsMenuTest, AForcedQuitCostsOneLifeOnce) {
    struct Case {
        int lives;
        int after;
    };
    // The second case shows that lives do not drop below zero.
    for (const Case c : {Case{3, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.lives);
        CustomPlayerPrefs::SetLives(c.lives);
        // Opening the map takes the life and clears this mark together, so the second opening
        // finds nothing to charge.
        CustomPlayerPrefs::SetLevelForcedQuit(true);
        OpenMap();
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), c.after);
        EXPECT_FALSE(CustomPlayerPrefs::WasLevelForcedQuit());
        OpenMap();
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), c.after) << "not charged again";
    }
}

TEST_F(LevelsMenuTest, AMarkThatCannotBeReadCostsNothing) {
    CustomPlayerPrefs::SetLives(3);
    // A text is stored where the mark is expected, so it cannot be read as set and the three lives
    // must stay.
    engine::PlayerPrefs::SetString(CustomPlayerPrefs::levelForcedQuitKey, "yes");
    CustomPlayerPrefs::ResetCachesForTests();
    OpenMap();
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 3);
}

TEST_F(LevelsMenuTest, ATapOnAnOpenHouseOffersToPlayIt) {
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);  // as the start menu leaves it
    // With one level finished, house 2 is open and is the one to tap.
    CustomPlayerPrefs::SetLevelFinished(1);
    OpenMap();
    driver.Wait(1.0);
    const glm::vec2 house = ScreenPointOf(2);
    driver.TapScreen(house.x, house.y);
    driver.RunFrames(2);
    ASSERT_TRUE(IsShown(POPUP));
    EXPECT_EQ(driver.ReadText(POPUP + "/Window/Title"), "Level (2)");
    EXPECT_EQ(driver.ReadText(POPUP + "/Window/Message"), "The animals are waiting to be milked!");
    EXPECT_EQ(driver.ReadText(POPUP + "/Window/OkButton/Text"), "Play");
    driver.Click(POPUP + "/Window/CloseButton");
    // Closing is given half a second of real time before the dialog is checked.
    driver.WaitRealtime(0.5);
    EXPECT_FALSE(IsShown(POPUP)) << "its second button closes it";

    // The map has not been moved since the first tap, so the same screen point still hits the
    // house.
    driver.TapScreen(house.x, house.y);
    driver.RunFrames(2);
    driver.Click(POPUP + "/Window/OkButton");
    driver.RunFrames(2);
    // The scene carries the same name as the house and the dialog's title.
    EXPECT_EQ(driver.ActiveSceneName(), "Level (2)");
    EXPECT_EQ(StaticDTO::GetLevelType(), LevelTypeEnum::JOURNEY);
}

TEST_F(LevelsMenuTest, TapsThatDoNotCountOpenNothing) {
    CustomPlayerPrefs::SetLevelFinished(1);
    OpenMap();
    driver.Wait(1.0);
    // A locked house: its collider is off.
    const glm::vec2 locked = ScreenPointOf(3);
    driver.TapScreen(locked.x, locked.y);
    driver.RunFrames(2);
    EXPECT_FALSE(IsShown(POPUP)) << "a locked house";

    // Two fingers: the one lifted is not a tap.
    const glm::vec2 open = ScreenPointOf(2);
    // Both fingers go down before a frame runs and are lifted in separate frames. Neither the
    // first lift nor the last may count as a tap, even though the first finger is on the open
    // house.
    engine::Input::PressFinger(0, open);
    engine::Input::PressFinger(1, open + glm::vec2(300, 0));
    driver.RunFrames(1);
    engine::Input::ReleaseFinger(0);
    driver.RunFrames(1);
    engine::Input::ReleaseFinger(1);
    driver.RunFrames(2);
    EXPECT_FALSE(IsShown(POPUP)) << "two fingers";

    // A drag that ends on a house.
    driver.Drag(open.x, open.y - 200.0f, open.x, open.y, 0.3);
    driver.RunFrames(2);
    EXPECT_FALSE(IsShown(POPUP)) << "the end of a drag";

    // With a dialog open the map takes no tap.
    LevelsMenu* map = engine::FindObjectOfType<LevelsMenu>();
    map->OpenRanksModal();
    driver.RunFrames(2);
    // The drag may have moved the camera, so the point is worked out again. With the old one the
    // tap could miss the house, and the check would pass without testing the dialog.
    const glm::vec2 now = ScreenPointOf(2);
    driver.TapScreen(now.x, now.y);
    driver.RunFrames(2);
    EXPECT_FALSE(IsShown(POPUP)) << "a dialog is open";
}

TEST_F(LevelsMenuTest, WithoutLivesTheMapOffersTheMarket) {
    CustomPlayerPrefs::SetLives(0);
    LevelsMenu* map = OpenMap();
    // Play is called directly, so the result does not depend on hitting a house on the screen.
    map->Play("Level (1)");
    driver.RunFrames(2);
    ASSERT_TRUE(IsShown(POPUP));
    EXPECT_EQ(driver.ReadText(POPUP + "/Window/Title"), PurloCatConstants::OH_OH);
    driver.Click(POPUP + "/Window/OkButton");
    driver.WaitRealtime(0.6);
    // The market takes the place of the dialog, so exactly one of the two may be visible.
    EXPECT_TRUE(IsShown("Canvas/ModalsCanvas/Market"));
    EXPECT_FALSE(IsShown(POPUP));
    driver.Click("Canvas/ModalsCanvas/Market/Window/CloseButton");
    driver.WaitRealtime(0.6);
    EXPECT_FALSE(IsShown("Canvas/ModalsCanvas/Market"));

    // The same open map is used again, so the number of lives must be read at each call and not
    // once when the map opens.
    CustomPlayerPrefs::SetLives(1);
    map->Play("Level (1)");
    driver.RunFrames(2);
    EXPECT_EQ(driver.ReadText(POPUP + "/Window/Title"), "Level (1)") << "one life is enough";
}

TEST_F(LevelsMenuTest, ALevelNotYetBuiltSaysSo) {
    LevelsMenu* map = OpenMap();
    // The map has 80 houses, so 81 is the first level without one.
    map->Play("Level (81)");
    driver.RunFrames(2);
    ASSERT_TRUE(IsShown(ONE_POPUP));
    EXPECT_EQ(driver.ReadText(ONE_POPUP + "/Window/Title"), "Wonderful!");
    driver.Click(ONE_POPUP + "/Window/OkButton");
    driver.WaitRealtime(0.6);
    EXPECT_FALSE(IsShown(ONE_POPUP));
}

TEST_F(LevelsMenuTest, TheHintShowsUntilTheFirstTouch) {
    OpenMap();
    EXPECT_TRUE(IsShown("Canvas/Hand"));
    // The touch lands near a corner of the screen, so it need not hit a house to remove the hint.
    driver.TapScreen(10.0f, 10.0f);
    EXPECT_FALSE(IsShown("Canvas/Hand"));
    EXPECT_TRUE(CustomPlayerPrefs::IsLevelsMenuTutorialCompleted());
    // The stored flag, not the state of the old scene, has to keep the hint hidden after the map
    // is opened again.
    OpenMap();
    EXPECT_FALSE(IsShown("Canvas/Hand"));
}

TEST_F(LevelsMenuTest, TheCatPacesBesideTheCurrentHouse) {
    LevelsMenu* map = OpenMap();
    engine::Transform& cat = map->cat->GetTransform();
    const float start = cat.GetPosition().z;
    float low = start, high = start;
    int turns = 0;
    float motion = map->catMoveMotionZ;
    // Twelve seconds at 60 frames each, long enough for several passes back and forth.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        driver.RunFrames(1);
        low = std::min(low, cat.GetPosition().z);
        high = std::max(high, cat.GetPosition().z);
        // A changed motion value marks a turn, so turns are counted without comparing positions
        // from frame to frame.
        if (map->catMoveMotionZ != motion) {
            ++turns;
            motion = map->catMoveMotionZ;
        }
    }
    // The cat strays 0.8 units to either side of where it started. The tolerance of 0.05 leaves
    // room for the last step before it turns.
    EXPECT_NEAR(high - start, 0.8f, 0.05f);
    EXPECT_NEAR(start - low, 0.8f, 0.05f);
    EXPECT_GE(turns, 3);
}

TEST_F(LevelsMenuTest, BackLeadsToTheStartMenu) {
    OpenMap();
    driver.Click("Canvas/BackButton");
    driver.RunFrames(2);
    EXPECT_EQ(driver.ActiveSceneName(), "StartMenu");
}

}  // namespace
}  // namespace menus_test
