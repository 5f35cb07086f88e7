#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class Cat;
class Dog;

// The level's coordinator between the player's taps and the characters. A
// finished single tap on a milkable animal inside the fence orders the
// player's cat to milk it; one on the ground walks the cat to the nearest
// point of the path graph, marked by a small circle. It also drops cats on
// the start spot, throws them when a dog bites or the tractor hits, and
// answers the dogs' and hams' questions.
//
// The level controller disables this component during pause and the
// tutorial; no tap is handled then.
class CharactersManager : public engine::Component {
    ENGINE_COMPONENT(CharactersManager)
  public:
    static inline const std::string MILKABLE_TAG = "Milkable";
    static inline const std::string CAT_FEMALE_TAG = "catFemale";
    // A ground tap this near the current marker keeps that marker.
    static constexpr float MIN_MAGNITUDE = 0.5f;

    // Layers a tap's ray passes through.
    static inline const std::string NAVMESH_AND_RAYCAST_IGNORE_LAYER = "NavMesh And Raycast Ignore";
    static inline const std::string IGNORE_RAYCAST_LAYER = "Ignore Raycast";
    static inline const std::string MINIMAP_CAMERA_LAYER = "MinimapCamera";

    static constexpr float MARKER_LIFT = 0.05f;      // the marker sits just above the ground
    static constexpr float FREE_SPOT_RADIUS = 0.5f;  // an occupant this near takes a spot
    static constexpr int FREE_SPOT_STEPS = 10;       // steps of the free-spot search
    static constexpr float DROP_HEIGHT = 5.0f;       // a placed cat falls from this high
    static inline const glm::vec3 DROP_ROTATION{10.0f, 45.0f, 0.0f};
    static constexpr float THROW_STOP_DELAY = 1.8f;   // seconds a thrown cat flies
    static constexpr float LOSE_A_LIFE_DELAY = 2.0f;  // seconds from a throw to the respawn

    // The scene's coordinator; the first one wins, a later duplicate removes
    // its own component. A coordinator of an unloaded scene reads as absent.
    static inline engine::Ref<CharactersManager> singleton;

    // --- placing cats -------------------------------------------------------------------
    // Drops the player's cat on the start spot, then walks it to the nearest
    // free spot (marker and walk, as for a ground tap).
    void PutMyCatInInitialPosition();
    // Drops the cat 5 units above the start spot plus offset and returns the
    // free spot found from there.
    glm::vec3 PutCatInInitialPosition(Cat* cat, glm::vec3 offset);
    // The spot itself when no occupant other than the cat is within 0.5 of it;
    // else the first free spot of up to 10 unit steps: +x while that stays
    // inside the fence, else +z, else -x, else -z. After 10 taken steps the
    // last one is returned anyway.
    glm::vec3 GetFreeCatSpot(const Cat* cat, glm::vec3 spot) const;

    // --- taps -----------------------------------------------------------------------------
    // Whether this frame holds a tap to act on: time runs, exactly one finger,
    // the camera neither pans nor zooms, the touch has just ended, no UI
    // element lies under it, and the player's cat may move.
    bool IsTapToHandle() const;
    // A finished tap at a screen point: a milk order, a walk order or nothing.
    void HandleTap(const glm::vec2& screenPoint);
    // Layers the tap's ray sees.
    static int GetTapLayerMask();
    // Walk order to the graph point p, on the ground, with the marker.
    void CreateTouchObjectAndMoveCatPosition(glm::vec3 point);
    // Ends milking, then keeps a marker within MIN_MAGNITUDE of the position
    // or replaces it with a new one there.
    void CreateTouchObject(glm::vec3 position);
    void RemoveTouchObject();

    // --- throws -----------------------------------------------------------------------------
    // A cat's contact with a dog began; ignored while the dog heads for or eats
    // a ham or while the player's cat flies.
    void DogCatCollide(Dog* dog, Cat* cat);
    // A cat's contact with the tractor began.
    void TractorCollide(glm::vec3 contactPosition, Cat* cat);

    // --- dogs and hams ------------------------------------------------------------------------
    // The free dog in its attack mood nearest to the graph point nearest to
    // point (the first listed wins a tie), or nullptr.
    Dog* FindTheClosestDogFreeInAttackMood(glm::vec3 point) const;
    // Sends every dog that is not eating, not heading here already and not
    // heading to a strictly nearer ham; true when at least one was sent.
    bool AttractDogs(engine::GameObject* ham);
    // Calls every dog that is not eating off this ham.
    void StopFollowingHam(engine::GameObject* ham);

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- state ------------------------------------------------------------------------
    engine::Ref<engine::Camera> mainCamera;            // taken at creation
    engine::Ref<engine::GameObject> selectedPosition;  // the tap marker shown, if any
    std::vector<engine::Ref<Dog>> dogList;             // collected at start

    // --- set in the scene -------------------------------------------------------------
    engine::Ref<engine::GameObject> positionCircle;  // the marker template
    // Parent of the level's characters and props; its direct children are
    // the occupants of the free-spot search, its dogs the dog list.
    engine::Ref<engine::GameObject> levelObjectsContainer;

  private:
    void Throw(Cat* cat, glm::vec3 from);
    bool IsSpotTaken(const Cat* cat, const glm::vec3& spot) const;
    static const std::vector<glm::vec3>& FencesPoints();
    static glm::vec3 NearestGraphPoint(const glm::vec3& point);
};
