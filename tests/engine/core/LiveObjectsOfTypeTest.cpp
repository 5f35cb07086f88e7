// The cached per-type list must be what a fresh walk finds after every kind
// of change of structure, or a renderer would draw what is gone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

class Marker : public engine::Component {
    ENGINE_COMPONENT(Marker)
};

// Derived from Marker, so a query for the base type has to return it as well.
class SpecialMarker : public Marker {
    ENGINE_COMPONENT(SpecialMarker)
};

class LiveObjectsOfTypeTest : public testing_support::EngineFixture {
  protected:
    // Builds the expected list from a fresh search, keeping the active and enabled markers.
    // Comparing vectors checks the order as well as the contents.
    static void ExpectSameAsAWalk(const char* after) {
        std::vector<Marker*> walked;
        for (Marker* m : engine::FindObjectsOfType<Marker>())
            if (m->IsActiveAndEnabled()) walked.push_back(m);
        EXPECT_EQ(engine::LiveObjectsOfType<Marker>(), walked) << "after " << after;
    }
};

TEST_F(LiveObjectsOfTypeTest, FollowsEveryChangeOfStructure) {
    engine::GameObject* parent = engine::CreateGameObject("Parent");
    Marker* first = parent->AddComponent<Marker>();
    engine::GameObject* child = engine::CreateGameObject("Child", &parent->GetTransform());
    child->AddComponent<SpecialMarker>();
    engine::GameObject* other = engine::CreateGameObject("Other", &parent->GetTransform());
    Marker* last = other->AddComponent<Marker>();
    ExpectSameAsAWalk("adding");
    // The plain marker on the parent, the special one on the child and the plain one on the other
    // object.
    EXPECT_EQ(engine::LiveObjectsOfType<Marker>().size(), 3u);

    first->SetEnabled(false);
    ExpectSameAsAWalk("disabling");
    // Every marker sits on the parent or below it, so both lists are empty here.
    parent->SetActive(false);
    ExpectSameAsAWalk("deactivating the parent");
    parent->SetActive(true);
    first->SetEnabled(true);
    ExpectSameAsAWalk("reactivating");
    other->GetTransform().SetAsFirstSibling();
    ExpectSameAsAWalk("reordering");
    // The parent's marker comes first at index 0; its new first child follows, ahead of the older
    // sibling.
    EXPECT_EQ(engine::LiveObjectsOfType<Marker>()[1], last);

    engine::Destroy(child);
    // Destroy takes effect at the end of a frame, so the list is compared after one has run.
    engine::Engine::Frame(1.0f / 60.0f);
    ExpectSameAsAWalk("destroying");
    EXPECT_EQ(engine::LiveObjectsOfType<SpecialMarker>().size(), 0u);
    EXPECT_EQ(engine::LiveObjectsOfType<Marker>().size(), 2u);
}

}  // namespace
