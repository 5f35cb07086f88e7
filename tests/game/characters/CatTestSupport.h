/*
 * Builds the small level in which the cat tests run and offers helpers to fill it, advance it and
 * read the results. Sound and vibration go to recording devices, and a level controller notes the
 * milk animations, so tests can count effects instead of observing them. A test usually adds a
 * sheep, lets the cat enter it, runs some time and then compares counters. The recorders gather
 * calls until they are cleared, so a count covers everything since the last Clear.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Vibrator.h"
#include "game/characters/Cat.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Dizziness.h"
#include "game/characters/MyCat.h"
#include "game/characters/Sheep.h"
#include "game/level/CharactersManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/VibrationController.h"
#include "tests/game/level/LevelRunFixture.h"

namespace cat_test {

// A level controller that records the flying bottles it is asked for.
class RecordingLevelManager : public level_run_test::BareLevelManager {
    ENGINE_COMPONENT(RecordingLevelManager)
  public:
    // One point per request, in the order of the calls. The override records the point and plays
    // nothing.
    std::vector<glm::vec3> milkAnimations;
    void PlayMilkAnimation(const glm::vec3& point) override { milkAnimations.push_back(point); }
};

// The smallest level a cat needs: a controller, the sound manager, a
// recording vibrator and the player's cat with its agent, body, collider,
// animator, head, lightning and marker templates. No navmesh: the agent
// walks straight; no gravity unless a test turns it on.
class CatFixture : public level_run_test::LevelRunFixture {
  protected:
    // The devices are installed before the objects that may use them exist. One frame then lets
    // the new components start, and the recorders are cleared last so that start-up calls do not
    // count in a test.
    void SetUp() override {
        LevelRunFixture::SetUp();
        engine::Physics::Install();
        audio = std::make_shared<engine::HeadlessAudioDevice>();
        engine::AudioDevice::Install(audio);
        vibrator = std::make_shared<engine::RecordingVibrator>();
        engine::Vibrator::Install(vibrator);
        // These are static and outlive a test, so they are set again before every one.
        Cat::defaultMoveSpeed = 4.5f;
        Cat::PEPPER_MOVE_SPEED = 9;

        AddSoundManager();
        manager = engine::CreateGameObject("Manager")->AddComponent<RecordingLevelManager>();
        cat = AddCat();
        engine::Engine::Frame(FRAME);
        audio->Clear();
        vibrator->Clear();
    }
    void TearDown() override {
        Cat::defaultMoveSpeed = 4.5f;
        // The base tears down while both devices are still installed; they are taken away
        // afterwards.
        LevelRunFixture::TearDown();
        engine::AudioDevice::Install(nullptr);
        engine::Vibrator::Install(nullptr);
    }

    // Short against the 0.25 s milking step, which spans 25 frames, so a test can stop just before
    // or after it.
    static constexpr float FRAME = 0.01f;

    static void AddSoundManager() {
        engine::GameObject* object = engine::CreateGameObject("AudioManager");
        object->AddComponent<engine::AudioSource>();
        engine::GameObject* effect =
            engine::CreateGameObject("EffectTemplate", &object->GetTransform());
        effect->AddComponent<engine::AudioSource>();
        // Inactive because it is a template and should make no sound itself.
        effect->SetActive(false);
        object->AddComponent<AudioManager>()->audioSourceTemplate = effect;
    }

    // The parts come first and MyCat last, so that SetSceneRefs can hand over finished objects.
    // The game object owns the returned component.
    static MyCat* AddCat(const glm::vec3& position = glm::vec3(0.0f)) {
        engine::GameObject* object = engine::CreateGameObject("Cat");
        object->SetTag("Cat");
        object->GetTransform().SetPosition(position);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->SetSize(glm::vec3(0.3f));
        auto* agent = object->AddComponent<CustomAIPath>();
        // The agent stands still until a walk order, so tests can place the cat by hand.
        agent->SetCanMove(false);
        agent->rb = body;
        auto* animator = object->AddComponent<engine::Animator>();
        engine::GameObject* head = engine::CreateGameObject("Head", &object->GetTransform());
        head->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.3f));
        engine::GameObject* lightning =
            engine::CreateGameObject("Lightning", &object->GetTransform());
        lightning->SetActive(false);
        engine::GameObject* dizziness = engine::CreateGameObject("DizzinessTemplate");
        dizziness->AddComponent<Dizziness>();
        // The template stays inactive; the marker that tests look at is the cat's dizzinessObject.
        dizziness->SetActive(false);
        engine::GameObject* inLove = engine::CreateGameObject("InLoveTemplate");
        inLove->SetActive(false);

        auto* cat = object->AddComponent<MyCat>();
        cat->SetSceneRefs({.animator = animator,
                           .lighning = lightning,
                           .aiPath = agent,
                           .rigidBody = body,
                           .boxCollider = collider,
                           .dizzinessTemplate = dizziness,
                           .inLoveTemplate = inLove,
                           .head = head});
        return cat;
    }

    // A sheep with a trigger volume around it, its refills cancelled so the
    // test owns the stock.
    static Sheep* AddSheep(const glm::vec3& position, int bottles,
                           const std::string& name = "Sheep") {
        engine::GameObject* object = engine::CreateGameObject(name);
        object->SetTag(CharactersManager::MILKABLE_TAG);
        object->GetTransform().SetPosition(position);
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->SetTrigger(true);
        trigger->SetSize(glm::vec3(1.0f));
        auto* sheep = object->AddComponent<Sheep>();
        // The sheep has to start before its refills can be cancelled, and the stock is written
        // last so that starting cannot change it. This frame also moves every running timer on by
        // 0.01 s.
        engine::Engine::Frame(FRAME);
        sheep->CancelInvoke();
        sheep->milkBottles = bottles;
        return sheep;
    }

    // Orders the cat to milk the animal it stands in; milking begins with
    // the trigger contact of the next physics step.
    void SelectAndEnter(Sheep* sheep) {
        // Selects first and then places the cat inside the trigger. The loop stops at the first
        // frame that shows milking, so later run times count from about that moment. An animal
        // that refuses never sets the flag, and the loop then gives up after 10 frames, or 0.1 s.
        // Nothing is asserted here, so the caller must check the outcome.
        cat->SelectMilkable(sheep);
        cat->GetTransform().SetPosition(sheep->GetTransform().GetPosition());
        for (int i = 0; i < 10 && !cat->milking; ++i) engine::Engine::Frame(FRAME);
    }

    static void Run(double seconds) { RunSeconds(seconds, FRAME); }

    int Plays(const std::string& clip) const { return audio->CountPlays(clip); }
    // Counts calls of exactly this length. Default vibrations are left out and have their own
    // counter below.
    int OneShots(int milliseconds) const {
        int count = 0;
        for (const auto& call : vibrator->GetCalls())
            count += !call.isDefault && call.milliseconds == milliseconds;
        return count;
    }
    int DefaultVibrations() const {
        int count = 0;
        for (const auto& call : vibrator->GetCalls()) count += call.isDefault;
        return count;
    }
    // Reads the agent, not cat->moveSpeed, because an effect may change one without the other.
    float AgentSpeed() const { return cat->aiPath->GetMaxSpeed(); }
    glm::vec3 Destination() const { return cat->aiPath->GetDestination(); }

    // The fixture shares both recorders with the engine, so they stay readable while installed.
    std::shared_ptr<engine::HeadlessAudioDevice> audio;
    std::shared_ptr<engine::RecordingVibrator> vibrator;
    // Plain pointers to components owned by their game objects; do not use them after those
    // objects are gone.
    RecordingLevelManager* manager = nullptr;
    MyCat* cat = nullptr;
};

}  // namespace cat_test
