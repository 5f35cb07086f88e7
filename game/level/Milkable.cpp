/*
 * Keeps an animal's milk stock and everything that follows from it. Set-up draws a refill amount
 * and period and starts a repeating tick; the tick and a refusal both change the stock through
 * IncreaseBottles(int), which refreshes the icon and removes the animal at 0 or less. Removal
 * reports to the level manager, stops the cats in milkingCats and leaves smoke. The thresholds are
 * virtual, so refusal, refill and icon all follow a subclass's values.
 */
#include "game/level/Milkable.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/Cat.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"

namespace {
// The level's refill tuning, or the level defaults when no level is loaded.
struct RefillTuning {
    int minSpeed = 1;
    int maxSpeed = 4;
    float minTime = 4.0f;
    float maxTime = 8.0f;
};

RefillTuning ReadRefillTuning() {
    RefillTuning tuning;
    if (const std::shared_ptr<Level>& level = Level::GetSingleton()) {
        tuning.minSpeed = level->GetMilkableMoodChangeMinSpeed();
        tuning.maxSpeed = level->GetMilkableMoodChangeMaxSpeed();
        tuning.minTime = level->GetMilkableMoodChangeMinTime();
        tuning.maxTime = level->GetMilkableMoodChangeMaxTime();
    }
    return tuning;
}
}  // namespace

Milkable::Milkable() = default;
Milkable::Milkable(const Milkable& other) = default;
Milkable::~Milkable() = default;

void Milkable::Awake() {
    mainCamera = engine::Camera::Main();
}

void Milkable::Start() {
    SetUpAnimal();
}

void Milkable::Update() {
    UpdateEachFrame();
}

// Reseeds the one generator engine::Random shares, so draws made elsewhere afterwards are affected
// too.
void Milkable::ReseedSharedRandom() {
    const std::size_t hash = std::hash<std::string>{}(engine::Guid::NewGuid());
    engine::Random::InitState(static_cast<std::uint32_t>(hash));
}

void Milkable::SetUpAnimal() {
    const RefillTuning refill = ReadRefillTuning();
    ReseedSharedRandom();
    moodChangeSpeed = engine::Random::Range(refill.minSpeed, refill.maxSpeed);
    ReseedSharedRandom();
    float period = engine::Random::Range(refill.minTime, refill.maxTime);
    // Written as a negated >= so that a NaN period is raised too; a plain < would let it through.
    if (!(period >= MIN_REFILL_PERIOD)) {
        engine::Log::Warning(GetGameObject().GetName() + ": refill period " +
                             std::to_string(period) + " s raised to " +
                             std::to_string(MIN_REFILL_PERIOD) + " s");
        period = MIN_REFILL_PERIOD;
    }
    refillPeriod = period;
    InvokeRepeating<Milkable>(&Milkable::IncreaseBottles, 0.0f, period);
}

void Milkable::UpdateEachFrame() {
    engine::GameObject* icon = mood.Get();
    const engine::Camera* camera = mainCamera.Get();
    if (!icon || !camera) return;
    const glm::vec3 forward = camera->GetTransform().GetForward();
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // A zero-length forward cannot be normalised, so the icon then takes the identity rotation.
    if (glm::length(forward) > 1e-5f)
        rotation = glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f));
    icon->GetTransform().SetRotation(rotation);
}

// The answer comes from the stock read before the loss: at 20 with a threshold of 20 the animal
// drops to 10 but still refuses, where a fresh read would accept.
bool Milkable::StartMilking(Cat* cat) {
    const int bottles = milkBottles;
    const int threshold = GetThunderThreshold();
    if (bottles >= threshold) {
        IncreaseBottles(-REFUSAL_LOSS);
        if (cat) {
            cat->StopMilking();
            cat->StepBackAndSit();
        }
    }
    return bottles < threshold;
}

void Milkable::IncreaseBottles(int amount) {
    milkBottles += amount;
    UpdateMood();
    if (milkBottles <= 0) Destroy();
}

// The check comes before the addition, so the stock can overshoot: at speed 3 it goes 4, 7, 10,
// 13, 16, 19, 22, then waits until it falls below 20.
void Milkable::IncreaseBottles() {
    if (milkBottles < GetThunderThreshold()) IncreaseBottles(moodChangeSpeed);
}

// Tested from the fullest down, so the order matters. With the default thresholds 20 gives
// thunder, 16 rain, 12 cloud, 8 to 11 sun with cloud, and 7 sun.
std::string Milkable::GetMoodSprite(int bottles) const {
    if (bottles >= GetThunderThreshold()) return thunderSprite;
    if (bottles >= GetRainThreshold()) return rainSprite;
    if (bottles >= GetCloudThreshold()) return cloudSprite;
    if (bottles < GetSunThreshhold()) return sunSprite;
    return sunCloudSprite;
}

void Milkable::UpdateMood() {
    if (engine::Image* image = moodImage.Get()) image->SetSprite(GetMoodSprite(milkBottles));
}

void Milkable::Destroy() {
    if (removed) return;
    // Set before the calls below, so one that leads back here returns at once.
    removed = true;
    CancelInvoke();

    if (LevelManager* manager = LevelManager::singleton.Get()) manager->DecreaseSheeps(1);
    // A cat's StopMilking may leave the list; walk a copy.
    const std::vector<engine::Ref<Cat>> cats = milkingCats;
    for (const engine::Ref<Cat>& cat : cats)
        if (Cat* live = cat.Get()) live->StopMilking();

    const glm::vec3 position = GetTransform().GetPosition() + glm::vec3(0.0f, 0.5f, 0.0f);
    engine::Destroy(&GetGameObject());
    if (const engine::GameObject* smokeTemplate = smoke.Get()) {
        engine::GameObject* puff =
            engine::Instantiate(*smokeTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        puff->GetTransform().SetLocalScale(glm::vec3(0.3f));
        puff->SetActive(true);
        engine::Destroy(puff, 1.5f);
    }
}

void Milkable::Outline(bool on) {
    if (engine::Outline* highlight = outline.Get()) highlight->SetEnabled(on);
}

void Milkable::AddMilkingCat(Cat* cat) {
    if (!cat) return;
    for (const engine::Ref<Cat>& known : milkingCats)
        if (known.Get() == cat) return;
    milkingCats.emplace_back(cat);
}

// Also drops references whose cat is gone, so dead entries do not pile up.
void Milkable::RemoveMilkingCat(Cat* cat) {
    std::erase_if(milkingCats,
                  [cat](const engine::Ref<Cat>& known) { return known.Get() == cat || !known; });
}
