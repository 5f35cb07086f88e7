/*
 * Turns a LevelLayout into the farm's scene objects and its current navmesh. BuildFarm runs the
 * steps in order: ground, fence, hidden templates, then animals, props and hazards under one
 * container. The smoke object made by BuildTemplates is passed into every BuildAnimal call, so the
 * templates have to come before the animals. Each animal starts from the values in LookOf, then
 * gets its Milkable component, and the later helpers fill that component's fields with the mood
 * icon, gas, animator and agent. Objects that other code has to find are handed out through
 * LevelSceneRefs.
 */
#include "content/LevelSceneParts/FarmBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "content/FarmNavMesh.h"
#include "content/LevelLayout.h"
#include "content/LevelSceneParts/FarmParts.h"
#include "content/LevelSceneParts/HazardsBuilder.h"
#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/meshes/FarmMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/characters/BlackSheep.h"
#include "game/characters/Camel.h"
#include "game/characters/Cow.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Sheep.h"
#include "game/level/FenceLayout.h"

namespace content {

namespace {
using AnimalKind = LevelLayout::AnimalKind;

// Posts and rails both carry this tag, so code that tests for it treats the whole fence alike.
const std::string FENCE_TAG = "Fence";
const std::string FENCE_POST_NAME = "Shear2";
// Layer for smoke, tap marker, gas and mood icons; BuildFarm looks its number up once and passes
// it down.
const std::string IGNORE_LAYER = "NavMesh And Raycast Ignore";
// The rail and post sizes below shape the colliders only; the visible meshes are not scaled by
// them. Posts stand 0.3 higher than the rails.
constexpr float RAIL_HEIGHT = 1.0f;
constexpr float RAIL_THICKNESS = 0.15f;
constexpr float POST_SIZE = 0.25f;
constexpr float POST_HEIGHT = 1.3f;

// The ground is one object with a height field for physics and a flat quad for the look, so slopes
// exist in the collider but not in the drawn mesh.
void BuildTerrain(engine::Scene& scene, const LevelLayout& layout) {
    const LevelLayout::Terrain& ground = layout.terrain;
    engine::GameObject* terrain = scene.CreateGameObject("Terrain");
    terrain->SetTag("Terrain");
    // The floor of 0.1 keeps a zero or negative resolution from breaking the divisions below.
    const float resolution = std::max(ground.resolution, 0.1f);
    // Samples are grid points, not cells, hence the extra one: 10 units at resolution 3 need
    // ceil(3.33) = 4 cells and so 5 samples. Two is the least that can span a side.
    const int samplesX = std::max(2, static_cast<int>(std::ceil(ground.size.x / resolution)) + 1);
    const int samplesZ = std::max(2, static_cast<int>(std::ceil(ground.size.y / resolution)) + 1);
    // The layout's origin and size are flat pairs: their y is the world's z.
    const glm::vec3 origin(ground.origin.x, 0.0f, ground.origin.y);
    auto* collider = terrain->AddComponent<engine::TerrainCollider>();
    // The heights come from the same GetTerrainHeight that OnGround calls, so objects placed
    // through OnGround match this collider at its sample points.
    collider->SetHeightField(engine::HeightField::FromFunction(
        origin, ground.size, samplesX, samplesZ,
        [&ground](float x, float z) { return ground.GetTerrainHeight(x, z); }));

    // The engine has no terrain mesh kind: a ground quad under the farm
    // carries the look as its material.
    const glm::vec4 color = ground.look == "farEast" ? glm::vec4(0.62f, 0.72f, 0.38f, 1.0f)
                                                     : glm::vec4(0.42f, 0.70f, 0.30f, 1.0f);
    // Middle of the ground rectangle: origin (-20, -30) with size 40 by 60 gives (0, 0, 0). It is
    // used as a local offset, which works because the terrain object itself is never moved from
    // its default place.
    const glm::vec3 centre = origin + glm::vec3(ground.size.x / 2.0f, 0.0f, ground.size.y / 2.0f);
    AddScaledMesh(scene, *terrain, engine::MeshLibrary::QUAD, ground.look, color,
                  {ground.size.x, 1.0f, ground.size.y}, centre);
    // The renderer sits on the child that AddScaledMesh creates, so a lookup on the terrain object
    // alone would miss it.
    auto* renderer = terrain->GetComponentInChildren<engine::MeshRenderer>();
    if (renderer) renderer->SetCastShadows(false);
}

// Spans one rail between two posts. The rail's length runs along its local z, so the collider, the
// mesh scale and the yaw must all agree on that axis.
void BuildRail(engine::Scene& scene, engine::Transform& fence, const glm::vec3& a,
               const glm::vec3& b) {
    const glm::vec3 delta = b - a;
    // Measured in the ground plane, so a height difference does not count: from (0, 0, 0) to (3,
    // 1, 4) the rail is 5 long.
    const float length = glm::length(glm::vec2(delta.x, delta.z));
    // Two posts on the same spot give no direction and a collider without length, so no rail is
    // made.
    if (length < 1e-3f) return;
    engine::GameObject* rail = scene.CreateGameObject("Rail", &fence);
    rail->SetTag(FENCE_TAG);
    // The rail's origin is at its foot, midway between the posts; the collider centre is raised by
    // half the height to stand on it.
    rail->GetTransform().SetPosition((a + b) * 0.5f);
    // Yaw 0 points along +z, so x comes first in atan2: a delta of (1, 0, 0) gives 90 degrees,
    // which turns the rail's z axis onto +x.
    rail->GetTransform().SetRotation(Yaw(glm::degrees(std::atan2(delta.x, delta.z))));
    auto* collider = rail->AddComponent<engine::BoxCollider>();
    collider->SetSize({RAIL_THICKNESS, RAIL_HEIGHT, length});
    collider->SetCenter({0.0f, RAIL_HEIGHT / 2.0f, 0.0f});
    // Only z is stretched, so the mesh keeps the same thickness and height whatever the distance
    // between posts.
    AddScaledMesh(scene, *rail, farm_mesh::FENCE_RAIL, "fenceRail", {0.72f, 0.52f, 0.32f, 1.0f},
                  {1.0f, 1.0f, length});
}

// Builds the fence root first, since posts and rails become its children, then one post per
// position and a rail for each neighbouring pair.
void BuildFence(engine::Scene& scene, const LevelLayout& layout, LevelSceneRefs& refs) {
    engine::GameObject* fence = scene.CreateGameObject("InitialCatPositionFence");
    fence->GetTransform().SetPosition(layout.fence.position);
    // FenceLayout receives the layout's own points, while the posts below use the positions that
    // GetFencePostPositions returns.
    fence->AddComponent<FenceLayout>()->points = layout.fence.points;
    refs.initialCatPositionFence = fence;

    const std::vector<glm::vec3> posts = layout.GetFencePostPositions();
    for (const glm::vec3& position : posts) {
        engine::GameObject* post = scene.CreateGameObject(FENCE_POST_NAME, &fence->GetTransform());
        post->SetTag(FENCE_TAG);
        post->GetTransform().SetPosition(position);
        auto* collider = post->AddComponent<engine::BoxCollider>();
        collider->SetSize({POST_SIZE, POST_HEIGHT, POST_SIZE});
        collider->SetCenter({0.0f, POST_HEIGHT / 2.0f, 0.0f});
        AddMesh(*post, farm_mesh::FENCE_POST, "fencePost", {0.6f, 0.42f, 0.26f, 1.0f});
    }
    // The modulo closes the ring: four posts give rails 0-1, 1-2, 2-3 and 3-0. The size check
    // skips a single post, which would otherwise be joined to itself.
    for (std::size_t i = 0; i < posts.size() && posts.size() > 1; ++i)
        BuildRail(scene, fence->GetTransform(), posts[i], posts[(i + 1) % posts.size()]);
}

// Per-kind data that BuildAnimal turns into a mesh and colliders. The body height also decides how
// high the mood icon floats.
struct AnimalLook {
    const char* mesh;
    glm::vec4 color;
    glm::vec3 body;  // box size; a capsule uses x as its diameter
    // True for a capsule collider, false for a box of the full body size.
    bool capsule;
};

// The cow leaves the switch and shares the final return, so every path returns a value. With no
// default label, a compiler that checks enum switches can point out a newly added kind.
AnimalLook LookOf(AnimalKind kind) {
    switch (kind) {
        case AnimalKind::Sheep:
            return {farm_mesh::SHEEP, {0.95f, 0.95f, 0.92f, 1.0f}, {0.9f, 1.0f, 0.9f}, true};
        case AnimalKind::BlackSheep:
            return {farm_mesh::BLACK_SHEEP, {0.2f, 0.2f, 0.22f, 1.0f}, {0.9f, 1.0f, 0.9f}, true};
        case AnimalKind::Camel:
            return {farm_mesh::CAMEL, {0.82f, 0.66f, 0.42f, 1.0f}, {0.9f, 2.0f, 2.0f}, false};
        case AnimalKind::Cow:
            break;
    }
    return {farm_mesh::COW, {1.0f, 1.0f, 1.0f, 1.0f}, {0.9f, 1.4f, 2.0f}, false};
}

// Returns the common base so that BuildAnimal can fill the shared fields without knowing the kind;
// later steps get the concrete type back with dynamic_cast. A new kind needs an entry here as well
// as in LookOf, or it becomes a cow.
Milkable* AddAnimalComponent(engine::GameObject& object, AnimalKind kind) {
    switch (kind) {
        case AnimalKind::Sheep:
            return object.AddComponent<Sheep>();
        case AnimalKind::BlackSheep:
            return object.AddComponent<BlackSheep>();
        case AnimalKind::Camel:
            return object.AddComponent<Camel>();
        case AnimalKind::Cow:
            break;
    }
    return object.AddComponent<Cow>();
}

// A single short burst, not a loop. Whether it plays on awake is left to the caller.
engine::ParticleSystem* AddPuff(engine::GameObject& object) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    particles->SetLooping(false);
    particles->SetDuration(1.0f);
    particles->SetStartLifetime({0.6f, 1.0f});
    particles->SetShape(engine::ParticleSystem::Shape::Sphere);
    particles->SetShapeRadius(0.5f);
    return particles;
}

// The cow's gas: a puff of slow particles from behind the cow that
// confuses any cat they touch (particles collide with solid colliders).
void BuildGasCloud(engine::Scene& scene, engine::GameObject& animal, Cow& cow, int ignoreLayer) {
    engine::GameObject* gas = scene.CreateGameObject("Gas", &animal.GetTransform());
    // The tag comes from Cow itself, so the builder and the game code cannot drift apart on the
    // name.
    gas->SetTag(Cow::GAS_TAG);
    gas->SetLayer(ignoreLayer);
    // The cow's box is 2.0 long, so its rear is at z = -1.0. With the emission radius of 0.4 set
    // below, the puff starts between -0.9 and -1.7, right at the tail.
    gas->GetTransform().SetLocalPosition({0.0f, 0.5f, -1.3f});
    auto* cloud = gas->AddComponent<engine::ParticleSystem>();
    // Nothing is emitted until the cloud is played through the pointer stored in cow.gas.
    cloud->SetPlayOnAwake(false);
    cloud->SetLooping(false);
    // Read once at build time. Together with the rate below it sets the amount of gas: a duration
    // of 2 seconds would give about 80 particles.
    cloud->SetDuration(cow.gasDuration);
    cloud->SetRateOverTime(40.0f);
    cloud->SetStartLifetime({1.0f, 1.6f});
    cloud->SetStartSpeed({0.8f, 1.6f});
    cloud->SetStartSize({0.3f, 0.5f});
    cloud->SetStartColor({0.62f, 0.78f, 0.25f, 0.8f});
    cloud->SetShape(engine::ParticleSystem::Shape::Sphere);
    cloud->SetShapeRadius(0.4f);
    cloud->SetCollisionEnabled(true);
    cloud->SetLifetimeLoss(0.5f);
    cow.gas = cloud;
}

// What each kind reads from its scene: the animator, and for the roaming
// kinds their agent and body.
void WireAnimal(engine::GameObject& object, Milkable& milkable, engine::Rigidbody& body) {
    auto* animator = object.AddComponent<engine::Animator>();
    // Idle comes first because AddBoolStates takes the first name as the rest state.
    AddBoolStates(*animator, {"idle", "walk"});
    // Only the camel and the black sheep get an agent; for the others this is null. The kinds
    // tested here must match the branches below that store the agent, so a new roaming kind has to
    // be added in both places.
    auto* agent = [&]() -> CustomAIPath* {
        if (!dynamic_cast<Camel*>(&milkable) && !dynamic_cast<BlackSheep*>(&milkable))
            return nullptr;
        auto* path = object.AddComponent<CustomAIPath>();
        path->SetEndReachedDistance(0.2f);
        path->rb = &body;
        path->animator = animator;
        return path;
    }();
    // These are separate checks, not an else chain, so an object that matches more than one type
    // gets each matching part filled in.
    if (auto* cow = dynamic_cast<Cow*>(&milkable)) cow->animator = animator;
    if (auto* sheep = dynamic_cast<Sheep*>(&milkable)) sheep->animator = animator;
    if (auto* blackSheep = dynamic_cast<BlackSheep*>(&milkable)) {
        blackSheep->wander.aiPath = agent;
        blackSheep->wander.animator = animator;
        // The black sheep keeps its body directly as well as through the agent, while the camel
        // reaches it only through the agent.
        blackSheep->rb = &body;
    }
    if (auto* camel = dynamic_cast<Camel*>(&milkable)) {
        camel->wander.aiPath = agent;
        camel->wander.animator = animator;
    }
}

// Hangs the weather icon over the animal and gives the component both the object and its image,
// along with the names of the sprites it can switch between.
void BuildMood(engine::Scene& scene, engine::GameObject& animal, Milkable& milkable, float height,
               int ignoreLayer) {
    engine::GameObject* mood = scene.CreateGameObject("Mood", &animal.GetTransform());
    mood->SetLayer(ignoreLayer);
    // Measured from the feet: a sheep 1.0 high has its icon at 1.8, a camel 2.0 high at 2.8.
    mood->GetTransform().SetLocalPosition({0.0f, height + 0.8f, 0.0f});
    mood->GetTransform().SetLocalScale(glm::vec3(0.8f));
    // The icon is a camera-facing quad in the world; the Image holds the
    // sprite that the animal's stock calls for.
    auto* image = mood->AddComponent<engine::Image>();
    // The starting sprite matches sunSprite below, so the icon has a valid picture before the
    // stock first changes it.
    image->SetSprite("sun");
    // Keeps the icon from catching taps meant for what is behind it.
    image->SetRaycastTarget(false);
    auto* quad = AddMesh(*mood, engine::MeshLibrary::BILLBOARD, "mood", glm::vec4(1.0f));
    quad->SetCastShadows(false);
    milkable.mood = mood;
    milkable.moodImage = image;
    milkable.sunSprite = "sun";
    milkable.sunCloudSprite = "sunCloud";
    milkable.cloudSprite = "cloud";
    milkable.rainSprite = "rain";
    milkable.thunderSprite = "thunder";
}

// The order matters: the component has to exist before the mood, gas and wiring steps write into
// it, and WireAnimal also needs the rigidbody made above it.
void BuildAnimal(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout,
                 const LevelLayout::Animal& animal, int index, engine::GameObject& smoke,
                 int ignoreLayer) {
    const AnimalLook look = LookOf(animal.kind);
    // The index counts across all kinds: a sheep, a cow and another sheep are numbered (1), (2)
    // and (3).
    engine::GameObject* object =
        scene.CreateGameObject(std::string(LevelLayout::GetAnimalKindName(animal.kind)) + " (" +
                                   std::to_string(index) + ")",
                               &container);
    object->SetTag("Milkable");
    // The height comes from the ground, so the y of the layout position has no effect.
    object->GetTransform().SetPositionAndRotation(OnGround(layout, animal.position),
                                                  Yaw(animal.yaw));
    AddMesh(*object, look.mesh, LevelLayout::GetAnimalKindName(animal.kind), look.color);

    // The object's origin is at the feet, so either collider is raised by half its height to rest
    // on the ground.
    if (look.capsule) {
        auto* body = object->AddComponent<engine::CapsuleCollider>();
        body->SetRadius(look.body.x / 2.0f);
        // A capsule cannot be shorter than its diameter, so the height never drops below it. A
        // sheep gets radius 0.45 and height 1.0.
        body->SetHeight(std::max(look.body.y, look.body.x));
        body->SetCenter({0.0f, look.body.y / 2.0f, 0.0f});
    } else {
        auto* body = object->AddComponent<engine::BoxCollider>();
        body->SetSize(look.body);
        body->SetCenter({0.0f, look.body.y / 2.0f, 0.0f});
    }
    // The cats milk an animal while they touch this zone.
    auto* contact = object->AddComponent<engine::SphereCollider>();
    contact->SetTrigger(true);
    // Half the wider horizontal side plus 0.6 of reach, so the zone sticks out past the solid
    // body: 1.05 for a sheep, 1.6 for a cow or camel. Without that margin the solid collider would
    // keep cats out of it.
    contact->SetRadius(std::max(look.body.x, look.body.z) / 2.0f + 0.6f);
    contact->SetCenter({0.0f, look.body.y / 2.0f, 0.0f});

    auto* rigidbody = object->AddComponent<engine::Rigidbody>();
    // Kinematic, so cats that bump into the animal cannot push it; a roaming kind is moved by its
    // agent instead.
    rigidbody->SetKinematic(true);
    rigidbody->SetUseGravity(false);
    rigidbody->SetFreezeRotation(true);

    auto* outline = object->AddComponent<engine::Outline>();
    outline->SetEnabled(false);

    Milkable* milkable = AddAnimalComponent(*object, animal.kind);
    milkable->outline = outline;
    // Every animal refers to the same inactive smoke object, not to one of its own.
    milkable->smoke = &smoke;
    BuildMood(scene, *object, *milkable, look.body.y, ignoreLayer);

    // The layout's gas flag counts only for cows; on another kind it is ignored.
    if (auto* cow = dynamic_cast<Cow*>(milkable); cow && animal.gas) {
        BuildGasCloud(scene, *object, *cow, ignoreLayer);
    }
    WireAnimal(*object, *milkable, *rigidbody);
}

// Adds one piece of scenery: a simple solid collider, and a mesh scaled to the same size on a
// child.
void BuildProp(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout,
               const LevelLayout::Prop& prop) {
    engine::GameObject* object = scene.CreateGameObject(prop.kind, &container);
    object->GetTransform().SetPositionAndRotation(OnGround(layout, prop.position), Yaw(prop.yaw));
    // Each side is at least 0.05, so a missing or zero size still gives a solid body: (2, 0, 1)
    // becomes (2, 0.05, 1).
    const glm::vec3 size = glm::max(prop.size, glm::vec3(0.05f));
    std::string mesh = engine::MeshLibrary::CUBE;
    if (prop.IsRound()) {
        auto* body = object->AddComponent<engine::CapsuleCollider>();
        // The radius follows x alone; z affects only the mesh scale.
        body->SetRadius(size.x / 2.0f);
        body->SetHeight(std::max(size.y, size.x));
        body->SetCenter({0.0f, size.y / 2.0f, 0.0f});
        mesh = engine::MeshLibrary::SPHERE;
    } else {
        auto* body = object->AddComponent<engine::BoxCollider>();
        body->SetSize(size);
        body->SetCenter({0.0f, size.y / 2.0f, 0.0f});
    }
    // A mesh registered under the prop's kind wins over the plain cube or sphere, so adding one to
    // the library changes the look without touching this code.
    if (engine::MeshLibrary::Contains(prop.kind)) mesh = prop.kind;
    // The offset puts the mesh's origin at half height, as suits a centred cube or sphere. A mesh
    // named after its kind is placed the same way.
    AddScaledMesh(scene, *object, mesh, prop.kind, {0.55f, 0.5f, 0.45f, 1.0f}, size,
                  {0.0f, size.y / 2.0f, 0.0f});
}

// Creates the inactive objects that play code shows or copies. The smoke is returned because the
// animals need it during the build; the marker and the ham go out through refs.
engine::GameObject* BuildTemplates(engine::Scene& scene, LevelSceneRefs& refs, int ignoreLayer) {
    engine::GameObject* templates = scene.CreateGameObject("Templates");
    engine::Transform* parent = &templates->GetTransform();

    engine::GameObject* smoke = scene.CreateGameObject("Smoke", parent);
    smoke->SetLayer(ignoreLayer);
    // Play on awake starts the puff as soon as it becomes active; the object is switched off right
    // after, so nothing shows yet.
    AddPuff(*smoke)->SetPlayOnAwake(true);
    smoke->SetActive(false);

    // The tap marker of the walk-to point.
    engine::GameObject* marker = scene.CreateGameObject("PositionCircle", parent);
    marker->SetLayer(ignoreLayer);
    AddMesh(*marker, farm_mesh::WALK_MARKER, "walkMarker", {1.0f, 1.0f, 1.0f, 0.8f})
        ->SetCastShadows(false);
    marker->SetActive(false);
    refs.positionCircle = marker;

    refs.hamTemplate = BuildHamTemplate(scene, *parent, ignoreLayer);
    return smoke;
}

void BuildNavMesh(const LevelLayout& layout, std::shared_ptr<engine::NavMesh> mesh) {
    std::string error;
    // A mesh from the caller is used as it is, and the layout is only turned into one when none
    // was given. The error text is filled only on that path.
    if (!mesh) mesh = BuildFarmNavMesh(layout, &error);
    // A failed build is logged and the level still loads.
    if (!mesh)
        engine::Log::Error("level " + std::to_string(layout.level) +
                           ": no navmesh for the farm: " + error);
    // Runs even when the mesh is null, so a navmesh left by an earlier level does not stay
    // current.
    engine::NavMesh::SetCurrent(std::move(mesh));
}
}  // namespace

void BuildFarm(engine::Scene& scene, const LevelLayout& layout, LevelSceneRefs& refs,
               std::shared_ptr<engine::NavMesh> navMesh) {
    // A negative result for an unknown layer name becomes layer 0, so the objects still get a
    // valid layer.
    const int ignoreLayer = std::max(0, engine::LayerMask::NameToLayer(IGNORE_LAYER));
    BuildTerrain(scene, layout);
    BuildFence(scene, layout, refs);
    engine::GameObject* smoke = BuildTemplates(scene, refs, ignoreLayer);

    engine::GameObject* objects = scene.CreateGameObject("LevelObjects");
    refs.levelObjectsContainer = objects;
    engine::Transform& container = objects->GetTransform();
    int index = 0;
    for (const LevelLayout::Animal& animal : layout.animals)
        BuildAnimal(scene, container, layout, animal, ++index, *smoke, ignoreLayer);
    for (const LevelLayout::Prop& prop : layout.props) BuildProp(scene, container, layout, prop);
    BuildHazards(scene, container, layout);

    // Works from the layout alone and does not look at the objects built above.
    BuildNavMesh(layout, std::move(navMesh));
}

}  // namespace content
