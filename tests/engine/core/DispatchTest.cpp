// The frame calls only the components whose class has the hook, but in
// hierarchy order and with the same rules for changes made during a phase
// as a walk of the scene would give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

std::vector<std::string> calls;

class Ticker : public engine::Component {
    ENGINE_COMPONENT(Ticker)
  public:
    std::string label = "?";
    engine::Component* toDisable = nullptr;
    engine::Component* toEnable = nullptr;
    void FixedUpdate() override { calls.push_back(label + ".Fixed"); }
    void Update() override {
        calls.push_back(label + ".Update");
        if (toDisable) toDisable->SetEnabled(false);
        if (toEnable) toEnable->SetEnabled(true);
    }
};

// Its hooks come from the base class it derives from.
class DerivedTicker : public Ticker {
    ENGINE_COMPONENT(DerivedTicker)
};

class LateOnly : public engine::Component {
    ENGINE_COMPONENT(LateOnly)
  public:
    void LateUpdate() override { calls.push_back("late"); }
};

class DispatchTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
    template <class T>
    static T* Add(const std::string& name, const std::string& label,
                  engine::Transform* parent = nullptr) {
        auto* t = engine::CreateGameObject(name, parent)->AddComponent<T>();
        t->label = label;
        return t;
    }
    static std::vector<std::string> UpdatesOfOneFrame() {
        calls.clear();
        engine::Engine::Frame(1.0f / 60.0f);
        std::vector<std::string> updates;
        for (const auto& call : calls)
            if (call.ends_with(".Update")) updates.push_back(call);
        return updates;
    }
};

TEST_F(DispatchTest, HooksInheritedFromABaseClassAreCalled) {
    Add<DerivedTicker>("Derived", "d");
    engine::CreateGameObject("Late")->AddComponent<LateOnly>();
    engine::Engine::Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.Fixed", "d.Update", "late"}));
}

TEST_F(DispatchTest, OrderIsTheHierarchyNotTheOrderOfEnabling) {
    Ticker* a = Add<Ticker>("A", "a");
    Ticker* b = Add<Ticker>("B", "b");
    Ticker* child = Add<Ticker>("Child", "c", &a->GetTransform());
    a->SetEnabled(false);
    b->SetEnabled(false);
    b->SetEnabled(true);
    a->SetEnabled(true);
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"a.Update", "c.Update", "b.Update"}));

    child->GetTransform().SetParent(&b->GetTransform(), false);
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));

    Ticker* first = Add<Ticker>("First", "f", &b->GetTransform());
    first->GetTransform().SetAsFirstSibling();
    engine::Engine::Frame(1.0f / 60.0f);  // its start
    EXPECT_EQ(UpdatesOfOneFrame(),
              (std::vector<std::string>{"a.Update", "b.Update", "f.Update", "c.Update"}));
}

TEST_F(DispatchTest, ChangesDuringAPhaseTakeEffectAsInAWalk) {
    Ticker* a = Add<Ticker>("A", "a");
    Ticker* b = Add<Ticker>("B", "b");
    Ticker* c = Add<Ticker>("C", "c");
    engine::Engine::Frame(1.0f / 60.0f);
    c->SetEnabled(false);
    // Switched off by an earlier one: skipped at once. Switched on during
    // the phase: from the next frame on.
    a->toDisable = b;
    a->toEnable = c;
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"a.Update"}));
    a->toDisable = nullptr;
    a->toEnable = nullptr;
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"a.Update", "c.Update"}));

    engine::Destroy(&c->GetGameObject());
    engine::GameObject* late = engine::CreateGameObject("Late");
    late->AddComponent<Ticker>()->label = "l";
    // Destroyed at the end of the frame, so still called in it; the new one
    // starts in the next frame and updates from then on.
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"a.Update", "c.Update", "l.Update"}));
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"a.Update", "l.Update"}));
}

}  // namespace
