#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Dog.h"
#include "game/characters/Lizard.h"
#include "game/characters/MyCat.h"
#include "game/characters/Tractor.h"
#include "game/hud/LevelTutorial.h"
#include "game/level/CharactersManager.h"
#include "game/level/DuelLevelManager.h"
#include "game/level/LevelManager.h"
#include "game/level/Milkable.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/LevelTypeEnum.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/OneButtonPopUp.h"

namespace {

template <class T>
std::vector<T*> FindInActiveScene() {
    std::vector<T*> found;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return found;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        for (T* component : root->template GetComponentsInChildren<T>()) found.push_back(component);
    return found;
}

float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool IsLive(const Milkable& milkable) {
    return !milkable.IsRemoved() && milkable.GetGameObject().IsActiveInHierarchy();
}

// What the mood icon above the animal shows: the thunder cloud means it refuses.
bool ShowsThunder(const Milkable& milkable) {
    const engine::Image* image = milkable.moodImage.Get();
    if (image) return image->GetSprite() == milkable.thunderSprite;
    return milkable.milkBottles >= milkable.GetThunderThreshold();
}

const std::vector<glm::vec3>* Fence() {
    LevelManager* manager = LevelManager::singleton.Get();
    if (!manager || manager->GetFencesPoints().size() < 3) return nullptr;
    return &manager->GetFencesPoints();
}

std::string DescribeScreen(const glm::vec3& point) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return "no camera";
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    const glm::vec3 cam = camera->GetTransform().GetPosition();
    return "(" + std::to_string(screen.x) + "," + std::to_string(screen.y) + "," +
           std::to_string(screen.z) + ") ui " +
           std::to_string(engine::EventSystem::IsPointerOverUI(glm::vec2(screen))) +
           (engine::EventSystem::Raycast(glm::vec2(screen))
                ? engine::EventSystem::Raycast(glm::vec2(screen))->GetGameObject().GetPath()
                : std::string()) +
           " cam (" + std::to_string(cam.x) + "," + std::to_string(cam.y) + "," +
           std::to_string(cam.z) + ")";
}

}  // namespace

Bot::Bot(engine::TestDriver& testDriver, double secondsAllowed)
    : driver(testDriver),
      timeLimit(secondsAllowed),
      trace(std::getenv("PURLOCAT_BOT_TRACE") != nullptr) {}

Bot::Outcome Bot::Play() {
    const auto framesFor = [this](float seconds) {
        return std::max(1, static_cast<int>(std::lround(seconds / driver.GetFrameTime())));
    };
    while (true) {
        const int framesPerLook =
            framesFor(DuelLevelManager::singleton.Get() ? DUEL_DECISION_SECONDS : DECISION_SECONDS);
        const std::string scene = driver.ActiveSceneName();
        if (scene == CustomSceneManager::WIN) return {Result::Win, "won"};
        // A duel ends on its result popup, over the level that goes on.
        if (const DuelLevelManager* duel = DuelLevelManager::singleton.Get();
            duel && duel->GetResult() != DuelLevelManager::Result::Racing)
            return duel->GetResult() == DuelLevelManager::Result::Won
                       ? Outcome{Result::Win, "won the duel"}
                       : Outcome{Result::Loss, "lost the duel"};
        if (scene.find("Level (") != 0) return {Result::Loss, "left the level for " + scene};
        if (elapsed > timeLimit) return {Result::TimeOut, "no win within the time limit"};

        // A kingdom run ends on its own popups, in the level, not on the results screen.
        if (StaticDTO::GetLevelType() == LevelTypeEnum::KINGDOM)
            if (const LevelManager* manager = LevelManager::singleton.Get();
                manager && manager->milkables == 0)
                return {Result::Win, "won"};
        if (IsGameOverShown()) return {Result::Loss, "game over"};
        if (!IsTutorialShowing()) {
            if (MyCat* cat = MyCat::singleton.Get()) Act(*cat);
        }
        driver.RunFrames(framesPerLook);
        elapsed += framesPerLook * driver.GetFrameTime();
    }
}

bool Bot::IsGameOverShown() const {
    for (OneButtonPopUp* popup : FindInActiveScene<OneButtonPopUp>())
        if (popup->GetGameObject().IsActiveInHierarchy()) return true;
    return false;
}

bool Bot::IsTutorialShowing() const {
    // The pages run by themselves on real time; a player just watches.
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    for (engine::GameObject* root : scene->GetRootGameObjects())
        for (const LevelTutorial* tutorial : root->GetComponentsInChildren<LevelTutorial>())
            if (tutorial->GetGameObject().IsActiveInHierarchy()) return true;
    return false;
}

void Bot::PressButton(engine::Button& button) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&button.GetGameObject().GetTransform())) {
        const auto corners = rect->GetWorldCorners();
        const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
        if (engine::EventSystem::FindControlAt(centre) == &button) {
            ++uiTaps;
            TapScreen(centre);
            return;
        }
    }
    // The rect does not reach the button (the UI hit test is not where it is
    // drawn): press it by path so the run can go on.
    ++uiClicks;
    driver.Click(button.GetGameObject().GetPath());
}

void Bot::TapScreen(const glm::vec2& screen) {
    driver.TapScreen(screen.x, screen.y);
    elapsed += 2 * driver.GetFrameTime();
}

bool Bot::IsTappable(const glm::vec2& screen) const {
    if (screen.x < SCREEN_MARGIN || screen.y < SCREEN_MARGIN ||
        screen.x > engine::Screen::width - SCREEN_MARGIN ||
        screen.y > engine::Screen::height - SCREEN_MARGIN)
        return false;
    return !engine::EventSystem::IsPointerOverUI(screen);
}

// What the farm shows of a dog: where it is, and whether it is in its attack
// phase (its animator's "attackMood" bool, as a player sees its look).
struct SeenDog {
    glm::vec3 position;
    bool attacking;
};

namespace {
std::vector<SeenDog> SeeDogs() {
    std::vector<SeenDog> dogs;
    for (Dog* dog : FindInActiveScene<Dog>()) {
        if (!dog->GetGameObject().IsActiveInHierarchy() || dog->IsEatingOrMovingToHam()) continue;
        const engine::Animator* look = dog->GetGameObject().GetComponent<engine::Animator>();
        dogs.push_back({dog->GetTransform().GetPosition(),
                        look ? look->GetBool("attackMood") : dog->IsInAttackMood()});
    }
    return dogs;
}

// The distance on the ground from p to the segment a-b.
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 ab(b.x - a.x, b.z - a.z);
    const glm::vec2 ap(p.x - a.x, p.z - a.z);
    const float length = glm::dot(ab, ab);
    const float t = length > 0.0f ? std::clamp(glm::dot(ap, ab) / length, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * t);
}

float TractorLaneDistance(const glm::vec3& point) {
    float nearest = std::numeric_limits<float>::max();
    for (Tractor* tractor : FindInActiveScene<Tractor>()) {
        const std::vector<glm::vec3>& path = tractor->path;
        for (std::size_t i = 1; i < path.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(point, path[i - 1], path[i]));
    }
    return nearest;
}
}  // namespace

Milkable* Bot::ChooseTarget(const MyCat& cat) const {
    const glm::vec3 from = cat.GetTransform().GetPosition();
    const std::vector<SeenDog> dogs = SeeDogs();
    std::vector<glm::vec3> lizards;
    for (Lizard* lizard : FindInActiveScene<Lizard>())
        if (lizard->GetGameObject().IsActiveInHierarchy())
            lizards.push_back(lizard->GetTransform().GetPosition());

    std::vector<glm::vec3> tractors;
    for (Tractor* tractor : FindInActiveScene<Tractor>())
        if (tractor->GetGameObject().IsActiveInHierarchy())
            tractors.push_back(tractor->GetTransform().GetPosition());

    Milkable* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    bool bestRefuses = true;
    for (Milkable* milkable : FindInActiveScene<Milkable>()) {
        if (!IsLive(*milkable)) continue;
        if (auto it = blocked.find(milkable); it != blocked.end() && it->second > elapsed) continue;
        const glm::vec3 at = milkable->GetTransform().GetPosition();
        float cost = GroundDistance(from, at);
        // A dog beside an animal bites during the milking, and one in its
        // attack phase runs at a cat that starts milking: try the others first.
        for (const SeenDog& dog : dogs) {
            const float distance = GroundDistance(dog.position, at);
            if (distance < DOG_CAUTION_RADIUS) cost += 10.0f;
            if (dog.attacking && distance < ATTACKING_DOG_RADIUS) cost += 8.0f;
            // A walk that brushes past a dog ends in a bite on the way.
            if (DistanceToSegment(dog.position, from, at) < DOG_PATH_RADIUS) cost += 6.0f;
        }
        for (const glm::vec3& lizard : lizards)
            if (GroundDistance(lizard, at) < LIZARD_CAUTION_RADIUS) cost += 6.0f;
        if (TractorLaneDistance(at) < TRACTOR_CAUTION_RADIUS) cost += 6.0f;
        // Crossing in front of the tractor is how cats get run over.
        for (const glm::vec3& tractor : tractors)
            if (DistanceToSegment(tractor, from, at) < TRACTOR_PATH_RADIUS) cost += 12.0f;
        // Staying with the animal being milked saves the walk back.
        if (cat.milking && cat.selectedMilkable.Get() == milkable) cost = -1.0f;
        const bool refuses =
            ShowsThunder(*milkable) && !(cat.milking && cat.selectedMilkable.Get() == milkable);
        // Only when every animal refuses is one tapped anyway: its refusal
        // takes it below the threshold.
        if (std::make_pair(refuses, cost) < std::make_pair(bestRefuses, bestCost)) {
            best = milkable;
            bestCost = cost;
            bestRefuses = refuses;
        }
    }
    return best;
}

bool Bot::DodgeTractor(const MyCat& cat) {
    const glm::vec3 position = cat.GetTransform().GetPosition();
    for (Tractor* tractor : FindInActiveScene<Tractor>()) {
        const CustomAIPath* agent = tractor->aiPath.Get();
        if (!agent) continue;
        const glm::vec3 at = tractor->GetTransform().GetPosition();
        const glm::vec2 toCat(position.x - at.x, position.z - at.z);
        const float distance = glm::length(toCat);
        // The cat walking into its side or its back touches it as surely.
        if (distance < TRACTOR_NEAR_DISTANCE && distance > 1e-3f &&
            glm::dot(glm::vec2(catStep.x, catStep.z), -toCat) > 0.0f) {
            const glm::vec2 out = toCat / distance * TRACTOR_DODGE_STEP;
            if (trace) std::cerr << "bot t=" << elapsed << " walks round the tractor\n";
            dodgeUntil = elapsed + TRACTOR_DODGE_SECONDS;
            return TapGroundToward(cat, position + glm::vec3(out.x, 0.0f, out.y));
        }
        const glm::vec3 velocity = agent->GetVelocity();
        const glm::vec2 heading(velocity.x, velocity.z);
        if (glm::dot(heading, heading) < 1e-4f) continue;
        // Coming this way, and the cat within its width of its way.
        const glm::vec2 ahead = glm::normalize(heading);
        const float along = glm::dot(toCat, ahead);
        const float across = toCat.x * ahead.y - toCat.y * ahead.x;
        if (distance > TRACTOR_DODGE_DISTANCE || along < -1.0f || std::abs(across) > 2.0f) continue;
        // Step out sideways, on the side the cat already is.
        const float side = across >= 0.0f ? 1.0f : -1.0f;
        const glm::vec3 away =
            position + glm::vec3(ahead.y, 0.0f, -ahead.x) * (side * TRACTOR_DODGE_STEP);
        if (trace) std::cerr << "bot t=" << elapsed << " dodges the tractor\n";
        dodgeUntil = elapsed + TRACTOR_DODGE_SECONDS;
        return TapGroundToward(cat, away);
    }
    return false;
}

void Bot::Act(MyCat& cat) {
    if (cat.ShouldNotMove()) {
        if (trace && cat.flying && !wasFlying) std::cerr << "bot t=" << elapsed << " thrown\n";
        wasFlying = cat.flying;
        orderedTarget = nullptr;
        return;
    }
    wasFlying = false;
    const CharactersManager* coordinator = CharactersManager::singleton.Get();
    if (!coordinator || !coordinator->IsEnabled() || engine::Time::timeScale == 0.0f) return;

    const glm::vec3 position = cat.GetTransform().GetPosition();
    if (glm::distance(position, lastCatPosition) > 0.05f || cat.milking) {
        lastCatPosition = position;
        lastProgressTime = elapsed;
    }

    catStep = position - previousCatPosition;
    previousCatPosition = position;
    if (elapsed < dodgeUntil) return;
    if (DodgeTractor(cat) || AvoidDogs(cat)) {
        orderedTarget = nullptr;
        return;
    }
    Milkable* target = ChooseTarget(cat);
    if (!target) return;
    if (IsGivingOrder(cat, *target)) return;

    ++tapVariant;
    const bool milkOrder = TapMilkable(cat, *target);
    const bool walkOrder =
        !milkOrder && (TapGroundToward(cat, target->GetTransform().GetPosition()) ||
                       TapVisibleGroundNear(target->GetTransform().GetPosition()));
    if (trace) {
        const glm::vec3 at = target->GetTransform().GetPosition();
        std::cerr << "bot t=" << elapsed << " cat=(" << position.x << "," << position.z << ") "
                  << target->GetGameObject().GetName() << "=(" << at.x << "," << at.z << ") stock "
                  << target->milkBottles
                  << (milkOrder   ? " milk"
                      : walkOrder ? " walk"
                                  : " none")
                  << " screen " << DescribeScreen(at) << "\n";
    }
    if (!milkOrder && !walkOrder) {
        // Hidden under the HUD or out of reach of any tap: try the others for a while.
        blocked[target] = elapsed + BLOCKED_SECONDS;
        if (trace) std::cerr << "bot blocked " << target->GetGameObject().GetName() << "\n";
        return;
    }
    // The same order again with the cat standing still since the last one:
    // something stands in its way, so the others get a turn for a while.
    const bool stalled =
        orderedTarget.Get() == target && glm::distance(position, stallPosition) < STALL_DISTANCE;
    stalledOrders = stalled ? stalledOrders + 1 : 0;
    stallPosition = position;
    if (stalledOrders >= STALLED_ORDERS) {
        blocked[target] = elapsed + BLOCKED_SECONDS;
        stalledOrders = 0;
        if (trace)
            std::cerr << "bot stuck on the way to " << target->GetGameObject().GetName() << "\n";
    }
    orderedTarget = target;
    orderTime = elapsed;
    lastProgressTime = elapsed;
}

bool Bot::IsGivingOrder(const MyCat& cat, const Milkable& target) {
    if (cat.milking && cat.selectedMilkable.Get() == &target) return true;
    if (orderedTarget.Get() != &target) return false;
    // The last order is still being carried out unless the cat has stood
    // still for a while without milking (interrupted, or stuck).
    return elapsed - lastProgressTime < STALL_SECONDS &&
           (cat.selectedMilkable.Get() == &target || cat.moving);
}

bool Bot::TapMilkable(const MyCat& cat, Milkable& target) {
    (void)cat;
    const engine::Camera* camera = engine::Camera::Main();
    const std::vector<glm::vec3>* fence = Fence();
    if (!camera || !fence) return false;

    // Points of the animal's body to try, the middle first.
    std::vector<glm::vec3> points;
    for (const engine::Collider* collider :
         target.GetGameObject().GetComponents<engine::Collider>()) {
        if (collider->IsTrigger() || !collider->IsEnabled()) continue;
        const engine::Bounds bounds = collider->GetBounds();
        for (const glm::vec3 offset :
             {glm::vec3(0.0f), glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.5f, 0.0f, 0.0f),
              glm::vec3(-0.5f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 0.5f),
              glm::vec3(0.0f, 0.0f, -0.5f), glm::vec3(0.0f, -0.5f, 0.0f)})
            points.push_back(bounds.center + offset * bounds.extents);
    }
    if (points.empty())
        points.push_back(target.GetTransform().GetPosition() + glm::vec3(0, 0.5f, 0));
    // After an order that came to nothing, aim at another part of the body.
    std::rotate(points.begin(), points.begin() + (tapVariant % points.size()), points.end());

    for (const glm::vec3& point : points) {
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        if (screen.z <= 0.0f || !IsTappable(glm::vec2(screen))) continue;
        // What the finger would touch there: the game casts the same ray.
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec2(screen)), hit, INFINITY,
                                      CharactersManager::GetTapLayerMask()))
            continue;
        if (!hit.gameObject || !Utils::IsPointInsidePoligon(hit.point, *fence)) continue;
        Milkable* touched = hit.gameObject->GetComponentInParent<Milkable>();
        if (touched != &target) continue;
        TapScreen(glm::vec2(screen));
        return true;
    }
    return false;
}

bool Bot::TapGroundToward(const MyCat& cat, glm::vec3 goal) {
    const engine::Camera* camera = engine::Camera::Main();
    const std::vector<glm::vec3>* fence = Fence();
    if (!camera || !fence) return false;
    const glm::vec3 from = cat.GetTransform().GetPosition();
    // From the goal back towards the cat: the farthest visible ground point
    // on the way, so the walk gets as near as one tap allows.
    constexpr int STEPS = 20;
    for (int i = 0; i < STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        const glm::vec3 point = goal + (from - goal) * t;
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        if (screen.z <= 0.0f || !IsTappable(glm::vec2(screen))) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec2(screen)), hit, INFINITY,
                                      CharactersManager::GetTapLayerMask()))
            continue;
        if (!hit.gameObject || !Utils::IsPointInsidePoligon(hit.point, *fence)) continue;
        if (hit.gameObject->GetComponentInParent<Milkable>()) continue;
        TapScreen(glm::vec2(screen));
        return true;
    }
    return false;
}

bool Bot::TapVisibleGroundNear(const glm::vec3& goal) {
    const engine::Camera* camera = engine::Camera::Main();
    const std::vector<glm::vec3>* fence = Fence();
    if (!camera || !fence) return false;
    // Neither the goal nor the way to it is on the screen (the view stayed
    // behind after a throw): the visible ground nearest the goal, so the
    // walk brings the camera along.
    constexpr int COLUMNS = 8;
    constexpr int ROWS = 6;
    const float width = static_cast<float>(engine::Screen::width) - 2.0f * SCREEN_MARGIN;
    const float height = static_cast<float>(engine::Screen::height) - 2.0f * SCREEN_MARGIN;
    float bestDistance = std::numeric_limits<float>::max();
    glm::vec2 best(0.0f);
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const glm::vec2 screen(SCREEN_MARGIN + width * (column + 0.5f) / COLUMNS,
                                   SCREEN_MARGIN + height * (row + 0.5f) / ROWS);
            if (!IsTappable(screen)) continue;
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, INFINITY,
                                          CharactersManager::GetTapLayerMask()))
                continue;
            if (!hit.gameObject || !Utils::IsPointInsidePoligon(hit.point, *fence)) continue;
            if (hit.gameObject->GetComponentInParent<Milkable>()) continue;
            const float distance = GroundDistance(hit.point, goal);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = screen;
            }
        }
    }
    if (bestDistance == std::numeric_limits<float>::max()) return false;
    if (trace) std::cerr << "bot t=" << elapsed << " taps the visible ground nearest its goal\n";
    TapScreen(best);
    return true;
}

bool Bot::AvoidDogs(const MyCat& cat) {
    const glm::vec3 position = cat.GetTransform().GetPosition();
    const SeenDog* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    const std::vector<SeenDog> dogs = SeeDogs();
    for (const SeenDog& dog : dogs) {
        const float distance = GroundDistance(dog.position, position);
        if (distance < nearestDistance) {
            nearest = &dog;
            nearestDistance = distance;
        }
    }
    if (!nearest) return false;
    const glm::vec2 walked(catStep.x, catStep.z);
    if (cat.milking) {
        // A dog in its attack phase runs at a milking cat: a ham, while the
        // HUD shows one, takes it off; without one the cat leaves the animal
        // before the dog arrives.
        if (!nearest->attacking || nearestDistance > HAM_DROP_DISTANCE) return false;
        if (DropHam()) return false;
        if (nearestDistance > DOG_DODGE_DISTANCE) return false;
    } else if (nearestDistance > DOG_DODGE_DISTANCE ||
               glm::dot(
                   glm::vec2(nearest->position.x - position.x, nearest->position.z - position.z),
                   walked) <= 0.0f) {
        // A dog behind a walking cat stays behind.
        return false;
    }
    glm::vec3 away = position - nearest->position;
    away.y = 0.0f;
    if (glm::dot(away, away) < 1e-4f) away = glm::vec3(1.0f, 0.0f, 0.0f);
    away = glm::normalize(away);
    // Round the dog on the side of the animal the cat was heading for, so
    // the next order does not lead it back into the dog.
    glm::vec3 side(away.z, 0.0f, -away.x);
    if (const Milkable* target = orderedTarget.Get()) {
        const glm::vec3 toTarget = target->GetTransform().GetPosition() - position;
        if (glm::dot(side, toTarget) < 0.0f) side = -side;
    }
    const glm::vec3 goal = position + glm::normalize(away + side) * DOG_DODGE_STEP;
    if (trace) std::cerr << "bot t=" << elapsed << " steps away from a dog\n";
    dodgeUntil = elapsed + DOG_DODGE_SECONDS;
    return TapGroundToward(cat, goal);
}

bool Bot::DropHam() {
    // What the HUD shows: the ham button and the count on it.
    for (engine::Button* button : FindInActiveScene<engine::Button>()) {
        if (button->GetGameObject().GetName() != "HamButton" ||
            !button->GetGameObject().IsActiveInHierarchy() || !button->IsInteractable())
            continue;
        const engine::Transform* count = button->GetGameObject().GetTransform().Find("HamsText");
        const engine::Text* label =
            count ? count->GetGameObject().GetComponent<engine::Text>() : nullptr;
        if (!label || label->GetText().empty() || label->GetText() == "0") return false;
        if (trace) std::cerr << "bot t=" << elapsed << " drops a ham\n";
        PressButton(*button);
        return true;
    }
    return false;
}
