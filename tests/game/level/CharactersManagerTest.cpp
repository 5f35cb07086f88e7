/*
 * Builds a small fenced farm and drives the coordinator in two ways: by finger taps that go
 * through the input layer and the camera, and by direct calls for placing cats, throws, dogs and
 * hams. Results are read from the cat's walk target, its flags and the position marker. ResetCat
 * plants a target that no tap can produce, so any other value means that an order came through.
 * Removed objects vanish at the end of a frame, so checks for a missing marker run a frame first.
 * Several tests call TearDown and SetUp between cases to start from a fresh farm.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Cow.h"
#include "game/characters/Dog.h"
#include "game/characters/MyCat.h"
#include "game/hud/CameraController.h"
#include "game/level/CharactersManager.h"
#include "game/level/FenceLayout.h"
#include "game/level/Milkable.h"
#include "tests/game/level/LevelRunFixture.h"

namespace {

using level_run_test::BareLevelManager;

constexpr float EPS = 1e-3f;

// Compares each axis separately, so a failure shows which one is off. Callers pass a wider
// tolerance for angles.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = EPS) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The smallest farm a tap can act on: a square fence from -5 to 5 on x and z
// over a 40 x 40 ground, a camera looking down at it, the player's cat under
// the level objects' container, a marker template and the coordinator.
class CharactersManagerTest : public level_run_test::LevelRunFixture {
  public:
    // Also called in the middle of tests, right after TearDown, so it has to rebuild the whole
    // farm and reassign the fixture's pointers each time.
    void SetUp() override {
        LevelRunFixture::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        // These statics could still refer to the previous farm. The coordinator's matters most:
        // with one registered, a new coordinator would count as the second and remove itself.
        engine::NavMesh::SetCurrent(nullptr);
        MyCat::singleton = nullptr;
        CameraController::singleton = nullptr;
        CharactersManager::singleton = nullptr;

        AddLevel()->SetCatPosition(glm::vec3(0.0f));

        engine::GameObject* fence = engine::CreateGameObject("Fence");
        fence->AddComponent<FenceLayout>()->points = {
            {-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f}};
        manager = engine::CreateGameObject("LevelManager")->AddComponent<BareLevelManager>();
        manager->initialCatPositionFence = fence;
        // Called by hand once the fence is assigned, so the fence points are ready before the
        // first frame and for tests that read them.
        manager->SetFencesPoints();
        LevelManager::singleton = manager;

        engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
        cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
        // 15 up and 15 back with a pitch of 45 degrees puts the origin at the centre of the
        // picture.
        cameraObject->GetTransform().SetPosition({0.0f, 15.0f, -15.0f});
        cameraObject->GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
        camera = cameraObject->AddComponent<engine::Camera>();

        engine::GameObject* ground = engine::CreateGameObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. It reaches to 20 on x
        // and z, well past the fence at 5, so taps outside the fence still hit ground.
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});

        container = engine::CreateGameObject("LevelObjects");
        engine::GameObject* catObject =
            engine::CreateGameObject("MyCat", &container->GetTransform());
        catObject->SetTag("Cat");
        cat = catObject->AddComponent<MyCat>();

        engine::GameObject* marker = engine::CreateGameObject("PositionCircle");
        // The template is inactive, so an active marker in a test must be a copy that the
        // coordinator switched on.
        marker->SetActive(false);

        engine::GameObject* coordinatorObject = engine::CreateGameObject("CharactersManager");
        coordinator = coordinatorObject->AddComponent<CharactersManager>();
        coordinator->positionCircle = marker;
        coordinator->levelObjectsContainer = container;
        RunFrames(1);  // every Start
        // Comes after the frame, so that nothing ordered during start-up is taken for a tap's
        // order.
        ResetCat();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        // Some cases stop time, and the scale is static, so it would otherwise stay at 0 for
        // whatever runs next.
        engine::Time::timeScale = 1.0f;
        LevelRunFixture::TearDown();
    }

    // A sentinel target, so that a walk order shows.
    void ResetCat() {
        cat->movePosition = NO_ORDER;
        cat->moving = false;
    }
    // An exact comparison is enough, since the sentinel is assigned and not computed.
    bool WasOrderedToWalk() const { return cat->movePosition != NO_ORDER; }

    glm::vec2 ScreenPointOf(const glm::vec3& world) const {
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    // A finger tap through the input layer on where the camera sees the
    // point: Began in the first frame, Ended (and handled) in the second.
    void TapWorld(const glm::vec3& world) {
        engine::Input::Tap(ScreenPointOf(world));
        RunFrames(2);
    }
    // Occupants go under the level objects' container, the same parent as the cat, which is the
    // container handed to the coordinator.
    engine::GameObject* AddOccupant(const std::string& name, const glm::vec3& position) {
        engine::GameObject* object = engine::CreateGameObject(name, &container->GetTransform());
        object->GetTransform().SetPosition(position);
        return object;
    }
    Dog* AddDog(const std::string& name, const glm::vec3& position) {
        return AddOccupant(name, position)->AddComponent<Dog>();
    }

    // Far outside both the fence and the ground, so no tap on the farm can produce it.
    static inline const glm::vec3 NO_ORDER{-999.0f, -999.0f, -999.0f};

    BareLevelManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* container = nullptr;
    MyCat* cat = nullptr;
    CharactersManager* coordinator = nullptr;
};

// --- the tap gate ----------------------------------------------------------------------------

TEST_F(CharactersManagerTest, EachConditionOfTheTapGateStopsAWalkOrder) {
    const glm::vec3 target{2.0f, 0.0f, 1.0f};
    // The defaults describe a lifted finger and a refused tap, so a case names only what differs.
    // The first case is the control: it shows that the same tap does walk the cat when nothing
    // blocks it.
    struct Case {
        std::string name;
        std::function<void(CharactersManagerTest&)> arrange;
        bool lifts = true;  // false: the finger stays down
        bool walks = false;
    };
    const std::vector<Case> cases = {
        {"all conditions hold", [](CharactersManagerTest&) {}, true, true},
        {"time scale 0", [](CharactersManagerTest&) { engine::Time::timeScale = 0.0f; }},
        {"two fingers",
         [](CharactersManagerTest&) {
             // Finger 1 joins the tapping finger 0, which makes two touches at once.
             engine::Input::PressFinger(1, {50.0f, 50.0f});
         }},
        {"camera panning",
         [](CharactersManagerTest&) {
             engine::CreateGameObject("Camera Rig")->AddComponent<CameraController>()->panning =
                 true;
         }},
        {"camera zooming",
         [](CharactersManagerTest&) {
             engine::CreateGameObject("Camera Rig")->AddComponent<CameraController>()->zooming =
                 true;
         }},
        {"touch not ended", [](CharactersManagerTest&) {}, false},
        {"pointer over UI",
         [target](CharactersManagerTest& t) {
             engine::GameObject* canvas = engine::CreateUIObject("HUD");
             canvas->AddComponent<engine::Canvas>();
             engine::GameObject* button = engine::CreateUIObject("Button", &canvas->GetTransform());
             auto* rect = dynamic_cast<engine::RectTransform*>(&button->GetTransform());
             // With both anchors at the corner, the anchored position counts from the screen's
             // origin, so the tap's screen point can be used as it is and the button lies right
             // under the finger.
             rect->SetAnchorMin(glm::vec2(0.0f));
             rect->SetAnchorMax(glm::vec2(0.0f));
             rect->SetAnchoredPosition(t.ScreenPointOf(target));
             button->AddComponent<engine::Image>();
         }},
        {"cat may not move", [](CharactersManagerTest& t) { t.cat->steppingBack = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases leave stopped time, extra objects or cat flags behind, so each gets a new farm.
        // The arrange step runs after SetUp and reads the cat through its argument, which gives it
        // the new pointer.
        TearDown();
        SetUp();
        if (c.lifts) {
            engine::Input::Tap(ScreenPointOf(target));
        } else {
            // Pressed without a release, so the touch does not end during the frames below.
            engine::Input::PressFinger(0, ScreenPointOf(target));
        }
        c.arrange(*this);  // after the tap, so that the tapping finger is touch 0
        // One frame more than the two a tap needs, so a missing order is not just a late one.
        RunFrames(3);
        EXPECT_EQ(WasOrderedToWalk(), c.walks);
        EXPECT_EQ(coordinator->selectedPosition.Get() != nullptr, c.walks);
        if (c.walks) ExpectNear(cat->movePosition, target);
    }
}

TEST_F(CharactersManagerTest, TheEndOfARealPanOrPinchIsNoTapButAShortTapStillIs) {
    // The level camera on the main camera, with the fence around the farm.
    engine::GameObject* posts = engine::CreateGameObject("Posts");
    for (const glm::vec3& corner : manager->GetFencesPoints())
        engine::CreateGameObject("Shear2", &posts->GetTransform())
            ->GetTransform()
            .SetPosition(corner);
    // Added after the corner posts exist, so they are in place when the controller's first frame
    // runs.
    camera->GetGameObject().AddComponent<CameraController>();
    RunFrames(1);
    // Taken once, before any gesture. Pan and pinch work in screen pixels, so it stays valid for
    // them even if the camera moves; the short tap works out its own point afresh.
    const glm::vec2 start = ScreenPointOf({2.0f, 0.0f, 1.0f});
    struct Case {
        const char* name;
        std::function<void()> gesture;
        bool walks;
    };
    const Case cases[] = {
        {"pan",
         [&] {
             engine::Input::PressFinger(0, start);
             RunFrames(1);
             for (int i = 1; i <= 6; ++i) {
                 // Each position is measured from the start and not from the last one, so the
                 // finger ends 6 x 12 = 72 pixels away.
                 engine::Input::MoveFinger(0, start + glm::vec2(12.0f * i, 0.0f));
                 RunFrames(1);
             }
             engine::Input::ReleaseFinger(0);
             RunFrames(3);
         },
         false},
        {"pinch, one finger lifted first",
         [&] {
             engine::Input::PressFinger(0, start);
             engine::Input::PressFinger(1, start + glm::vec2(100.0f, 0.0f));
             RunFrames(1);
             // The gap between the fingers doubles from 100 to 200 pixels, which makes the gesture
             // a pinch.
             engine::Input::MoveFinger(1, start + glm::vec2(200.0f, 0.0f));
             RunFrames(1);
             engine::Input::ReleaseFinger(1);
             RunFrames(2);
             engine::Input::ReleaseFinger(0);  // the last finger lifts alone
             RunFrames(3);
         },
         false},
        {"short tap",
         [&] {
             // Runs last, after both gestures, so it also shows that a finished pan or pinch does
             // not block later taps.
             TapWorld({2.0f, 0.0f, 1.0f});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one farm, so the sentinel is planted again, and two idle frames separate
        // this gesture from the one before.
        ResetCat();
        RunFrames(2);
        c.gesture();
        EXPECT_EQ(WasOrderedToWalk(), c.walks);
    }
}

TEST_F(CharactersManagerTest, ADisabledCoordinatorHandlesNoTap) {
    coordinator->SetEnabled(false);
    TapWorld({2.0f, 0.0f, 1.0f});
    EXPECT_FALSE(WasOrderedToWalk());
}

// --- tap position --------------------------------------------------------------------------------

TEST_F(CharactersManagerTest, AGroundTapWalksTheCatThroughTheRealInputPath) {
    TapWorld({2.0f, 0.0f, -3.0f});
    ASSERT_TRUE(WasOrderedToWalk());
    ExpectNear(cat->movePosition, {2.0f, 0.0f, -3.0f});
    EXPECT_TRUE(cat->moving);
    // A ground tap must not leave the cat on its way to an animal.
    EXPECT_FALSE(cat->movingToMilkable);
    const engine::GameObject* marker = coordinator->selectedPosition.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsActiveSelf());
    ExpectNear(marker->GetTransform().GetPosition(), {2.0f, CharactersManager::MARKER_LIFT, -3.0f});
}

TEST_F(CharactersManagerTest, TapsOutsideTheFenceOnTheSkyOrOnIgnoredLayersDoNothing) {
    // Outside the fence on the ground.
    TapWorld({8.0f, 0.0f, 0.0f});
    EXPECT_FALSE(WasOrderedToWalk());
    // An animal standing outside the fence.
    engine::GameObject* cow = engine::CreateGameObject("Cow");
    // The tag, collider and component match those of the cow in the milk order test, so the place
    // outside the fence is what rules this one out.
    cow->SetTag(CharactersManager::MILKABLE_TAG);
    cow->GetTransform().SetPosition({8.0f, 0.5f, 3.0f});
    cow->AddComponent<engine::BoxCollider>();
    auto* milkable = cow->AddComponent<Cow>();
    TapWorld({8.0f, 0.5f, 3.0f});
    EXPECT_EQ(cat->selectedMilkable.Get(), nullptr);
    EXPECT_NE(cat->selectedMilkable.Get(), milkable);
    // The sky above the far edge of the ground.
    const engine::Rect screen = camera->GetPixelRect();
    // Two pixels below the top edge. The ray misses the ground if it comes down to y = 0 beyond z
    // = 20, the far edge.
    engine::Input::Tap({screen.x + screen.width * 0.5f, screen.y + screen.height - 2.0f});
    RunFrames(2);
    EXPECT_FALSE(WasOrderedToWalk());
}

TEST_F(CharactersManagerTest, TheRayPassesThroughTheThreeIgnoredLayers) {
    const int navIgnore =
        engine::LayerMask::AddLayer(CharactersManager::NAVMESH_AND_RAYCAST_IGNORE_LAYER);
    const int minimap = engine::LayerMask::AddLayer(CharactersManager::MINIMAP_CAMERA_LAYER);
    // A negative index would mean that the layer was not added, and the later SetLayer calls would
    // make no sense.
    ASSERT_GE(navIgnore, 0);
    ASSERT_GE(minimap, 0);
    const int layers[] = {navIgnore, minimap, engine::LayerMask::IGNORE_RAYCAST_LAYER};
    for (int layer : layers) {
        SCOPED_TRACE(layer);
        ResetCat();
        // A screen over the ground outside the fence: hit, the tap would be dropped.
        engine::GameObject* blocker = engine::CreateGameObject("Blocker");
        blocker->SetLayer(layer);
        blocker->GetTransform().SetPosition({1.0f, 2.0f, 1.0f});
        // The sheet spans -9 to 11 on x and z at height 2. The ray from (0, 15, -15) to (1, 0, 1)
        // crosses that height near (0.87, -1.13), so it has to pass through the sheet to reach the
        // ground.
        blocker->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 0.1f, 20.0f});
        TapWorld({1.0f, 0.0f, 1.0f});
        EXPECT_TRUE(WasOrderedToWalk());
        // Removed before the next layer's turn, so each pass tests one layer alone; the frame
        // after it lets the removal take effect.
        engine::Destroy(blocker);
        RunFrames(1);
    }
    // Checks the mask itself too: an ignored layer is out, while the default layer is still in.
    EXPECT_FALSE(engine::LayerMask(CharactersManager::GetTapLayerMask()).Contains(navIgnore));
    EXPECT_TRUE(engine::LayerMask(CharactersManager::GetTapLayerMask())
                    .Contains(engine::LayerMask::DEFAULT_LAYER));
}

TEST_F(CharactersManagerTest, ATapOnAnAnimalInsideTheFenceIsAMilkOrder) {
    engine::GameObject* cow = engine::CreateGameObject("Cow");
    cow->SetTag(CharactersManager::MILKABLE_TAG);
    cow->GetTransform().SetPosition({3.0f, 0.5f, 2.0f});
    cow->AddComponent<engine::BoxCollider>();
    auto* milkable = cow->AddComponent<Cow>();
    // A ground tap first, so that there is a marker for the milk order to remove.
    TapWorld({1.0f, 0.0f, -1.0f});
    ASSERT_NE(coordinator->selectedPosition.Get(), nullptr);

    TapWorld({3.0f, 0.5f, 2.0f});
    EXPECT_EQ(cat->selectedMilkable.Get(), milkable);
    EXPECT_TRUE(cat->movingToMilkable);
    RunFrames(1);
    EXPECT_EQ(coordinator->selectedPosition.Get(), nullptr) << "a milk order removes the marker";
}

TEST_F(CharactersManagerTest, AGroundTapNearTheMarkerKeepsItAFartherOneReplacesIt) {
    struct Case {
        float gap;
        bool keeps;
    };
    // The two gaps lie on either side of the distance at which a marker is replaced, so that
    // distance is between 0.4 and 0.6.
    const Case cases[] = {{0.4f, true}, {0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        TearDown();
        SetUp();
        TapWorld({1.0f, 0.0f, 1.0f});
        const engine::GameObject* first = coordinator->selectedPosition.Get();
        ASSERT_NE(first, nullptr);
        // Unlike the raw pointer, which is only compared and not followed once the marker may be
        // gone, this reference turns null when its object is destroyed.
        const engine::Ref<engine::GameObject> firstRef(coordinator->selectedPosition);

        const glm::vec3 second{1.0f + c.gap, 0.0f, 1.0f};
        TapWorld(second);
        RunFrames(1);  // destroys take effect at the end of a frame
        // The cat goes to the second point in both cases; keeping the marker does not keep the old
        // walk target.
        ExpectNear(cat->movePosition, second);
        const engine::GameObject* now = coordinator->selectedPosition.Get();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now == first, c.keeps);
        EXPECT_EQ(firstRef.Get() != nullptr, c.keeps) << "a replaced marker is destroyed";
        // A kept marker stays at x = 1 although the cat walks to 1.4; a replacement stands at the
        // new point, x = 1.6.
        const glm::vec3 markerAt = c.keeps ? glm::vec3(1.0f, 0.0f, 1.0f) : second;
        ExpectNear(now->GetTransform().GetPosition(),
                   markerAt + glm::vec3(0.0f, CharactersManager::MARKER_LIFT, 0.0f));
    }
}

// --- placing cats
// ---------------------------------------------------------------------------------

TEST_F(CharactersManagerTest, TheFreeSpotSearchStepsAroundOccupantsInsideTheFence) {
    struct Case {
        std::string name;
        glm::vec3 start;
        std::vector<glm::vec3> occupants;
        glm::vec3 expected;
    };
    // A spot is taken when an occupant is nearer than 0.5. The search then steps by 1, trying +x,
    // +z and -x in that order and skipping those that leave the fence; -z is the last resort and
    // is not held to the fence. From (4.5, 0) the +x step would reach 5.5, past the fence at 5, so
    // the result is (4.5, 1).
    std::vector<Case> cases = {
        {"free start spot", {0, 0, 0}, {}, {0, 0, 0}},
        {"an occupant exactly 0.5 away leaves it free", {0, 0, 0}, {{0.5f, 0, 0}}, {0, 0, 0}},
        {"+x", {0, 0, 0}, {{0.2f, 0, 0}}, {1, 0, 0}},
        {"+x taken too: another +x", {0, 0, 0}, {{0, 0, 0}, {1, 0, 0}}, {2, 0, 0}},
        {"+z when +x leaves the fence", {4.5f, 0, 0}, {{4.5f, 0, 0}}, {4.5f, 0, 1}},
        {"-x when +x and +z leave the fence", {4.5f, 0, 4.5f}, {{4.5f, 0, 4.5f}}, {3.5f, 0, 4.5f}},
        {"-z, unfenced, when the rest leaves the fence", {20, 0, 20}, {{20, 0, 20}}, {20, 0, 19}},
        {"the height is kept", {0, 2, 0}, {{0, 2, 0}}, {1, 2, 0}},
    };
    // Starts outside the fence, so each step goes along -z: 20 - 10 = 10 after ten steps. The
    // occupants stand from z = 20 down to 9, so the returned spot is itself taken; the limit ends
    // the search, not a free place.
    Case capped{"after 10 taken steps the 10th is returned", {20, 0, 20}, {}, {20, 0, 10}};
    for (int k = 0; k <= 11; ++k) capped.occupants.push_back({20.0f, 0.0f, 20.0f - k});
    cases.push_back(capped);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> added;
        for (const glm::vec3& p : c.occupants) added.push_back(AddOccupant("Dog", p));
        cat->GetTransform().SetPosition(c.start);  // the cat's own object never counts
        ExpectNear(coordinator->GetFreeCatSpot(cat, c.start), c.expected);
        // Switching the occupants off frees the start spot for the second search and also clears
        // the farm for the next case.
        for (engine::GameObject* o : added) o->SetActive(false);  // inactive: no occupant
        ExpectNear(coordinator->GetFreeCatSpot(cat, c.start), c.start);
    }
}

TEST_F(CharactersManagerTest, PlacingTheCatDropsItAndWalksItToTheFreeSpot) {
    Level::GetSingleton()->SetCatPosition({1.0f, 0.0f, 2.0f});
    // The cow stands exactly on the level's cat position. The cat is still dropped above it, at
    // (1, 2), but walks on to the next free spot, (2, 2).
    AddOccupant("Cow", {1.0f, 0.0f, 2.0f});
    coordinator->PutMyCatInInitialPosition();
    // StartFalling may move the cat at once; the drop point is set before it.
    EXPECT_NEAR(cat->GetTransform().GetPosition().x, 1.0f, EPS);
    EXPECT_NEAR(cat->GetTransform().GetPosition().z, 2.0f, EPS);
    EXPECT_NEAR(cat->GetTransform().GetPosition().y, CharactersManager::DROP_HEIGHT, EPS);
    ExpectNear(cat->GetTransform().GetEulerAngles(), {10.0f, 45.0f, 0.0f}, 0.01f);
    ExpectNear(cat->movePosition, {2.0f, 0.0f, 2.0f});
    ASSERT_NE(coordinator->selectedPosition.Get(), nullptr);

    // The second argument is an offset from the level's cat position: (1, 0, 2) + (0, 0, -0.8) =
    // (1, 0, 1.2).
    const glm::vec3 spot = coordinator->PutCatInInitialPosition(cat, {0.0f, 0.0f, -0.8f});
    ExpectNear(spot, {1.0f, 0.0f, 1.2f});  // 0.8 from the cow: free
}

// --- throws
// -------------------------------------------------------------------------------------------

TEST_F(CharactersManagerTest, ABiteThrowsTheCatUnlessTheDogWantsAHamOrTheCatFlies) {
    struct Case {
        std::string name;
        bool dogToHam, dogEating, catFlying, throws;
    };
    const Case cases[] = {
        {"a free dog bites", false, false, false, true},
        {"a dog heading to a ham", true, false, false, false},
        {"a dog eating", false, true, false, false},
        {"the player's cat flies already", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Sets a marker first, because its removal is the sign of a throw that these cases look
        // for.
        TapWorld({1.0f, 0.0f, 1.0f});
        ASSERT_NE(coordinator->selectedPosition.Get(), nullptr);
        Dog* dog = AddDog("Dog", {2.0f, 0.0f, 1.0f});
        // The states are set directly, so no dog has to walk or eat before the bite.
        dog->movingToHam = c.dogToHam;
        dog->eating = c.dogEating;
        cat->flying = c.catFlying;
        coordinator->DogCatCollide(dog, cat);
        RunFrames(1);
        EXPECT_EQ(coordinator->selectedPosition.Get() == nullptr, c.throws);
        // In the last case the cat flies because the test said so, not because of the bite. The
        // marker check above tells the two apart.
        EXPECT_EQ(cat->flying, c.throws || c.catFlying);
    }
}

TEST_F(CharactersManagerTest, TheTractorThrowsTheCatEvenWhileItFlies) {
    TapWorld({1.0f, 0.0f, 1.0f});
    // Flying already, so the flag cannot prove the throw; the missing marker does.
    cat->flying = true;
    coordinator->TractorCollide({2.0f, 0.0f, 1.0f}, cat);
    RunFrames(1);
    EXPECT_EQ(coordinator->selectedPosition.Get(), nullptr);
    EXPECT_TRUE(cat->flying);
}

// --- dogs and hams
// ---------------------------------------------------------------------------------------

TEST_F(CharactersManagerTest, TheClosestFreeAttackingDogIsChosenTheFirstListedOnATie) {
    // Equally far from the point, on either side.
    Dog* first = AddDog("First", {-2.0f, 0.0f, 0.0f});
    Dog* second = AddDog("Second", {2.0f, 0.0f, 0.0f});
    Dog* hidden = AddDog("Hidden", {0.5f, 0.0f, 0.0f});
    // The nearest of the three at 0.5, but inactive, so it must stay out of the list and can never
    // be chosen below.
    hidden->GetGameObject().SetActive(false);
    // These dogs were added after the coordinator's first Start, so the list has to be collected
    // once more.
    coordinator->Start();  // collects the dogs again
    ASSERT_EQ(coordinator->dogList.size(), 2u);

    struct Case {
        std::string name;
        bool firstAttacks, firstToHam, secondAttacks;
        float secondX;
        Dog* expected;
    };
    const Case cases[] = {
        {"a tie: the first listed", true, false, true, 2.0f, first},
        {"the second strictly nearer", true, false, true, 1.9f, second},
        {"the first calm", false, false, true, 2.0f, second},
        {"the first heading to a ham", true, true, true, 2.0f, second},
        {"no dog attacks", false, false, false, 2.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first->attackMood = c.firstAttacks;
        first->movingToHam = c.firstToHam;
        second->attackMood = c.secondAttacks;
        // First stays at distance 2 while Second moves between 2.0 and 1.9, which turns the tie
        // into a clear win. Moods and ham flags are set anew for each case, since the dogs are
        // shared.
        second->GetTransform().SetPosition({c.secondX, 0.0f, 0.0f});
        EXPECT_EQ(coordinator->FindTheClosestDogFreeInAttackMood(glm::vec3(0.0f)), c.expected);
    }
}

TEST_F(CharactersManagerTest, AHamDrawsTheDogsWithoutANearerHam) {
    Dog* eater = AddDog("Eater", {0.0f, 0.0f, 0.0f});
    Dog* loyal = AddDog("Loyal", {0.0f, 0.0f, 3.0f});     // its ham is nearer than the new one
    Dog* fickle = AddDog("Fickle", {0.0f, 0.0f, -3.0f});  // its ham is farther
    Dog* idle = AddDog("Idle", {3.0f, 0.0f, 0.0f});
    // Collects the four dogs before any ham is offered; a dog missing from the list would not be
    // drawn.
    coordinator->Start();
    engine::GameObject* nearHam = AddOccupant("NearHam", {0.0f, 0.0f, 4.0f});
    engine::GameObject* farHam = AddOccupant("FarHam", {0.0f, 0.0f, 10.0f});
    engine::GameObject* newHam = AddOccupant("NewHam", {0.0f, 0.0f, -1.0f});
    eater->eating = true;
    loyal->StartMovingToHam(nearHam);
    fickle->StartMovingToHam(farHam);

    // Loyal is 1 from its ham and 4 from the new one, so it stays. Fickle is 13 from its ham and 2
    // from the new one, so it turns round. Idle has no ham and comes; Eater is only 1 away but
    // busy eating. The result is true because at least one dog changed its course.
    EXPECT_TRUE(coordinator->AttractDogs(newHam));
    EXPECT_FALSE(eater->IsMovingToHam(newHam));
    EXPECT_TRUE(loyal->IsMovingToHam(nearHam));
    EXPECT_TRUE(fickle->IsMovingToHam(newHam));
    EXPECT_TRUE(idle->IsMovingToHam(newHam));
    EXPECT_FALSE(coordinator->AttractDogs(newHam)) << "every free dog heads there already";

    // Releases just the dogs bound to this ham, so Fickle and Idle stop.
    coordinator->StopFollowingHam(newHam);
    EXPECT_FALSE(fickle->movingToHam);
    EXPECT_FALSE(idle->movingToHam);
    EXPECT_TRUE(loyal->IsMovingToHam(nearHam)) << "another ham's dog keeps going";
}

TEST_F(CharactersManagerTest, ASecondCoordinatorRemovesItself) {
    auto* second = engine::CreateGameObject("Second")->AddComponent<CharactersManager>();
    // The second coordinator may be gone after this frame, so the check looks at the singleton and
    // does not follow the pointer.
    RunFrames(1);
    EXPECT_EQ(CharactersManager::singleton.Get(), coordinator);
    (void)second;
}

}  // namespace
