/*
 * Checks the farm's moving props: a tractor that shuttles along its waypoints and throws a cat in
 * its way, and a gate that swings back and forth. Expected values follow from speed and time, so
 * the run lengths belong to the tractor's 4 m/s and the gate's 20 degrees a second. Tractor tests
 * build their own tractor from a path and, where they loop, destroy it before the next case.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RotatingGate.h"
#include "game/characters/Tractor.h"
#include "tests/game/characters/FarmTestSupport.h"

namespace {

using farm_test::FarmFixture;

class PropsTest : public FarmFixture {
  protected:
    Tractor* AddTractor(const std::vector<glm::vec3>& path) {
        engine::GameObject* object =
            engine::CreateGameObject("Tractor", &container->GetTransform());
        object->SetTag(Tractor::TAG);
        // front() must not be called on an empty path, which one test passes on purpose; that
        // tractor stands at the origin.
        object->GetTransform().SetPosition(path.empty() ? glm::vec3(0.0f) : path.front());
        object->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 1.6f, 2.6f});
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        auto* tractor = object->AddComponent<Tractor>();
        tractor->path = path;
        tractor->speed = 4.0f;
        tractor->aiPath = AddAgent(*object, nullptr);
        tractor->aiPath->SetEndReachedDistance(0.3f);
        return tractor;
    }
    // The waypoint indices the tractor drives to over `seconds`, in order.
    static std::vector<int> DrivenIndices(Tractor& tractor, double seconds) {
        // Begins with the index the tractor already has. After its first frame that is 1, because
        // it is standing on waypoint 0.
        std::vector<int> indices{tractor.pathIndex};
        for (double t = 0.0; t < seconds; t += FRAME) {
            engine::Engine::Frame(FRAME);
            if (tractor.pathIndex != indices.back()) indices.push_back(tractor.pathIndex);
        }
        return indices;
    }
};

TEST_F(PropsTest, TheTractorDrivesItsRouteBackAndForth) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> path;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {"2 waypoints", {{-6, 0, 0}, {6, 0, 0}}, {1, 0, 1, 0}},
        {"3 waypoints", {{-6, 0, -6}, {-6, 0, 6}, {6, 0, 6}}, {1, 2, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tractor* tractor = AddTractor(c.path);
        engine::Engine::Frame(FRAME);
        // 12 m at 4 m/s takes 3 s; each arrival is seen within 0.5 s.
        const std::vector<int> driven =
            DrivenIndices(*tractor, 3.5 * static_cast<double>(c.indices.size()) - 1.0);
        // Fatal, because the next line takes that many elements from driven. Only the start is
        // compared, as the tractor may have reached further waypoints by the end.
        ASSERT_GE(driven.size(), c.indices.size());
        EXPECT_EQ(std::vector<int>(driven.begin(), driven.begin() + c.indices.size()), c.indices);
        engine::Destroy(&tractor->GetGameObject());
        engine::Engine::Frame(FRAME);
    }
}

TEST_F(PropsTest, ATractorWithFewerThanTwoWaypointsStandsStill) {
    // Covers both an empty route and one with a single point, where there is nowhere to drive.
    for (const std::vector<glm::vec3>& path :
         {std::vector<glm::vec3>{}, std::vector<glm::vec3>{{3, 0, 3}}}) {
        Tractor* tractor = AddTractor(path);
        Run(2.0);
        EXPECT_FALSE(tractor->IsDriving());
        EXPECT_FALSE(tractor->aiPath->GetCanMove());
        EXPECT_EQ(tractor->pathIndex, 0);
        EXPECT_FALSE(tractor->IsInvoking());
        engine::Destroy(&tractor->GetGameObject());
        engine::Engine::Frame(FRAME);
    }
}

TEST_F(PropsTest, TheTractorThrowsACatInItsWay) {
    StartCoordinator();
    AddTractor({{-6, 0, 0}, {6, 0, 0}});
    cat->GetTransform().SetPosition({0, 0, 0});
    // The 6 m to the cat take 1.5 s at 4 m/s, so the hit falls within this run.
    Run(2.0);
    EXPECT_TRUE(cat->flying);
    EXPECT_FALSE(cat->boxCollider->IsEnabled());
}

TEST_F(PropsTest, AGateSwingsItsAngleThenBack) {
    engine::GameObject* object = engine::CreateGameObject("Gate");
    auto* gate = object->AddComponent<RotatingGate>();
    const auto yaw = [object] {
        const glm::vec3 forward = object->GetTransform().GetForward();
        // Gives 0 when the gate faces +z and grows towards +x. The swing ends at 150 degrees,
        // below the 180 where the angle would jump to negative.
        return glm::degrees(std::atan2(forward.x, forward.z));
    };
    // 60 degrees in 3 s is 20 a second, so the turn at 150 comes after 7.5 s. The runs stop at 7.4
    // s, just before it, and at 7.6 s, just after.
    Run(3.0);
    EXPECT_NEAR(yaw(), 60.0f, 1.0f);
    Run(4.4);  // 148 degrees
    EXPECT_GT(gate->rotationSpeed, 0.0f);
    Run(0.2);  // past 150: back
    EXPECT_LT(gate->rotationSpeed, 0.0f);
    const float turned = yaw();
    EXPECT_NEAR(turned, 148.0f, 1.0f);  // 0.1 s on the way back
    // Now at 15.1 s. A full swing out and back takes 15 s, so the gate is about 2 degrees into the
    // next one, within the tolerance of 3.
    Run(7.5);
    EXPECT_NEAR(yaw(), 0.0f, 3.0f);  // back, and 0.1 s into the next swing
    EXPECT_GT(gate->rotationSpeed, 0.0f);
}

}  // namespace
