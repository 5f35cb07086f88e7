#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/ui/Image.h"

class Cat;

// Base of the animals that give milk. The stock refills on the animal's own
// schedule, a weather icon above it shows how full it is, a full animal
// refuses milking (it shocks the cat and loses 10 bottles), and one milked
// empty is counted off the level and vanishes in a puff of smoke.
class Milkable : public engine::Component {
  public:
    static constexpr int REFUSAL_LOSS = 10;
    // A refill period must be positive; shorter authored values are raised to this.
    static constexpr float MIN_REFILL_PERIOD = 0.1f;

    Milkable();
    Milkable(const Milkable& other);
    ~Milkable() override;

    // --- overridable steps, in this order ---------------------------------------------
    virtual void SetUpAnimal();
    virtual void UpdateEachFrame();
    // Asked by a cat before it milks; false means refused.
    virtual bool StartMilking(Cat* cat);
    // Counts the animal off the level, stops its cats and removes it with smoke.
    virtual void Destroy();
    virtual int GetThunderThreshold() const { return 20; }
    virtual int GetRainThreshold() const { return 16; }
    virtual int GetCloudThreshold() const { return 12; }
    virtual int GetSunThreshhold() const { return 8; }

    // Adds to the stock (negative takes milk), updates the icon and removes
    // the animal once the stock is 0 or less.
    void IncreaseBottles(int amount);
    // The refill tick: adds moodChangeSpeed while below the thunder threshold.
    void IncreaseBottles();
    void Outline(bool enabled);
    void AddMilkingCat(Cat* cat);
    void RemoveMilkingCat(Cat* cat);

    // The icon the stock calls for.
    std::string GetMoodSprite(int bottles) const;
    // The refill period drawn at set-up; 0 before.
    float GetRefillPeriod() const { return refillPeriod; }
    bool IsRemoved() const { return removed; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- state ------------------------------------------------------------------------
    int milkBottles = 4;
    engine::Ref<engine::Camera> mainCamera;
    int moodChangeSpeed = 0;  // bottles per refill, drawn at start
    std::vector<engine::Ref<Cat>> milkingCats;

    // --- set in the scene --------------------------------------------------------
    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::GameObject> smoke;
    engine::Ref<engine::GameObject> mood;
    engine::Ref<engine::Image> moodImage;
    std::string sunSprite;
    std::string sunCloudSprite;
    std::string cloudSprite;
    std::string rainSprite;
    std::string thunderSprite;

  private:
    void UpdateMood();
    static void ReseedSharedRandom();

    float refillPeriod = 0.0f;
    // Several milking steps may land in the frame the stock reaches 0 (the
    // object goes at the end of the frame): count the animal off only once.
    bool removed = false;
};
