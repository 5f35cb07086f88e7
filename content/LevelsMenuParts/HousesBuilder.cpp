/*
 * Builds the levels map's meadow and road and a row of houses, one for each level, all of which
 * start out looking locked. Every house part is first painted with the shared grey, and the
 * house's LevelHouse component is handed the renderers together with the coloured materials it
 * needs for an open look. The number, stars, collider and animator are made here too but start
 * switched off, so opening a house means switching things on and swapping materials, not creating
 * objects. One Palette serves all the houses of a BuildHouses call.
 */
#include "content/LevelsMenuParts/HousesBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "content/LevelsMenuParts/MapLayout.h"
#include "content/meshes/MapMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/menus/HouseNumber.h"
#include "game/menus/LevelHouse.h"
#include "game/menus/LevelsMenu.h"
#include "game/state/Utils.h"

namespace content {

namespace {
using Material = std::shared_ptr<engine::Material>;

Material Paint(const std::string& name, const glm::vec3& color) {
    return std::make_shared<engine::Material>(name, glm::vec4(color, 1.0f));
}

// What every house shares: the grey of a locked house and the colours of an
// open one.
struct Palette {
    // These are shared instances: changing the colour of one at run time would show on every house
    // that uses it. To alter a single house, give its renderers another material.
    Material locked = Paint("houseLocked", {0.62f, 0.62f, 0.6f});
    std::vector<Material> roofs = {
        Paint("roofRed", {0.8f, 0.22f, 0.16f}), Paint("roofBlue", {0.22f, 0.42f, 0.82f}),
        Paint("roofGreen", {0.25f, 0.62f, 0.28f}), Paint("roofPlum", {0.58f, 0.26f, 0.6f})};
    Material door = Paint("houseDoor", {0.55f, 0.33f, 0.18f});
    Material walls = Paint("houseWalls", {0.98f, 0.9f, 0.72f});
    Material chimney = Paint("houseChimney", {0.7f, 0.36f, 0.26f});
    Material window = Paint("houseWindow", {0.6f, 0.84f, 0.98f});
    Material frame = Paint("houseFrame", {1.0f, 1.0f, 1.0f});
    Material numbers = Paint("houseNumbers", {0.2f, 0.15f, 0.12f});
    Material star = Paint("star", {1.0f, 0.85f, 0.2f});
};

// Every material slot gets the locked grey, so a mesh with several slots still looks uniform. The
// default of two suits most parts; the front windows ask for one. The returned reference is what
// LevelHouse keeps for repainting the part.
engine::Ref<engine::MeshRenderer> Part(engine::Scene& scene, engine::GameObject& house,
                                       const std::string& name, const std::string& mesh,
                                       const glm::vec3& position, const Palette& palette,
                                       int slots = 2) {
    engine::GameObject* object = scene.CreateGameObject(name, &house.GetTransform());
    object->GetTransform().SetLocalPosition(position);
    auto* renderer = object->AddComponent<engine::MeshRenderer>(mesh);
    renderer->SetSharedMaterials(std::vector<Material>(slots, palette.locked));
    return renderer;
}

void BuildNumber(engine::Scene& scene, engine::GameObject& house, int level,
                 LevelHouse& component) {
    engine::GameObject* wrapper = scene.CreateGameObject("Number", &house.GetTransform());
    wrapper->GetTransform().SetLocalPosition({-0.64f, 1.0f, 0.0f});
    const std::string digits = std::to_string(level);
    constexpr float DIGIT_STEP = 0.3f;
    // Read from -x, the first digit stands at the largest z.
    float z = 0.5f * DIGIT_STEP * static_cast<float>(digits.size() - 1);
    // The row is centred on the wrapper and steps towards -z. For level 12 the "1" stands at z =
    // 0.15 and the "2" at -0.15; a single digit stands at 0, and three digits start at 0.3.
    for (const char digit : digits) {
        engine::GameObject* object =
            scene.CreateGameObject(std::string("Digit") + digit, &wrapper->GetTransform());
        object->GetTransform().SetLocalPosition({0.0f, 0.0f, z});
        // Levels start at 1, so the text holds no minus sign and the subtraction yields 0 to 9.
        auto* renderer = object->AddComponent<engine::MeshRenderer>(map_mesh::Digit(digit - '0'));
        object->AddComponent<HouseNumber>()->meshRenderes = {renderer};
        z -= DIGIT_STEP;
    }
    // Hiding the wrapper hides all its digits at once, which is why LevelHouse is given the
    // wrapper and not the single digits.
    wrapper->SetActive(false);
    component.numberWrapper = wrapper;
}

engine::GameObject* Star(engine::Scene& scene, engine::GameObject& house, int index,
                         const Palette& palette) {
    engine::GameObject* star =
        scene.CreateGameObject("Star" + std::to_string(index), &house.GetTransform());
    // Indices 0, 1 and 2 give z = 0.55, 0 and -0.55, so the stars run in the same direction as the
    // digits, above the house.
    star->GetTransform().SetLocalPosition({0.0f, 2.7f, 0.55f * static_cast<float>(1 - index)});
    star->GetTransform().SetLocalScale(glm::vec3(0.55f));
    auto* renderer = star->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::BILLBOARD);
    renderer->SetSharedMaterial(palette.star);
    renderer->SetCastShadows(false);
    star->SetActive(false);
    return star;
}

void BuildHouse(engine::Scene& scene, engine::Transform& parent, int index,
                const Palette& palette) {
    // The index counts from 0 and picks the position on the map; the level counts from 1 and gives
    // the object's name and its number. The name is the level's scene name, so it has to keep
    // coming from the same Utils function.
    const int level = index + 1;
    engine::GameObject* house = scene.CreateGameObject(Utils::GetLevelSceneName(level), &parent);
    house->SetTag(LevelsMenu::LEVEL_TAG);
    house->GetTransform().SetPosition(map_layout::HousePosition(index));
    auto* component = house->AddComponent<LevelHouse>();

    component->walls = Part(scene, *house, "Walls", map_mesh::WALLS, {0, 0, 0}, palette);
    component->roof = Part(scene, *house, "Roof", map_mesh::ROOF, {0, 0, 0}, palette);
    component->door = Part(scene, *house, "Door", map_mesh::DOOR, {0, 0, 0}, palette);
    // The first two chimney pieces share x and z, the second standing 0.5 higher, so they stack
    // into a taller chimney. The third stands alone at the other end of the roof.
    component->chimney1 =
        Part(scene, *house, "Chimney1", map_mesh::CHIMNEY, {0.3f, 1.75f, 0.55f}, palette);
    component->chimney2 =
        Part(scene, *house, "Chimney2", map_mesh::CHIMNEY, {0.3f, 2.25f, 0.55f}, palette);
    component->chimney3 =
        Part(scene, *house, "Chimney3", map_mesh::CHIMNEY, {0.3f, 1.75f, -0.55f}, palette);
    // Two windows beside the door, a wide one on the side the road does not see.
    const glm::vec3 windows[] = {{-0.62f, 0.95f, 0.6f}, {-0.62f, 0.95f, -0.6f}};
    component->window1 = Part(scene, *house, "Window1", map_mesh::WINDOW, windows[0], palette, 1);
    component->window2 = Part(scene, *house, "Window2", map_mesh::WINDOW, windows[1], palette, 1);
    component->window3 =
        Part(scene, *house, "Window3", map_mesh::WIDE_WINDOW, {0.0f, 0.95f, 1.02f}, palette);
    // Four bars round each front window: two upright, two lying.
    engine::Ref<engine::MeshRenderer>* frames[] = {
        &component->frame1, &component->frame2, &component->frame3, &component->frame4,
        &component->frame5, &component->frame6, &component->frame7, &component->frame8};
    // Bars 0 to 3 belong to the first window and 4 to 7 to the second. For i = 6 that is
    // windows[1] with side 2, so Frame7 lies above the second window at {-0.63, 1.16, -0.6}. The
    // pointer table lets the loop fill the separately named fields, so its order must match the
    // frame numbers.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 window = windows[i / 4];
        const int side = i % 4;
        const glm::vec3 offset = side == 0   ? glm::vec3(-0.01f, 0.0f, 0.21f)
                                 : side == 1 ? glm::vec3(-0.01f, 0.0f, -0.21f)
                                 : side == 2 ? glm::vec3(-0.01f, 0.21f, 0.0f)
                                             : glm::vec3(-0.01f, -0.21f, 0.0f);
        *frames[i] = Part(scene, *house, "Frame" + std::to_string(i + 1), map_mesh::FRAME,
                          window + offset, palette);
        // The bar mesh stands upright; a quarter turn about x lays it along z for the bars above
        // and below the window.
        if (side >= 2) (*frames[i])->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    }

    // Nothing is repainted here: the component only receives the colours. All four roof materials
    // go to every house, so the choice among them is left to LevelHouse.
    component->roofMaterials = palette.roofs;
    component->doorMaterial = palette.door;
    component->wallsMaterial = palette.walls;
    component->chimneyMaterial = palette.chimney;
    component->windowMaterial = palette.window;
    component->frameMaterial = palette.frame;
    component->numbersMaterial = palette.numbers;

    // The centre's height is half the box's, 1.15 of 2.3, so the box stands on the ground. It
    // starts disabled, so a house cannot be hit by physics queries until it is enabled.
    auto* collider = house->AddComponent<engine::BoxCollider>();
    collider->SetSize({1.4f, 2.3f, 2.2f});
    collider->SetCenter({0.0f, 1.15f, 0.0f});
    collider->SetEnabled(false);
    component->boxCollider = collider;

    BuildNumber(scene, *house, level, *component);

    // The current house's gentle sway, switched on by the map.
    auto* animator = house->AddComponent<engine::Animator>();
    animator->AddState({"sway", 1.2f, true});
    animator->SetDefaultState("sway");
    // Disabled from the start, otherwise every house would sway and not just the current one.
    animator->SetEnabled(false);
    component->animator = animator;

    component->star1 = Star(scene, *house, 0, palette);
    component->star2 = Star(scene, *house, 1, palette);
    component->star3 = Star(scene, *house, 2, palette);
}
}  // namespace

// Only the houses are children of the returned "Levels" object; the meadow and the road are
// separate roots, so moving or hiding the result does not affect them.
engine::GameObject* BuildHouses(engine::Scene& scene) {
    engine::GameObject* meadow = scene.CreateGameObject("Meadow");
    meadow->GetTransform().SetPosition({185.0f, 0.0f, 25.0f});
    meadow->GetTransform().SetLocalScale({440.0f, 1.0f, 90.0f});
    meadow->AddComponent<engine::MeshRenderer>(map_mesh::MEADOW);
    scene.CreateGameObject("Road")->AddComponent<engine::MeshRenderer>(map_mesh::ROAD);

    // The palette lives only for this call, but its materials are held by shared pointers, so they
    // last as long as the renderers and houses that hold them.
    const Palette palette;
    engine::GameObject* levels = scene.CreateGameObject("Levels");
    for (int i = 0; i < map_layout::HOUSE_COUNT; ++i)
        BuildHouse(scene, levels->GetTransform(), i, palette);
    return levels;
}

}  // namespace content
