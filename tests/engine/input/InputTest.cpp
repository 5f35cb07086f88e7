/*
 * Feeds finger, mouse and scroll input to the engine and checks what game code sees of it frame by
 * frame. Events wait until a frame runs, so an expectation depends on how many frames came before
 * it. A component records the touches its Update sees, and tests read that history or ask Input
 * directly. Input's state is static and outlives a test, so the fixture resets it before and
 * after, and installs the frame hook once the engine is set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// What an Update saw of the touches, frame by frame.
class TouchRecorder : public engine::Component {
    ENGINE_COMPONENT(TouchRecorder)
  public:
    // One entry per Update, empty when no finger is down, so the index counts frames since the
    // clear in SetUp.
    std::vector<std::vector<engine::Touch>> frames;
    void Update() override { frames.push_back(Input::GetTouches()); }
};

class InputTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        Input::Install();
        recorder = engine::CreateGameObject("Recorder")->AddComponent<TouchRecorder>();
        Frame();  // the recorder starts; its first Update is the next frame
        recorder->frames.clear();
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
    static void Frame() { engine::Engine::Frame(1.0f / 60.0f); }

    // The phases of one finger per recorded frame ("-" when absent).
    std::string Phases(int fingerId) const {
        std::string out;
        for (const auto& touches : recorder->frames) {
            char c = '-';
            // The phase's value picks the letter, so the string relies on the order Began, Moved,
            // Stationary, Ended, Canceled; value 3 gives E. Reordering the enum would break the
            // expected strings.
            for (const auto& t : touches)
                if (t.fingerId == fingerId) c = "BMSEC"[static_cast<int>(t.phase)];
            out += c;
        }
        return out;
    }

    TouchRecorder* recorder = nullptr;
};

TEST_F(InputTest, TapBeginsOnOneFrameAndEndsOnTheNext) {
    Input::Tap({100, 200});
    EXPECT_EQ(Input::GetTouchCount(), 0) << "nothing shows before the next frame";
    for (int i = 0; i < 3; ++i) Frame();
    // The press and the release are two changes of one finger and take a frame each; the third
    // frame finds it gone.
    EXPECT_EQ(Phases(0), "BE-");
    ASSERT_EQ(recorder->frames[0].size(), 1u);
    EXPECT_EQ(recorder->frames[0][0].position, glm::vec2(100, 200));
    EXPECT_EQ(recorder->frames[1][0].deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(InputTest, DragMovesHoldsStillAndEndsWithItsDelta) {
    Input::PressFinger(0, {10, 10});
    Frame();  // Began
    Input::MoveFinger(0, {15, 10});
    Input::MoveFinger(0, {20, 12});  // two moves in one frame add up
    Frame();                         // Moved
    Frame();                         // Stationary: held, no movement
    Input::MoveFinger(0, {20, 12});  // a move to the same spot is no move
    Frame();                         // Stationary
    // The release brings its own position, so the last step of 25 - 20 = 5 shows in the Ended
    // touch without a Moved frame before it.
    Input::ReleaseFinger(0, glm::vec2(25, 12));
    Frame();  // Ended
    Frame();  // gone
    EXPECT_EQ(Phases(0), "BMSSE-");
    EXPECT_EQ(recorder->frames[1][0].deltaPosition, glm::vec2(10, 2));
    EXPECT_EQ(recorder->frames[1][0].position, glm::vec2(20, 12));
    EXPECT_EQ(recorder->frames[2][0].deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(recorder->frames[4][0].deltaPosition, glm::vec2(5, 0));
}

TEST_F(InputTest, EventsFedBetweenTwoFramesKeepTheirOrderOneChangePerFrame) {
    // A whole drag reported in one go (a slow frame): each step still shows.
    Input::PressFinger(0, {0, 0});
    Input::MoveFinger(0, {30, 0});
    Input::ReleaseFinger(0, glm::vec2(30, 0));
    Input::Tap({400, 400}, 0);  // the same finger again, right after
    for (int i = 0; i < 5; ++i) Frame();
    // The move and the release share the second frame, as a move does not hold back the release
    // after it. The new press may not join them, so it waits for the third frame, and its release
    // for the fourth.
    EXPECT_EQ(Phases(0), "BEBE-");
    EXPECT_EQ(recorder->frames[1][0].deltaPosition, glm::vec2(30, 0)) << "move then release";
    EXPECT_EQ(recorder->frames[2][0].position, glm::vec2(400, 400));
}

TEST_F(InputTest, TouchCountFollowsEveryFingerAndCancelEndsWithoutATap) {
    Input::PressFinger(0, {10, 10});
    Frame();
    Input::PressFinger(1, {500, 10});
    Frame();
    EXPECT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::PressFinger(2, {900, 10});
    Input::CancelFinger(0);
    Frame();
    EXPECT_EQ(Input::GetTouchCount(), 3) << "the cancelled finger shows for its last frame";
    Frame();
    EXPECT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Phases(0), "BSC-");
    EXPECT_EQ(Phases(2), "--BS");

    // Out of range is an error, not a crash.
    const engine::Touch none = Input::GetTouch(7);
    // Two touches exist, so index 7 gives a placeholder, which its finger id of -1 tells apart
    // from a real touch.
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);

    // Events for a finger that is not down are dropped.
    Input::MoveFinger(5, {1, 1});
    Input::ReleaseFinger(5);
    Frame();
    EXPECT_EQ(Input::GetTouchCount(), 2);
}

TEST_F(InputTest, FingerZeroIsTheMouse) {
    Input::Tap({320, 240});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetMousePosition(), glm::vec3(320, 240, 0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // Press and release before one frame still show as down in the first and up in the second,
    // while the two scroll amounts add up in the first: 2 + 1 = 3.
    Input::SetMouseButton(1, true);
    Input::SetMouseButton(1, false);
    Input::AddMouseScroll({0, 2});
    Input::AddMouseScroll({0, 1});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::GetMouseScrollDelta(), glm::vec2(0, 3));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::GetMouseScrollDelta(), glm::vec2(0, 0));
    EXPECT_EQ(Input::GetTouchCount(), 0) << "other buttons are no touches";
}

TEST_F(InputTest, QuickTapsOnOneSpotCountUp) {
    struct Case {
        glm::vec2 second;
        int framesBetween;
        int expectedCount;
    };
    const Case cases[] = {
        {{102, 101}, 2, 2},   // quick and near
        {{300, 100}, 2, 1},   // too far away
        {{100, 100}, 40, 1},  // too late (0.5 s is 30 frames)
    };
    for (const Case& c : cases) {
        // Forgets the previous case's taps but keeps the frame hook, so no new Install is needed.
        Input::Reset();
        Input::Tap({100, 100});
        Frame();
        Frame();
        // The two frames above play the first tap. With 40 more, the second begins 42 frames, or
        // 0.7 s, after the first began, past the 0.5 s limit; with 2 more it is only 4 frames.
        for (int i = 0; i < c.framesBetween; ++i) Frame();
        Input::Tap(c.second);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.expectedCount)
            << c.second.x << " after " << c.framesBetween << " frames";
        Frame();
    }
}

TEST_F(InputTest, InstallingTwiceRunsOneHookAndResetDropsIt) {
    Input::Install();  // again, without a reset
    Input::Tap({1, 1});
    Frame();
    Frame();
    EXPECT_EQ(Phases(0), "BE") << "a second hook would have advanced twice per frame";

    // Resetting the engine is what drops the hook; Input::Reset alone leaves it running.
    engine::Engine::Reset();
    Input::Reset();
    Input::Tap({1, 1});
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouchCount(), 0) << "no hook after an engine reset";
    // The tap fed without a hook is still queued, so the first frame after this call begins it.
    Input::Install();
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouchCount(), 1);
}

}  // namespace
