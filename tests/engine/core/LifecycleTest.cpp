/*
 * Pins down when the engine calls a component's lifecycle hooks and when objects really go away. A
 * recorder component appends one labelled entry per hook to a list shared by the whole file, which
 * the fixture empties before each test. The tests build objects directly or through registered
 * scene builders, drive the engine by activation, destruction, scene loads and frames, then
 * compare the list or the positions of entries in it. Ref handles tell whether an object still
 * exists without reading through a pointer that may be dead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// One list for all recorders, so that the order of calls across different components can be
// compared.
std::vector<std::string> calls;

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
  public:
    // The prefix is read when a hook runs, so a hook that runs before the label is assigned is
    // logged under "?".
    std::string label = "?";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
    void OnApplicationFocus(bool focus) override {
        calls.push_back(label + (focus ? ".Focus" : ".Blur"));
    }
};

Recorder* AddRecorder(engine::GameObject* object, const std::string& label, bool enabled = true) {
    auto* r = object->AddComponent<Recorder>();
    r->label = label;
    r->SetEnabled(enabled);
    return r;
}

class LifecycleTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base set-up, so a test starts from an empty list whatever ran before
        // it.
        calls.clear();
    }
};

bool Contains(const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
// Gives the first occurrence, or -1 when the call was not logged. Since -1 sorts before every real
// index, an order check needs its left-hand call known to be present.
int IndexOf(const std::string& call) {
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

TEST_F(LifecycleTest, LoadedSceneWakesEverythingBeforeAnyStart) {
    // Labels are assigned after AddComponent in a builder: the wake runs only
    // once the whole scene exists, so labels are in place by then.
    engine::SceneManager::RegisterScene("Scenes/A", [](engine::Scene& scene) {
        AddRecorder(scene.CreateGameObject("first"), "first");
        auto* second = scene.CreateGameObject("second");
        AddRecorder(second, "second");
        AddRecorder(second, "disabled", false);
        auto* hidden = scene.CreateGameObject("hidden");
        AddRecorder(hidden, "hidden");
        // Hidden after its component is added but still inside the builder, so the object is
        // already inactive when the scene wakes.
        hidden->SetActive(false);
    });
    // The short name "A" finds the scene registered as "Scenes/A".
    engine::SceneManager::LoadScene("A");
    EXPECT_TRUE(calls.empty()) << "loading is deferred to the next frame";
    engine::Engine::Frame(0.016f);

    const int lastAwake =
        std::max({IndexOf("first.Awake"), IndexOf("second.Awake"), IndexOf("disabled.Awake")});
    // The minimum is -1 if either Start is missing, so the assertion below proves that both ran.
    const int firstStart = std::min(IndexOf("first.Start"), IndexOf("second.Start"));
    ASSERT_GE(firstStart, 0);
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_TRUE(Contains("disabled.Awake")) << "a disabled component on an active object wakes";
    EXPECT_FALSE(Contains("disabled.OnEnable"));
    EXPECT_FALSE(Contains("disabled.Start"));
    EXPECT_FALSE(Contains("hidden.Awake")) << "inactive objects wake when first shown";
    // Start is known to be present here, so a missing Update (-1) fails this check too.
    EXPECT_LT(IndexOf("first.Start"), IndexOf("first.Update")) << "Start precedes first Update";
}

TEST_F(LifecycleTest, ActivationRunsAwakeOnceAndEnableEachTime) {
    auto* object = engine::CreateGameObject("o");
    // Deactivated before the recorder is added, so Awake is held back until the first activation,
    // by which time the label is set.
    object->SetActive(false);
    AddRecorder(object, "r");
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    // The whole list is compared, so a second Awake would fail. There is no Start in it because no
    // frame is run.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenButKeepsTheirOwnFlags) {
    auto* parent = engine::CreateGameObject("parent");
    auto* child = engine::CreateGameObject("child", &parent->GetTransform());
    AddRecorder(child, "c");
    // Drops what adding the recorder logged, leaving just the effect of the parent's deactivation.
    calls.clear();
    parent->SetActive(false);
    // The child's own flag stays true while its state in the hierarchy follows the parent.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_EQ(calls, std::vector<std::string>{"c.OnDisable"});
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto* object = engine::CreateGameObject("o");
    auto* r = AddRecorder(object, "r");
    // The component and its object get a handle each, because destroying the object must empty
    // both.
    engine::Ref<Recorder> ref(r);
    engine::Ref<engine::GameObject> objectRef(object);
    engine::Destroy(object);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine::Engine::Frame(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Contains("r.OnDisable"));
    EXPECT_TRUE(Contains("r.OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsOnScaledTime) {
    engine::Ref<engine::GameObject> ref(engine::CreateGameObject("o"));
    engine::Destroy(ref.Get(), 0.5f);
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s brings the total to 0.6 s and passes
    // it.
    RunSeconds(0.4);
    EXPECT_TRUE(ref);
    RunSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto* object = engine::CreateGameObject("o");
    auto* r = AddRecorder(object, "r");
    engine::Destroy(r);
    // Destruction waits for the end of a frame, so one has to run before the component is gone.
    RunFrames(1);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(object->IsDestroyed());
}

TEST_F(LifecycleTest, SceneUnloadEmptiesRefsButNotPersistentObjects) {
    engine::SceneManager::RegisterScene("Scenes/A", [](engine::Scene& scene) {
        scene.CreateGameObject("local");
        auto* keeper = scene.CreateGameObject("keeper");
        // Called while the scene is still being built; the mark has to hold when that scene is
        // later replaced.
        engine::DontDestroyOnLoad(keeper);
    });
    // An empty builder, so whatever is found after the switch must have come over from the first
    // scene.
    engine::SceneManager::RegisterScene("Scenes/B", [](engine::Scene&) {});
    LoadNow("A");
    engine::Ref<engine::GameObject> local(engine::Find("local"));
    engine::Ref<engine::GameObject> keeper(engine::Find("keeper"));
    ASSERT_TRUE(local);
    ASSERT_TRUE(keeper);
    LoadNow("B");
    EXPECT_FALSE(local);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "B");
}

TEST_F(LifecycleTest, FocusReachesEnabledComponentsOnly) {
    AddRecorder(engine::CreateGameObject("a"), "on");
    AddRecorder(engine::CreateGameObject("b"), "off", false);
    auto* hidden = engine::CreateGameObject("c");
    AddRecorder(hidden, "hidden");
    hidden->SetActive(false);
    // Leaves out the entries from set-up, so the comparison below sees just the focus change.
    calls.clear();
    engine::Engine::SendApplicationFocus(false);
    // Of the three recorders one is enabled and active, one is disabled and one sits on an
    // inactive object; the first alone may answer.
    EXPECT_EQ(calls, std::vector<std::string>{"on.Blur"});
}

TEST_F(LifecycleTest, BuildIndicesAndUnknownScenes) {
    // Indices follow the order of registration from 0, so "StartMenu" gets 0 and "Level (1)" gets
    // 2. This also needs the registry to hold no scenes from earlier tests.
    for (const char* path : {"Scenes/StartMenu", "Scenes/LevelsMenu", "Scenes/Level (1)"})
        engine::SceneManager::RegisterScene(path, [](engine::Scene&) {});
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByScenePath("StartMenu"), 0);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByScenePath("Scenes/Level (1)"), 2);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByScenePath("Level (2)"), -1);
    // An unknown name must leave nothing pending, or the next frame would try to load it.
    engine::SceneManager::LoadScene("Nowhere");
    EXPECT_FALSE(engine::SceneManager::IsLoadPending());
    LoadNow("Level (1)");
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetBuildIndex(), 2);
}

}  // namespace
