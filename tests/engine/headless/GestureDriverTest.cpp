/*
 * Checks that simulated drags, pinches and mouse gestures reach components as the right touches in
 * each frame. A logging component copies the touch list at every Update; the driver or the
 * mouse-pinch helper produces input, and frames run in between. The tests then read the log back,
 * either as a string with one phase letter per frame for a finger, or as a single touch at a given
 * frame. Input is reset around each test, since its state is shared through static calls.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/DriverScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/MousePinch.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// What an Update saw of the touches, frame by frame.
class TouchLog : public engine::Component {
    ENGINE_COMPONENT(TouchLog)
  public:
    // The outer index is the frame and the inner list holds the touches down in it, which may be
    // empty.
    std::vector<std::vector<engine::Touch>> frames;
    void Update() override { frames.push_back(Input::GetTouches()); }
};

class GestureDriverTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        Input::Install();
        log = engine::CreateGameObject("Log")->AddComponent<TouchLog>();
        // Runs one frame and then empties the log, so index 0 is the first frame of the gesture
        // under test.
        driver.RunFrames(1);
        log->frames.clear();
    }
    void TearDown() override {
        // Input is reset while the engine is still up, before the base class takes it down.
        Input::Reset();
        EngineFixture::TearDown();
    }
    // One letter a frame for the finger: B(egan) M(oved) S(tationary) E(nded) C(anceled) or -.
    std::string Phases(int fingerId) const {
        std::string out;
        for (const auto& touches : log->frames) {
            char c = '-';
            // The phase's numeric value picks the letter, so this string has to keep the order of
            // the TouchPhase values.
            for (const auto& t : touches)
                if (t.fingerId == fingerId) c = "BMSEC"[static_cast<int>(t.phase)];
            out += c;
        }
        return out;
    }
    // Returns null when the finger is absent in that frame, and at() throws for a frame that was
    // not logged. The pointer leads into the log, so it is valid until the log grows or is
    // cleared.
    const engine::Touch* Finger(std::size_t frame, int fingerId) const {
        for (const auto& t : log->frames.at(frame))
            if (t.fingerId == fingerId) return &t;
        return nullptr;
    }

    // Each frame lasts 0.1 s, which is what turns the durations in the tests into frame counts.
    engine::TestDriver driver{0.1f};
    TouchLog* log = nullptr;
};

TEST_F(GestureDriverTest, ADragIsOneFingerDownMovedEachFrameAndLiftedAtItsEnd) {
    driver.Drag(100, 200, 400, 200, 0.3);  // three frames of 0.1 s
    // One frame for the press, three for the moves and one for the lift. The 300 units are covered
    // in steps of 100, so x runs 100, 200, 300, 400, and the lift stays at 400.
    EXPECT_EQ(Phases(0), "BMMME");
    EXPECT_EQ(Finger(0, 0)->position, glm::vec2(100, 200));
    EXPECT_EQ(Finger(1, 0)->position, glm::vec2(200, 200));
    EXPECT_EQ(Finger(3, 0)->position, glm::vec2(400, 200));
    EXPECT_EQ(Finger(4, 0)->position, glm::vec2(400, 200));
    EXPECT_EQ(Input::GetTouchCount(), 1) << "the lift shows until the next frame";
    driver.RunFrames(1);
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(GestureDriverTest, APinchMovesTwoFingersApartOnALineThroughItsCentre) {
    // 0.2 s gives two moves, so the distance grows from 100 to 300 by way of 200.
    driver.Pinch(640, 360, 100, 300, 0.2);
    EXPECT_EQ(Phases(0), "BMME");
    EXPECT_EQ(Phases(1), "BMME");
    for (std::size_t frame = 0; frame < log->frames.size(); ++frame) {
        const engine::Touch* a = Finger(frame, 0);
        const engine::Touch* b = Finger(frame, 1);
        ASSERT_TRUE(a && b);
        // The midpoint is checked in every frame, the press and the lift included.
        EXPECT_EQ(0.5f * (a->position + b->position), glm::vec2(640, 360)) << frame;
    }
    EXPECT_FLOAT_EQ(glm::distance(Finger(0, 0)->position, Finger(0, 1)->position), 100.0f);
    EXPECT_FLOAT_EQ(glm::distance(Finger(1, 0)->position, Finger(1, 1)->position), 200.0f);
    EXPECT_FLOAT_EQ(glm::distance(Finger(2, 0)->position, Finger(2, 1)->position), 300.0f);
}

TEST_F(GestureDriverTest, ScriptsDragAndPinchAndRefuseMissingNumbers) {
    std::ostringstream out;
    std::istringstream script("drag 10 10 50 10 0.1\npinch 300 300 200 100 0\n");
    EXPECT_TRUE(engine::RunDriverScript(driver, script, out));
    // One row for each gesture. The drag of 0.1 s has a single move, and the pinch of zero seconds
    // still gets one.
    EXPECT_EQ(Phases(0),
              "BME"
              "BME");
    // The second finger is absent for the drag's three frames and appears with the pinch.
    EXPECT_EQ(Phases(1),
              "---"
              "BME");

    for (const char* bad : {"drag 1 2 3 4", "pinch 1 2 3", "drag a b c d 1"}) {
        std::istringstream line(bad);
        EXPECT_THROW(engine::RunDriverScript(driver, line, out), engine::DriverError) << bad;
    }
}

TEST_F(GestureDriverTest, TheMousePinchesWithFingersOneAndTwoAndNeverFingerZero) {
    engine::MousePinch pinch;
    // Ctrl+drag: mirrored through the centre, so leaving it spreads the fingers.
    pinch.Begin({640, 360}, {740, 360});
    // A frame runs after each mouse event, so each phase is seen by one Update.
    driver.RunFrames(1);
    pinch.Move({840, 360});
    driver.RunFrames(1);
    pinch.End();
    driver.RunFrames(1);
    EXPECT_EQ(Phases(0), "---");
    EXPECT_EQ(Phases(1), "BME");
    EXPECT_EQ(Phases(2), "BME");
    // The pointer at 840 is 200 to the right of the centre at 640, so its mirror image lies at 440
    // and the two are 400 apart.
    EXPECT_EQ(Finger(1, 2)->position, glm::vec2(440, 360));
    EXPECT_FLOAT_EQ(glm::distance(Finger(1, 1)->position, Finger(1, 2)->position), 400.0f);

    // A wheel notch: a short spread around the pointer over two frames.
    log->frames.clear();
    pinch.Wheel({500, 300}, 1.0f);
    // The notch takes two frames; the third shows that the fingers are gone.
    driver.RunFrames(3);
    EXPECT_EQ(Phases(1), "BE-");
    const float before = glm::distance(Finger(0, 1)->position, Finger(0, 2)->position);
    const float after = glm::distance(Finger(1, 1)->position, Finger(1, 2)->position);
    // The distance grows by two steps, one for each side of the pointer.
    EXPECT_FLOAT_EQ(after - before, 2.0f * engine::MousePinch::WHEEL_STEP);

    // Cancelled while held (focus lost): the fingers go without a lift.
    log->frames.clear();
    pinch.Begin({640, 360}, {700, 360});
    driver.RunFrames(1);
    pinch.Cancel();
    driver.RunFrames(2);
    // The cancel is seen for one frame as phase C in place of E, and then the finger is gone.
    EXPECT_EQ(Phases(1), "BC-");
    EXPECT_FALSE(pinch.IsHeld());
}

}  // namespace
