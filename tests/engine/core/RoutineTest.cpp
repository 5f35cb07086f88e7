/*
 * Exercises coroutines and timed calls that belong to a component. The host component offers
 * routines that log or count their steps; a test starts them, advances the engine through the
 * fixture by frames or seconds, and reads the host's log and counter. Starting a routine runs its
 * first step at once, and later steps need frames to pass. Stopping, deactivating or destroying
 * the host must end its routines, and the engine's routine count shows whether any are left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

class Host : public engine::Component {
    ENGINE_COMPONENT(Host)
  public:
    std::vector<std::string> log;
    int ticks = 0;

    engine::Routine Scaled(float seconds) {
        co_await engine::WaitForSeconds(seconds);
        log.push_back("scaled");
    }
    engine::Routine Realtime(float seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        log.push_back("realtime");
    }
    // Counts before it suspends, so ticks equals the number of steps that have run, the first
    // included.
    engine::Routine Forever() {
        while (true) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    engine::Routine Child() {
        log.push_back("child-start");
        co_await engine::WaitForSeconds(0.1f);
        log.push_back("child-end");
    }
    // Awaiting the child runs it inside the parent; the last entry is logged once the child has
    // finished.
    engine::Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    // Stops its own host's routines while one of them is running. The step carries on to its
    // co_await, and the line after it must not be reached.
    engine::Routine StopsItself() {
        log.push_back("before");
        StopAllCoroutines();
        co_await engine::NextFrame();
        log.push_back("after");
    }
    void Ping() { log.push_back("ping"); }
};

using RoutineTest = testing_support::EngineFixture;

Host* MakeHost() {
    return engine::CreateGameObject("host")->AddComponent<Host>();
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsOnly) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Scaled(0.5f));
    host->StartCoroutine(host->Realtime(0.5f));
    // Both waits are 0.5 s long. At scale zero scaled time stands still, so a full second ends
    // just the realtime wait; at scale one, 0.6 s is enough for the other.
    engine::Time::timeScale = 0.0f;
    RunSeconds(1.0);
    EXPECT_EQ(host->log, std::vector<std::string>{"realtime"});
    engine::Time::timeScale = 1.0f;
    RunSeconds(0.6);
    EXPECT_EQ(host->log, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutines) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Forever());
    RunFrames(3);
    const int ticks = host->ticks;
    host->GetGameObject().SetActive(false);
    // Switched back on before any frame runs, so the test shows that reactivation does not resume
    // the old routines.
    host->GetGameObject().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(host->ticks, ticks);
    EXPECT_EQ(engine::Engine::Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectDoesNothing) {
    Host* host = MakeHost();
    host->GetGameObject().SetActive(false);
    // The returned handle is false, and ticks stays 0: calling Forever() creates the routine
    // without running its body, and the refused start does not run it either.
    EXPECT_FALSE(host->StartCoroutine(host->Forever()));
    EXPECT_EQ(host->ticks, 0);
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutines) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Forever());
    engine::Destroy(&host->GetGameObject());
    // Gives the deferred destruction a frame in which to happen.
    RunFrames(3);
    EXPECT_EQ(engine::Engine::Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleLeavesOthersRunning) {
    Host* host = MakeHost();
    auto a = host->StartCoroutine(host->Forever());
    host->StartCoroutine(host->Scaled(0.1f));
    host->StopCoroutine(a);
    RunSeconds(0.2);
    // That one step ran inside StartCoroutine, before the stop.
    EXPECT_EQ(host->ticks, 1) << "only the first step ran";
    EXPECT_EQ(host->log, std::vector<std::string>{"scaled"});
}

TEST_F(RoutineTest, AwaitedRoutineResumesItsParent) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Parent());
    // No frame has run yet: the start went through the parent into the child, up to the child's
    // wait.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start"}));
    RunSeconds(0.2);
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, CurrentStepRunsToItsSuspensionWhenStopped) {
    Host* host = MakeHost();
    host->StartCoroutine(host->StopsItself());
    // Enough frames for "after" to appear if the routine were still scheduled.
    RunFrames(2);
    EXPECT_EQ(host->log, std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, NextFrameNeverResumesInTheSameFrame) {
    Host* host = MakeHost();
    host->StartCoroutine(host->Forever());
    // The first step ran in the start itself; a single frame then adds exactly one more.
    EXPECT_EQ(host->ticks, 1);
    RunFrames(1);
    EXPECT_EQ(host->ticks, 2);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeating) {
    Host* host = MakeHost();
    host->Invoke(&Host::Ping, 0.5f);
    EXPECT_TRUE(host->IsInvoking(&Host::Ping));
    RunSeconds(0.45);
    EXPECT_TRUE(host->log.empty());
    // Brings the total to 0.55 s, past the 0.5 s delay. The call then fires once and is no longer
    // pending.
    RunSeconds(0.1);
    EXPECT_EQ(host->log.size(), 1u);
    EXPECT_FALSE(host->IsInvoking(&Host::Ping));

    host->log.clear();
    host->InvokeRepeating(&Host::Ping, 0.0f, 0.25f);
    RunSeconds(1.0);
    // With no delay and a rate of 0.25 s, calls fall due at 0, 0.25, 0.5 and 0.75 s; one at 1.0 s
    // may land on either side of the last frame, hence 4 or 5.
    EXPECT_GE(host->log.size(), 4u);
    EXPECT_LE(host->log.size(), 5u);
    host->CancelInvoke(&Host::Ping);
    const auto count = host->log.size();
    RunSeconds(1.0);
    EXPECT_EQ(host->log.size(), count);
}

// The engine keeps each host's routines and calls apart: stopping, cancelling
// or destroying one host touches only its own, however many come and go.
TEST_F(RoutineTest, ManyHostsKeepTheirRoutinesAndCallsApart) {
    std::vector<Host*> hosts;
    for (int i = 0; i < 200; ++i) {
        Host* host = MakeHost();
        host->StartCoroutine(host->Forever());
        host->InvokeRepeating(&Host::Ping, 0.0f, 0.1f);
        hosts.push_back(host);
    }
    RunSeconds(0.2);
    // Splits the hosts by index: even ones are stopped, those with remainder 1 by 4 (1, 5, 9 and
    // so on) are destroyed, and those with remainder 3 keep running.
    for (int i = 0; i < 200; i += 2) {
        hosts[i]->StopAllCoroutines();
        hosts[i]->CancelInvoke();
    }
    for (int i = 1; i < 200; i += 4) engine::Destroy(&hosts[i]->GetGameObject());
    // Host 3 is the first of the untouched group, so it stands for those that must go on.
    const int before = hosts[3]->ticks;
    const std::size_t pings = hosts[3]->log.size();
    RunSeconds(0.5);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // The vector still holds the raw pointers of destroyed hosts, which must not be read.
        if (i % 4 == 1) continue;  // destroyed
        const bool stopped = i % 2 == 0;
        EXPECT_EQ(hosts[i]->IsInvoking(), !stopped);
        EXPECT_EQ(hosts[i]->IsInvoking(&Host::Ping), !stopped);
    }
    EXPECT_GT(hosts[3]->ticks, before + 20);
    // At 0.1 s apart about five pings fall into the 0.5 s; asking for at least four leaves room
    // for frame timing.
    EXPECT_GT(hosts[3]->log.size(), pings + 3);
    const int stoppedTicks = hosts[0]->ticks;
    RunSeconds(0.1);
    EXPECT_EQ(hosts[0]->ticks, stoppedTicks);
}

TEST_F(RoutineTest, RepeatingWithoutAPositiveRateIsRefused) {
    Host* host = MakeHost();
    host->InvokeRepeating(&Host::Ping, 0.0f, 0.0f);
    host->InvokeRepeating(&Host::Ping, 0.0f, -2.0f);
    EXPECT_FALSE(host->IsInvoking());
    RunFrames(3);
    // Even the first call, due at once with a delay of 0, is not made.
    EXPECT_TRUE(host->log.empty());
}

}  // namespace
