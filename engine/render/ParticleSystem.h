#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleCollisionSink.h"

namespace engine {

// A value drawn uniformly from [min, max] for each new particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    // Implicit, so a constant can be passed where a range is taken.
    ParticleRange(float constant) : min(constant), max(constant) {}
    ParticleRange(float low, float high) : min(low), max(high) {}
};

// Emits simple point particles from its object (smoke puffs, gas clouds)
// and moves them on scaled time (or unscaled time when asked) in world space;
// the desktop renderer draws them as camera-facing quads, headless runs only
// simulate them. A system plays for `duration` seconds, repeating when
// looping; a stopped system stops emitting while its live particles finish
// their lives. It draws its random numbers from its own generator, so
// particles never disturb the game's shared random sequence.
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
  public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class Shape { Point, Sphere, Cone };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 0;
    };

    ParticleSystem();
    // A copy keeps the settings, not the live particles or the play state,
    // and draws its own random sequence.
    ParticleSystem(const ParticleSystem& other);

    // --- playing -------------------------------------------------------------
    // Starts emitting from the start of a cycle; nothing when already playing.
    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle; the play state is kept.
    void Clear();
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances by seconds, as a frame of that length would.
    void Simulate(float seconds);

    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emitting; }
    // Playing or still holding live particles.
    bool IsAlive() const { return playing || !particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& GetParticles() const { return particles; }
    // Seconds into the current cycle.
    float GetTime() const { return cycleTime; }

    // --- main settings ------------------------------------------------------------
    float GetDuration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds > 0.0f ? seconds : 0.05f; }
    bool IsLooping() const { return looping; }
    void SetLooping(bool value) { looping = value; }
    bool GetPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    bool GetUseUnscaledTime() const { return useUnscaledTime; }
    void SetUseUnscaledTime(bool value) { useUnscaledTime = value; }
    ParticleRange GetStartLifetime() const { return startLifetime; }
    void SetStartLifetime(ParticleRange value) { startLifetime = value; }
    ParticleRange GetStartSpeed() const { return startSpeed; }
    void SetStartSpeed(ParticleRange value) { startSpeed = value; }
    ParticleRange GetStartSize() const { return startSize; }
    void SetStartSize(ParticleRange value) { startSize = value; }
    glm::vec4 GetStartColor() const { return startColor; }
    void SetStartColor(const glm::vec4& value) { startColor = value; }
    // Multiplies a gravity of 9.81 m/s^2 downwards.
    float GetGravityModifier() const { return gravityModifier; }
    void SetGravityModifier(float value) { gravityModifier = value; }
    int GetMaxParticles() const { return maxParticles; }
    void SetMaxParticles(int value) { maxParticles = value > 0 ? value : 0; }
    void SetRandomSeed(std::uint32_t seed) { random.seed(seed); }

    // --- emission -----------------------------------------------------------------
    bool GetEmissionEnabled() const { return emitting; }
    void SetEmissionEnabled(bool value) { emitting = value; }
    // Particles per second while playing.
    float GetRateOverTime() const { return rateOverTime; }
    void SetRateOverTime(float value) { rateOverTime = value > 0.0f ? value : 0.0f; }
    void AddBurst(Burst burst) { bursts.push_back(burst); }
    void ClearBursts() { bursts.clear(); }

    // --- shape: where particles start and where they head -----------------------------
    // Point: at the object, along its forward. Sphere: inside the radius,
    // outwards. Cone: from a disc of the radius, along forward, spreading up
    // to the angle (degrees) at the disc's edge.
    Shape GetShape() const { return shape; }
    void SetShape(Shape value) { shape = value; }
    float GetShapeRadius() const { return shapeRadius; }
    void SetShapeRadius(float value) { shapeRadius = value; }
    float GetShapeAngle() const { return shapeAngle; }
    void SetShapeAngle(float degrees) { shapeAngle = degrees; }

    // --- collisions (see ParticleCollisionSink) --------------------------------------
    bool GetCollisionEnabled() const { return collisionEnabled; }
    void SetCollisionEnabled(bool value) { collisionEnabled = value; }
    std::uint32_t GetCollidesWith() const { return collidesWith; }
    void SetCollidesWith(std::uint32_t layerMask) { collidesWith = layerMask; }
    // Share of a particle's start lifetime lost at each step it touches something.
    float GetLifetimeLoss() const { return lifetimeLoss; }
    void SetLifetimeLoss(float value) { lifetimeLoss = value; }
    // One sink for every system; the physics layer installs it. nullptr removes it.
    static void SetCollisionSink(std::shared_ptr<ParticleCollisionSink> sink);
    static ParticleCollisionSink* GetCollisionSink();

    // playOnAwake takes effect at the first Update after the object is
    // enabled, so a builder can still switch it off after AddComponent.
    // Disabling stops the system and clears its particles.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void EmitOne();
    void EmitDue(float seconds);
    void Collide();
    float Sample(const ParticleRange& range);

    // settings
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool emitting = true;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;
    bool collisionEnabled = false;
    std::uint32_t collidesWith = 0xFFFFFFFFu;
    float lifetimeLoss = 0.0f;

    // state
    std::mt19937 random;
    bool playing = false;
    bool autoPlayPending = false;  // decide playOnAwake at the first Update after enabling
    float cycleTime = 0.0f;
    float emitAccumulator = 0.0f;
    std::vector<Particle> particles;
};

}  // namespace engine
