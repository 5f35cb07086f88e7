/*
 * Drags fingers over the levels map and checks where the camera goes. The fixture opens the map
 * with its tutorial already completed; the tests then feed finger positions into Input, run frames
 * so that the panning code sees them, and read the camera's position. A drag turns the share of
 * the screen the finger crossed into world units, 25 for a full screen, and a lifted finger leaves
 * a glide that dies out. Frame counts matter here, since the glide slows by a fixed amount per
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "tests/game/menus/MenusFixture.h"

namespace menus_test {
namespace {

class PanLevelsMenuTest : public MenusFixture {
  protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // Written after the base SetUp has put in the fresh store and before the map loads.
        CustomPlayerPrefs::CompleteLevelsMenuTutorial();
        map = OpenMap();
        pan = PanLevelsMenu::singleton.Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `pan`
        // unchecked.
        ASSERT_NE(pan, nullptr);
    }
    glm::vec3 Camera() const { return CameraBody().GetPosition(); }
    void PlaceCamera(float x, float z) { CameraBody().SetPosition({x, Camera().y, z}); }
    // One finger pressed at `from`, moved by `step` each frame `frames` times,
    // then lifted where it is.
    void Drag(glm::vec2 from, glm::vec2 step, int frames, bool lift = true) {
        // The press gets a frame of its own, so the first move is measured from `from`. With the
        // lift, a drag takes `frames` + 2 frames.
        engine::Input::PressFinger(0, from);
        driver.RunFrames(1);
        for (int i = 0; i < frames; ++i) {
            from += step;
            engine::Input::MoveFinger(0, from);
            driver.RunFrames(1);
        }
        if (!lift) return;
        engine::Input::ReleaseFinger(0);
        driver.RunFrames(1);
    }

    LevelsMenu* map = nullptr;
    PanLevelsMenu* pan = nullptr;
};

TEST_F(PanLevelsMenuTest, ADragMovesTheCameraAndItGlidesNineFramesAfter) {
    PlaceCamera(100.0f, 25.0f);
    const float height = Camera().y;
    // Down the screen by 20 pixels a frame: along the road, +x.
    Drag({640.0f, 500.0f}, {0.0f, -20.0f}, 10);
    // The finger's share of the screen height times 25 units.
    const float perFrame = 20.0f / static_cast<float>(engine::Screen::height) * 25.0f;
    // Ten moves and no more: the frame of the lift itself adds nothing, and the glide starts in
    // the frame after it.
    EXPECT_NEAR(Camera().x - 100.0f, 10 * perFrame, 1e-3f);
    EXPECT_FLOAT_EQ(Camera().z, 25.0f);
    EXPECT_FLOAT_EQ(Camera().y, height) << "the height never changes";

    std::vector<float> steps;
    float last = Camera().x;
    for (int i = 0; i < 15; ++i) {
        driver.RunFrames(1);
        steps.push_back(Camera().x - last);
        last = Camera().x;
    }
    // The glide starts at the full speed of the drag and loses 3 of 25 parts a frame. The nine
    // moving frames add up to 117 parts, or 4.68 drag frames.
    const float speeds[] = {25, 22, 19, 16, 13, 10, 7, 4, 1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 15; ++i)
        EXPECT_NEAR(steps[i], perFrame * speeds[i] / 25.0f, 1e-3f) << "glide frame " << i;
    EXPECT_FALSE(pan->IsPanning());
}

TEST_F(PanLevelsMenuTest, TheCameraStaysInItsRectangle) {
    struct Case {
        const char* name;
        glm::vec2 start;  // camera x, z
        glm::vec2 step;   // the finger, pixels a frame
        char axis;
        float limit;
    };
    const Case cases[] = {
        {"far along", {369.0f, 25.0f}, {0.0f, -100.0f}, 'x', PanLevelsMenu::MAX_X},
        {"back to the start", {-2.0f, 25.0f}, {0.0f, 100.0f}, 'x', PanLevelsMenu::MIN_X},
        {"to one side", {100.0f, 29.0f}, {100.0f, 0.0f}, 'z', PanLevelsMenu::MAX_Z},
        {"to the other", {100.0f, 21.0f}, {-100.0f, 0.0f}, 'z', PanLevelsMenu::MIN_Z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceCamera(c.start.x, c.start.y);
        Drag({640.0f, 360.0f}, c.step, 4);
        // Nine frames end a glide, so 12 leave the camera at rest.
        driver.RunFrames(12);  // the glide
        const float at = c.axis == 'x' ? Camera().x : Camera().z;
        EXPECT_FLOAT_EQ(at, c.limit) << "the next outward move puts it back on the limit";
    }
}

TEST_F(PanLevelsMenuTest, SlowMovesAddUpBeforeTheyPan) {
    PlaceCamera(100.0f, 25.0f);
    engine::Input::PressFinger(0, {640.0f, 360.0f});
    driver.RunFrames(1);
    // 3 pixels a frame across a 1280-pixel screen: 0.0023 a frame.
    for (int i = 1; i <= 2; ++i) {
        // Positions are absolute: 643, then 646. Even 6 pixels, 0.0047 of the width, stay below
        // the threshold.
        engine::Input::MoveFinger(0, {640.0f + 3.0f * i, 360.0f});
        driver.RunFrames(1);
        EXPECT_FLOAT_EQ(Camera().z, 25.0f) << "frame " << i;
        EXPECT_FALSE(pan->IsPanning());
    }
    engine::Input::MoveFinger(0, {649.0f, 360.0f});
    driver.RunFrames(1);
    EXPECT_TRUE(pan->IsPanning()) << "9 pixels in all pass the threshold";
    // The pan covers the whole 9 pixels, about 0.18 units, and not just the last 3, so the slow
    // start is not lost.
    EXPECT_NEAR(Camera().z, 25.0f + 9.0f / 1280.0f * 25.0f, 1e-3f);
    engine::Input::ReleaseFinger(0);
    driver.RunFrames(1);
}

TEST_F(PanLevelsMenuTest, ATinyMoveIsStillATapOnAHouse) {
    driver.Wait(1.0);
    const glm::vec2 house = ScreenPointOf(1);
    engine::Input::PressFinger(0, house);
    driver.RunFrames(1);
    // 2 of 1280 pixels are 0.0016 of the width, too little to become a pan, so the lift still
    // counts as a tap.
    engine::Input::MoveFinger(0, house + glm::vec2(2.0f, 1.0f));
    driver.RunFrames(1);
    engine::Input::ReleaseFinger(0);
    driver.RunFrames(2);
    EXPECT_TRUE(IsShown("Canvas/ModalsCanvas/TwoButtonsPopUp"));
}

TEST_F(PanLevelsMenuTest, ASecondFingerFreezesTheMap) {
    PlaceCamera(100.0f, 25.0f);
    engine::Input::PressFinger(0, {640.0f, 500.0f});
    driver.RunFrames(1);
    engine::Input::PressFinger(1, {300.0f, 500.0f});
    driver.RunFrames(1);
    engine::Input::MoveFinger(0, {640.0f, 400.0f});
    engine::Input::MoveFinger(1, {300.0f, 400.0f});
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(Camera().x, 100.0f) << "two fingers move nothing";
    // The first finger lifts; the second one did not begin the drag.
    engine::Input::ReleaseFinger(0);
    driver.RunFrames(1);
    engine::Input::MoveFinger(1, {300.0f, 300.0f});
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(Camera().x, 100.0f);
    engine::Input::ReleaseFinger(1);
    driver.RunFrames(1);
}

TEST_F(PanLevelsMenuTest, AnOpenDialogHoldsTheGlideUntilItCloses) {
    PlaceCamera(100.0f, 25.0f);
    Drag({640.0f, 500.0f}, {0.0f, -20.0f}, 5);
    // Seven of the nine glide frames are left, enough to show later that the glide was held and
    // not dropped.
    driver.RunFrames(2);  // two glide frames
    const float gliding = Camera().x;
    map->OpenRanksModal();
    driver.RunFrames(10);
    EXPECT_FLOAT_EQ(Camera().x, gliding) << "nothing moves under a dialog";
    Drag({640.0f, 500.0f}, {0.0f, -20.0f}, 5);
    EXPECT_FLOAT_EQ(Camera().x, gliding) << "not even a drag";
    map->ranksModal->Close();
    driver.WaitRealtime(1.0);
    EXPECT_GT(Camera().x, gliding) << "the glide goes on";
}

}  // namespace
}  // namespace menus_test
