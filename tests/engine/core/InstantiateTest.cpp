/*
 * Tests copying of object trees with Instantiate, and the transform and lookup behaviour around
 * it. A copy gets its own objects and components: references within the tree are redirected to the
 * copied counterparts, while references leading out of it stay as they are. Fields are copied
 * before Awake runs, and an inactive template gives a copy that wakes when activated. The
 * remaining tests pin down the Euler angle convention, parenting and sibling order, and which
 * lookups skip inactive objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

// Offers a member function as an event target, so that the count shows which instance a bound
// listener reaches.
class Clicker : public engine::Component {
    ENGINE_COMPONENT(Clicker)
  public:
    engine::Event onClick;
    int clicks = 0;
    void Count() { ++clicks; }
};

// Has one reference for inside the copied tree, one for outside and a list that mixes both, since
// each needs to be handled when copying. The awake count is an ordinary field and is copied too.
class Holder : public engine::Component {
    ENGINE_COMPONENT(Holder)
  public:
    engine::Ref<Clicker> inside;
    engine::Ref<engine::GameObject> outside;
    std::vector<engine::Ref<engine::GameObject>> list;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

using InstantiateTest = testing_support::EngineFixture;

TEST_F(InstantiateTest, ReferencesInsideTheTreeFollowTheCopy) {
    auto* outsider = engine::CreateGameObject("outsider");
    auto* root = engine::CreateGameObject("popup");
    auto* button = engine::CreateGameObject("button", &root->GetTransform());
    auto* clicker = button->AddComponent<Clicker>();
    // A bound listener stores its target and can be pointed at the copied component. The lambda
    // added next has no such target, and copies do not carry it over.
    clicker->onClick.AddBoundListener(clicker, &Clicker::Count);
    clicker->onClick.AddListener([] {});
    auto* holder = root->AddComponent<Holder>();
    holder->inside = clicker;
    holder->outside = outsider;
    holder->list = {button, outsider};
    button->GetTransform().SetLocalPosition({1, 2, 3});

    auto* copy = engine::Instantiate(*root, root->GetTransform().GetParent());
    auto* copyHolder = copy->GetComponent<Holder>();
    auto* copyClicker =
        copy->GetTransform().Find("button")->GetGameObject().GetComponent<Clicker>();
    ASSERT_NE(copyClicker, clicker);
    EXPECT_EQ(copyHolder->inside.Get(), copyClicker);
    EXPECT_EQ(copyHolder->outside.Get(), outsider) << "outside references stay";
    EXPECT_EQ(copyHolder->list[0].Get(), &copyClicker->GetGameObject());
    EXPECT_EQ(copyHolder->list[1].Get(), outsider);
    // The original woke once, so the copy starts with 1 and its own Awake makes it 2. Had Awake
    // run before the fields were copied, the copy would read 1.
    EXPECT_EQ(copyHolder->awakes, holder->awakes + 1) << "fields are copied, then the copy wakes";
    EXPECT_EQ(copyClicker->GetTransform().GetLocalPosition(), glm::vec3(1, 2, 3));

    EXPECT_EQ(copyClicker->onClick.GetCodeListenerCount(), 0) << "code listeners are not copied";
    copyClicker->onClick.Invoke();
    EXPECT_EQ(copyClicker->clicks, 1) << "the bound listener points at the copy";
    EXPECT_EQ(clicker->clicks, 0);
}

TEST_F(InstantiateTest, InactiveTemplateGivesAnInactiveUnwokenCopy) {
    auto* templ = engine::CreateGameObject("template");
    // Deactivated before the component is added; otherwise the Holder would wake at once and its
    // count of 1 would be copied.
    templ->SetActive(false);
    templ->AddComponent<Holder>();
    auto* copy = engine::Instantiate(*templ);
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_EQ(copy->GetComponent<Holder>()->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Holder>()->awakes, 1);
    // Waking the copy must not touch the template, so the template can be used again.
    EXPECT_EQ(templ->GetComponent<Holder>()->awakes, 0);
}

TEST_F(InstantiateTest, EulerAnglesFollowTheEngineConvention) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},  // positive yaw turns +Z towards +X
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},  // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
    };
    auto* object = engine::CreateGameObject("o");
    for (const auto& c : cases) {
        object->GetTransform().SetEulerAngles(c.euler);
        // Forward is the object's local +Z in world space, so each case states where that axis
        // ends up.
        const glm::vec3 f = object->GetTransform().GetForward();
        EXPECT_NEAR(f.x, c.forward.x, 1e-5);
        EXPECT_NEAR(f.y, c.forward.y, 1e-5);
        EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    }
    // Pairs of angles set and angles expected back. Read angles are brought into the range from 0
    // up to 360: -30 becomes 330 and 720 becomes 0.
    const glm::vec3 readBack[][2] = {
        {{-30, 0, 0}, {330, 0, 0}},
        {{10, 200, 30}, {10, 200, 30}},
        {{0, -45, 0}, {0, 315, 0}},
        {{350, 720, -10}, {350, 0, 350}},
    };
    for (const auto& pair : readBack) {
        object->GetTransform().SetEulerAngles(pair[0]);
        const glm::vec3 e = object->GetTransform().GetEulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Measures the difference around the circle, so that 359.9999 and 0 count as 0.0001
            // apart. The plain difference would be almost 360 and fail for a rounding error.
            const float diff = std::fmod(std::abs(e[i] - pair[1][i]), 360.0f);
            EXPECT_LT(std::min(diff, 360.0f - diff), 1e-3) << i;
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST_F(InstantiateTest, HierarchyKeepsWorldPoseAndSiblingOrder) {
    auto* parent = engine::CreateGameObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    auto* a = engine::CreateGameObject("a", &parent->GetTransform());
    auto* b = engine::CreateGameObject("b", &parent->GetTransform());
    auto* c = engine::CreateGameObject("c");
    c->GetTransform().SetPosition({10, 0, 5});
    // The second argument true keeps the world pose. The parent is moved and turned by 90 degrees,
    // so keeping the local values instead would put c somewhere else.
    c->GetTransform().SetParent(&parent->GetTransform(), true);
    const glm::vec3 p = c->GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // The children are a, b, c at this point. Moving a to the end gives b, c, a, and moving it to
    // the front restores a, b, c.
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(parent->GetTransform().GetChild(0), &b->GetTransform());
    EXPECT_EQ(parent->GetTransform().GetChild(2), &a->GetTransform());
    a->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(c->GetPath(), "parent/c");
}

TEST_F(InstantiateTest, LookupsByTagAndType) {
    auto* root = engine::CreateGameObject("root");
    auto* shown = engine::CreateGameObject("shown", &root->GetTransform());
    auto* hidden = engine::CreateGameObject("hidden", &root->GetTransform());
    shown->SetTag("Cat");
    hidden->SetTag("Cat");
    hidden->AddComponent<Holder>();
    hidden->SetActive(false);
    // Both objects carry the tag, but the inactive one is skipped. The tag lookups here have no
    // way to include it.
    EXPECT_EQ(engine::FindWithTag("Cat"), shown);
    EXPECT_EQ(engine::FindGameObjectsWithTag("Cat").size(), 1u);
    // Component lookups skip inactive objects as well unless true is passed, as the calls in pairs
    // show.
    EXPECT_EQ(root->GetComponentInChildren<Holder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Holder>(true), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Holder>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Holder>(true), nullptr);
}

}  // namespace
