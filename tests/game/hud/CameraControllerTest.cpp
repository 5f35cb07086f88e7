/*
 * Drives the level camera with simulated touches and checks how it follows the cat, pans, zooms
 * and stays within the fence. Build lays out a farm, registers the manager and the cat as
 * singletons, adds the controller and runs one frame, so that set-up is over before a test reads a
 * position. From there a test either calls the controller directly or puts fingers into Input and
 * runs frames to have them noticed. Singletons, input state and the time scale outlive a test, so
 * they are put back around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/characters/MyCat.h"
#include "game/hud/CameraController.h"
#include "game/level/FenceLayout.h"
#include "game/level/LevelButtons.h"
#include "tests/game/level/LevelRunFixture.h"

namespace {

using engine::Input;
using level_run_test::BareLevelManager;

constexpr float FRAME = 1.0f / 60.0f;
const glm::vec2 SCREEN{1280.0f, 720.0f};

// A fenced farm seen by the level camera: the fence's polygon, a post named
// "Shear2" at each corner, the controller on the main camera and the
// player's cat standing at the middle.
class CameraControllerTest : public level_run_test::LevelRunFixture {
  protected:
    // The singletons are static and could still hold the previous test's objects, so both are
    // cleared before Build assigns new ones. The resolution is fixed because pan distances are
    // measured as a share of the viewport.
    void SetUp() override {
        LevelRunFixture::SetUp();
        Input::Reset();
        Input::Install();
        engine::Screen::SetResolution(static_cast<int>(SCREEN.x), static_cast<int>(SCREEN.y));
        CameraController::singleton = nullptr;
        MyCat::singleton = nullptr;
    }
    // A test may end with time stopped, as the one about paused following does; without the reset
    // here the next test would start at a time scale of 0.
    void TearDown() override {
        Input::Reset();
        engine::Time::timeScale = 1.0f;
        LevelRunFixture::TearDown();
    }

    // The order matters: SetFencesPoints needs the fence, so polygon and posts come first, and
    // manager, cat and button are in place before the frame at the end runs the controller's
    // Start. Each call fills the fixture's pointers again, so a test that builds repeatedly works
    // on the newest objects.
    void Build(const std::vector<glm::vec3>& fencePoints, const glm::vec3& cameraAt,
               float fieldOfView, const glm::vec3& catAt) {
        engine::GameObject* fence = engine::CreateGameObject("Fence");
        fence->AddComponent<FenceLayout>()->points = fencePoints;
        for (const glm::vec3& point : fencePoints)
            engine::CreateGameObject("Shear2", &fence->GetTransform())
                ->GetTransform()
                .SetPosition(point);
        manager = engine::CreateGameObject("LevelManager")->AddComponent<BareLevelManager>();
        manager->initialCatPositionFence = fence;
        manager->SetFencesPoints();
        LevelManager::singleton = manager;

        engine::GameObject* catObject = engine::CreateGameObject("MyCat");
        catObject->GetTransform().SetPosition(catAt);
        cat = catObject->AddComponent<MyCat>();
        MyCat::singleton = cat;

        cameraObject = engine::CreateGameObject("Main Camera");
        cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject->GetTransform().SetPosition(cameraAt);
        cameraObject->GetTransform().SetEulerAngles({35.0f, 0.0f, 0.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetFieldOfView(fieldOfView);
        controller = cameraObject->AddComponent<CameraController>();

        recenterButton = engine::CreateGameObject("RecenterButton");
        recenterButton->SetActive(false);
        manager->recenterButton = recenterButton;
        manager->panZoom = controller;
        RunFrames(1);  // every Start: the controller's set-up hands the camera its level
    }
    // A 40 x 40 farm around the origin; zoomed in, so the posts lie outside
    // the view on both sides and every direction can be panned.
    void BuildBigFarm() {
        Build({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}}, {0, 8, -12}, 25.0f,
              {0, 0, 0});
    }

    glm::vec3 Position() const { return cameraObject->GetTransform().GetPosition(); }

    // One finger down at `from`, `steps` moves of `step` pixels, then lifted.
    static void Drag(const glm::vec2& from, const glm::vec2& step, int steps) {
        // Each change of the finger gets a frame of its own, otherwise the controller would see
        // one jump instead of a series of moves. The last frame is the one in which the lifted
        // finger still shows, so the drift of a pan is still to come when this returns.
        Input::PressFinger(0, from);
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::MoveFinger(0, from + step * static_cast<float>(i));
            RunFrames(1);
        }
        Input::ReleaseFinger(0);
        RunFrames(1);
    }
    // Both fingers move evenly about the screen's centre, so their midpoint stays put while the
    // distance changes. From 200 to 300 pixels in 5 steps the distance grows by 20 a frame, 10 for
    // each finger.
    static void Pinch(float fromDistance, float toDistance, int steps) {
        const glm::vec2 centre = SCREEN * 0.5f;
        auto at = [&](float d) { return glm::vec2(0.5f * d, 0.0f); };
        Input::PressFinger(0, centre - at(fromDistance));
        Input::PressFinger(1, centre + at(fromDistance));
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float d = fromDistance + (toDistance - fromDistance) * i / steps;
            Input::MoveFinger(0, centre - at(d));
            Input::MoveFinger(1, centre + at(d));
            RunFrames(1);
        }
        Input::ReleaseFinger(0);
        Input::ReleaseFinger(1);
        RunFrames(1);
    }

    BareLevelManager* manager = nullptr;
    MyCat* cat = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    engine::GameObject* recenterButton = nullptr;
};

// --- following ---------------------------------------------------------------------------------

TEST_F(CameraControllerTest, AFollowStepClosesAShareOfTheGapOnEachAxisAndKeepsTheHeight) {
    BuildBigFarm();
    cat->GetTransform().SetPosition({4.0f, 0.0f, 5.0f});
    const glm::vec3 before = Position();
    const glm::vec3 gap =
        cat->GetTransform().GetPosition() + CameraController::catCamDistance - before;
    // Called directly, with no frame in between, so exactly one follow step is measured. A true
    // result means a step was due; it does not promise that the camera moved, as the second half
    // shows.
    ASSERT_TRUE(controller->FollowCat());
    const glm::vec3 moved = Position() - before;
    EXPECT_NEAR(moved.x, gap.x * CameraController::FollowCatSpeedX, 1e-4f);
    EXPECT_NEAR(moved.z, gap.z * CameraController::FollowCatSpeedZ, 1e-4f);
    EXPECT_FLOAT_EQ(moved.y, 0.0f);

    // Close enough on the ground: the height gap alone never moves it.
    cameraObject->GetTransform().SetPosition(
        {4.0f, 30.0f, 5.0f + CameraController::catCamDistance.z});
    EXPECT_TRUE(controller->FollowCat()) << "the height gap counts toward the 0.1 test";
    EXPECT_FLOAT_EQ(Position().y, 30.0f);
}

TEST_F(CameraControllerTest, TheCatsPhysicsStepsBringTheCameraBehindTheWalkingCat) {
    BuildBigFarm();
    cat->GetTransform().SetPosition({3.0f, 0.0f, 6.0f});
    cat->moving = true;
    RunSeconds(6.0);
    const glm::vec3 wanted = cat->GetTransform().GetPosition() + CameraController::catCamDistance;
    EXPECT_NEAR(Position().x, wanted.x, 0.3f);
    EXPECT_NEAR(Position().z, wanted.z, 0.2f);
}

TEST_F(CameraControllerTest, NothingFollowsWhilePausedPanningZoomingOrAfterAPan) {
    BuildBigFarm();
    cat->GetTransform().SetPosition({3.0f, 0.0f, 6.0f});
    struct Case {
        const char* name;
        bool CameraController::*flag;
    };
    for (const Case& c :
         {Case{"panning", &CameraController::panning}, Case{"zooming", &CameraController::zooming},
          Case{"pauseFollowCat", &CameraController::pauseFollowCat}}) {
        // Each flag is raised alone and lowered again, so a refusal comes from that flag, and the
        // time-scale check below starts with all three down.
        controller->*c.flag = true;
        EXPECT_FALSE(controller->FollowCat()) << c.name;
        controller->*c.flag = false;
    }
    engine::Time::timeScale = 0.0f;
    EXPECT_FALSE(controller->FollowCat()) << "time scale 0";
}

// --- panning -------------------------------------------------------------------------------------

TEST_F(CameraControllerTest, ShortTravelIsNoPanAndLeavesFollowingOn) {
    BuildBigFarm();
    const glm::vec3 before = Position();
    // 0.02 of a 1280-pixel viewport is 25.6 pixels.
    Drag(SCREEN * 0.5f, {4.0f, 0.0f}, 5);
    // Five moves of 4 pixels add up to 20, under the 25.6 needed, so the position must be exactly
    // the old one rather than merely close.
    EXPECT_EQ(Position(), before);
    EXPECT_FALSE(controller->pauseFollowCat);
    EXPECT_FALSE(controller->IsPanningOrZooming());
}

TEST_F(CameraControllerTest, APanMovesAgainstTheFingerAndDriftsFourFramesAfterRelease) {
    BuildBigFarm();
    const glm::vec3 start = Position();
    // 30 pixels a frame to the right: the camera moves to the left (-x).
    Input::PressFinger(0, SCREEN * 0.5f);
    RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
        Input::MoveFinger(0, SCREEN * 0.5f + glm::vec2(30.0f * i, 0.0f));
        RunFrames(1);
    }
    EXPECT_LT(Position().x, start.x);
    EXPECT_TRUE(controller->panning);
    Input::ReleaseFinger(0);
    RunFrames(1);  // the lifting finger still shows: still panning
    EXPECT_TRUE(controller->IsPanningOrZooming());

    // The drift: 10, 7, 4 and 1 times the last step's viewport offset.
    const float step = 30.0f / SCREEN.x;
    std::vector<float> drift;
    // Six frames are sampled though the drift lasts four, so the two zeros at the end prove that
    // it stops. Old x minus new x is positive because the camera travels to the left.
    for (int i = 0; i < 6; ++i) {
        const float x = Position().x;
        RunFrames(1);
        drift.push_back(x - Position().x);
    }
    // With 30 pixels of 1280 a step is 0.0234, so the camera drifts about 0.234, 0.164, 0.094 and
    // 0.023, some 0.52 in total.
    const float expected[] = {10, 7, 4, 1, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(drift[i], expected[i] * step, 1e-4f) << "frame " << i;
    EXPECT_FALSE(controller->IsPanningOrZooming());
}

TEST_F(CameraControllerTest, FollowingComesBackThreeSecondsAfterThePanFingerLastMoved) {
    BuildBigFarm();
    cat->GetTransform().SetPosition({3.0f, 0.0f, 6.0f});
    Drag(SCREEN * 0.5f, {30.0f, 0.0f}, 3);
    EXPECT_TRUE(controller->pauseFollowCat);
    RunSeconds(0.15);
    EXPECT_TRUE(recenterButton->IsActiveSelf()) << "the recenter button shows 0.1 s later";

    // A still finger for two seconds, then one more move: the 3 s count anew.
    Input::PressFinger(0, SCREEN * 0.5f);
    RunSeconds(2.0);
    Input::MoveFinger(0, SCREEN * 0.5f + glm::vec2(40.0f, 0.0f));
    RunFrames(1);
    Input::ReleaseFinger(0);
    RunFrames(2);
    // With the frames around the release this ends a little under 3 s after the move, while more
    // than 4.8 s have gone since the first drag. A wait counted from that drag would have ended by
    // now.
    RunSeconds(2.8);
    EXPECT_TRUE(controller->pauseFollowCat) << "3 s after the last move, not the first";
    const glm::vec3 paused = Position();
    RunSeconds(0.3);
    EXPECT_FALSE(controller->pauseFollowCat);
    EXPECT_NE(Position(), paused) << "the centring glide runs";
    RunSeconds(0.2);
    EXPECT_FALSE(recenterButton->IsActiveSelf());
}

TEST_F(CameraControllerTest, TheRecenterButtonEndsThePauseAtOnce) {
    BuildBigFarm();
    cat->GetTransform().SetPosition({-3.0f, 0.0f, 4.0f});
    Drag(SCREEN * 0.5f, {0.0f, 30.0f}, 3);
    // Half a second lets the drift run out and the button appear, but is well within the 3 s wait,
    // so the end of the pause below must come from the button.
    RunSeconds(0.5);
    ASSERT_TRUE(controller->pauseFollowCat);
    auto* buttons = engine::CreateGameObject("LevelButtons")->AddComponent<LevelButtons>();
    buttons->RecenterCamera();
    EXPECT_FALSE(controller->pauseFollowCat);
    RunSeconds(4.0);
    const glm::vec3 wanted = cat->GetTransform().GetPosition() + CameraController::catCamDistance;
    EXPECT_NEAR(Position().z, wanted.z, 0.2f);
    EXPECT_FALSE(recenterButton->IsActiveSelf());
}

TEST_F(CameraControllerTest, ATimeScaleOfZeroStopsPanInertiaAndTheWaits) {
    BuildBigFarm();
    Drag(SCREEN * 0.5f, {30.0f, 0.0f}, 3);
    // Stopped right after the release, with the drift of the first pan still outstanding. The
    // second drag then tries to pan under stopped time, and the exact comparison below fails if
    // either moves the camera.
    engine::Time::timeScale = 0.0f;
    const glm::vec3 frozen = Position();
    Drag(SCREEN * 0.5f, {30.0f, 0.0f}, 3);
    RunSeconds(5.0);
    EXPECT_EQ(Position(), frozen);
    EXPECT_TRUE(controller->pauseFollowCat) << "the 3 s wait runs on scaled time";
    engine::Time::timeScale = 1.0f;
    RunSeconds(3.2);
    EXPECT_FALSE(controller->pauseFollowCat);
}

// --- zooming -------------------------------------------------------------------------------------

TEST_F(CameraControllerTest, APinchChangesTheFieldOfViewWithinItsBounds) {
    BuildBigFarm();
    struct Case {
        // The distances are pixels between the two fingers, the field of view is in degrees, and
        // 10 pixels are worth 1 degree. The third case would reach 30 - 50 = -20 and stops at 25;
        // the fourth would reach 60 + 50 = 110 and stops at 65.
        float startFov, from, to;
        float expected;
    };
    const Case cases[] = {
        {50.0f, 200.0f, 300.0f, 40.0f},  // spread 100 px: 10 degrees in
        {40.0f, 300.0f, 200.0f, 50.0f},  // close 100 px: 10 degrees out
        {30.0f, 100.0f, 600.0f, 25.0f},  // no closer than 25
        {60.0f, 600.0f, 100.0f, 65.0f},  // no wider than 65
        {45.0f, 300.0f, 300.0f, 45.0f},  // no change of distance: nothing
    };
    for (const Case& c : cases) {
        camera->SetFieldOfView(c.startFov);
        Pinch(c.from, c.to, 5);
        RunFrames(1);
        EXPECT_NEAR(camera->GetFieldOfView(), c.expected, 1e-3f)
            << c.startFov << ": " << c.from << " -> " << c.to;
    }
    EXPECT_FALSE(controller->pauseFollowCat) << "a zoom does not pause following";
}

TEST_F(CameraControllerTest, ThreeFingersDoNothing) {
    BuildBigFarm();
    const glm::vec3 before = Position();
    for (int f = 0; f < 3; ++f) Input::PressFinger(f, glm::vec2(300.0f + 200.0f * f, 300.0f));
    RunFrames(1);
    for (int f = 0; f < 3; ++f) Input::MoveFinger(f, glm::vec2(500.0f + 300.0f * f, 500.0f));
    RunFrames(2);
    EXPECT_EQ(Position(), before);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 25.0f);
}

TEST_F(CameraControllerTest, TheDownMarginRunsFromNineZoomedInToSixZoomedOut) {
    BuildBigFarm();
    for (const auto& [fov, margin] :
         std::vector<std::pair<float, float>>{{25.0f, 9.0f}, {45.0f, 7.5f}, {65.0f, 6.0f}}) {
        // The three points lie on a line that falls by 3 over 40 degrees, or 0.075 a degree: at 45
        // degrees that gives 9 - 20 * 0.075 = 7.5.
        camera->SetFieldOfView(fov);
        EXPECT_FLOAT_EQ(controller->GetExtrapolatedDownLimit(), margin) << fov;
    }
}

// --- the fence -----------------------------------------------------------------------------------

struct FenceCase {
    const char* name;
    std::vector<glm::vec3> points;
};

TEST_F(CameraControllerTest, PansInEveryDirectionNeverTakeTheViewOutOfTheFence) {
    const FenceCase fences[] = {
        {"square", {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}}},
        {"wide", {{-40, 0, -8}, {-40, 0, 12}, {40, 0, 12}, {40, 0, -8}}},
        {"deep", {{-8, 0, -30}, {-8, 0, 30}, {8, 0, 30}, {8, 0, -30}}},
        {"triangle", {{-25, 0, -15}, {0, 0, 25}, {25, 0, -15}}},
        {"small", {{-4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {4, 0, -4}}},
    };
    const glm::vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
    for (const FenceCase& fence : fences) {
        for (const glm::vec2& direction : directions) {
            SCOPED_TRACE(std::string(fence.name) + " direction " + std::to_string(direction.x) +
                         "," + std::to_string(direction.y));
            // Each of the 30 pairs of fence and direction starts from a reset engine. The
            // singletons still refer to the earlier build's objects, so they are cleared before
            // Build makes new ones.
            engine::Engine::Reset();
            Input::Reset();
            Input::Install();
            LevelManager::singleton = nullptr;
            CameraController::singleton = nullptr;
            Build(fence.points, {0, 8, -12}, 25.0f, {0, 0, 0});
            const std::vector<float> limits = manager->GetFencesLimits();
            // Many long pans the same way, each with its drift.
            for (int i = 0; i < 25; ++i) {
                // Ten moves of 40 pixels cover 400, from 200 before the centre to 200 past it, so
                // a vertical drag runs between y 160 and 560 and stays on the 720-pixel screen.
                Drag(SCREEN * 0.5f - direction * 200.0f, direction * 40.0f, 10);
                RunFrames(6);
            }
            const glm::vec3 at = Position();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.z));
            EXPECT_GE(at.x, limits[0]);
            EXPECT_LE(at.x, limits[1]);
            // Along z the camera may go past its margin by the length of one 40-pixel move, taken
            // as a share of the height; along x the limits hold without slack.
            const float step = CameraController::PanSpeed * 40.0f / SCREEN.y;
            EXPECT_GE(at.z + controller->GetExtrapolatedDownLimit(), limits[2] - step);
            EXPECT_LE(at.z + CameraController::ZoomUpMargin, limits[3] + step);
            EXPECT_FLOAT_EQ(at.y, 8.0f);
        }
    }
}

TEST_F(CameraControllerTest, ASideWithNoPostOutsideTheViewRefusesThatWay) {
    // Zoomed out over a small farm: every post is in view.
    Build({{-4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {4, 0, -4}}, {0, 8, -12}, 65.0f, {0, 0, 0});
    for (const float dx : {-0.3f, 0.3f}) {
        glm::vec3 offset(dx, 0.0f, 0.0f);
        controller->ClampBasedOnFencesMargins(offset);
        EXPECT_FLOAT_EQ(offset.x, 0.0f) << dx;
    }
}

TEST_F(CameraControllerTest, DepthMovesStopAtTheFarMarginAndTheDownMargin) {
    BuildBigFarm();
    struct Case {
        // The camera may go forward up to z = 20 - 13 = 7 and backward down to z = -20 - 9 = -29;
        // the cases stand on either side of these two values. A camera already behind the fence
        // may still move back toward the farm, or it would be stuck there.
        float cameraZ, offsetZ, expectedZ;
    };
    // Fence z from -20 to 20; the far margin is 13, the down margin 9 at 25 degrees.
    const Case cases[] = {
        {8.0f, 0.5f, 0.0f},                            // 8 + 13 beyond 20: forward refused
        {6.0f, 0.5f, 0.5f},                            // 6 + 13 within: allowed
        {-29.5f, -0.5f, 0.0f},                         // -29.5 + 9 below -20: backward refused
        {-28.0f, -0.5f, -0.5f}, {-29.5f, 0.5f, 0.5f},  // forward from behind the fence is fine
    };
    for (const Case& c : cases) {
        cameraObject->GetTransform().SetPosition({0.0f, 8.0f, c.cameraZ});
        glm::vec3 offset(0.0f, 0.0f, c.offsetZ);
        controller->ClampBasedOnFencesMargins(offset);
        EXPECT_FLOAT_EQ(offset.z, c.expectedZ) << "camera z " << c.cameraZ;
    }
}

TEST_F(CameraControllerTest, AFenceBehindTheCameraOrUnusablePlanesLeaveTheCameraWhereItIs) {
    // The whole fence lies behind the camera's depth.
    Build({{-4, 0, -40}, {-4, 0, -32}, {4, 0, -32}, {4, 0, -40}}, {0, 8, -12}, 40.0f, {0, 0, 0});
    const glm::vec3 before = Position();
    // Spreading by 200 pixels asks for 20 degrees, from 40 down to the floor of 25, so the zoom
    // really runs. The sideways position has to hold closely, while depth may shift as long as it
    // stays finite and within 100.
    Pinch(200.0f, 400.0f, 4);
    EXPECT_NEAR(Position().x, before.x, 1e-4f) << "no leap sideways";
    EXPECT_TRUE(std::isfinite(Position().z));
    EXPECT_LT(std::abs(Position().z), 100.0f);

    // A camera whose view volume has no usable planes.
    camera->SetNearClipPlane(1.0f);
    // Near and far at the same distance leave a view volume without depth. The position is read
    // after this change, and then neither a pinch nor a drag of 200 pixels across may move the
    // camera.
    camera->SetFarClipPlane(1.0f);
    const glm::vec3 held = Position();
    Pinch(200.0f, 400.0f, 4);
    Drag(SCREEN * 0.5f, {40.0f, 40.0f}, 5);
    RunFrames(6);
    EXPECT_EQ(Position(), held);
}

}  // namespace
