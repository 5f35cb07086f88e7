/*
 * Ages, moves, emits and collides particles, one step at a time. Update turns frame time into a
 * Simulate call, which expires and moves the live particles, lets EmitDue add new ones while
 * playing, then runs Collide. EmitDue splits the step at cycle boundaries and goes through Emit to
 * EmitOne, which places each particle by shape. Contacts come from one process-wide sink, while
 * lifetime loss and the OnParticleCollision calls are handled here. Stopping ends emission only,
 * so particles already alive keep moving.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float GRAVITY = 9.81f;

std::shared_ptr<ParticleCollisionSink>& Sink() {
    static auto* sink = new std::shared_ptr<ParticleCollisionSink>();
    return *sink;
}

// Distinct, reproducible seeds in creation order.
std::uint32_t NextSeed() {
    // The odd multiplier gives each counter value a different 32-bit result, so seeds repeat only
    // after the counter wraps.
    static std::uint32_t counter = 0;
    return 0x9E3779B9u ^ (++counter * 2654435761u);
}

}  // namespace

ParticleSystem::ParticleSystem() : random(NextSeed()) {}

// Settings are listed by hand: one added to the class must be added here too, or copies silently
// get its default. Play state and particles are left out and start from their in-class values.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      useUnscaledTime(other.useUnscaledTime),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      gravityModifier(other.gravityModifier),
      maxParticles(other.maxParticles),
      emitting(other.emitting),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      shapeRadius(other.shapeRadius),
      shapeAngle(other.shapeAngle),
      collisionEnabled(other.collisionEnabled),
      collidesWith(other.collidesWith),
      lifetimeLoss(other.lifetimeLoss),
      random(NextSeed()) {}

void ParticleSystem::SetCollisionSink(std::shared_ptr<ParticleCollisionSink> sink) {
    Sink() = std::move(sink);
}

ParticleCollisionSink* ParticleSystem::GetCollisionSink() {
    return Sink().get();
}

void ParticleSystem::Play() {
    autoPlayPending = false;
    if (playing) return;
    playing = true;
    cycleTime = 0.0f;
    emitAccumulator = 0.0f;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    // Dropping the pending flag lets a Stop made before the first Update win over playOnAwake.
    autoPlayPending = false;
    playing = false;
    if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    autoPlayPending = true;
}

void ParticleSystem::OnDisable() {
    Stop(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    if (autoPlayPending) {
        autoPlayPending = false;
        if (playOnAwake) Play();
    }
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

float ParticleSystem::Sample(const ParticleRange& range) {
    // An empty or reversed range yields min without drawing a random number; the distribution
    // requires min not to exceed max.
    if (range.max <= range.min) return range.min;
    return std::uniform_real_distribution<float>(range.min, range.max)(random);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glm::vec3 localOffset(0.0f);
    glm::vec3 localDirection(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case Shape::Point:
            break;
        case Shape::Sphere: {
            // A uniform direction; the cube root spreads starts evenly through the volume.
            const float z = unit(random) * 2.0f - 1.0f;
            const float theta = unit(random) * 2.0f * Mathf::PI;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            localDirection = {ring * std::cos(theta), ring * std::sin(theta), z};
            localOffset = localDirection * shapeRadius * std::cbrt(unit(random));
            break;
        }
        case Shape::Cone: {
            const float theta = unit(random) * 2.0f * Mathf::PI;
            // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area. The same value scales the tilt, so a
            // 25 degree cone leans that particle 12.5 degrees.
            const float radial = std::sqrt(unit(random));
            const glm::vec2 around(std::cos(theta), std::sin(theta));
            localOffset = glm::vec3(around * radial * shapeRadius, 0.0f);
            const float tilt = glm::radians(shapeAngle) * radial;
            localDirection = {around.x * std::sin(tilt), around.y * std::sin(tilt), std::cos(tilt)};
            break;
        }
    }
    const Transform& transform = GetTransform();
    const glm::quat rotation = transform.GetRotation();
    Particle particle;
    // Offset and direction are rotated into world space once, at birth, so later movement of the
    // emitter does not drag its particles along.
    particle.position = transform.GetPosition() + rotation * localOffset;
    particle.velocity = rotation * localDirection * Sample(startSpeed);
    particle.startLifetime = std::max(0.0f, Sample(startLifetime));
    particle.remainingLifetime = particle.startLifetime;
    particle.size = Sample(startSize);
    particle.color = startColor;
    if (particle.startLifetime > 0.0f) particles.push_back(particle);
}

void ParticleSystem::EmitDue(float seconds) {
    // Walk the cycles the step covers so that bursts and looping stay exact
    // even for a long step.
    float left = seconds;
    // Each pass covers at most the rest of one cycle. With duration 5, cycleTime 4.9 and a step of
    // 0.3, the first pass takes 0.1, the second wraps to 0 and takes 0.2. The guard bounds the
    // work of a huge step.
    for (int guard = 0; left > 0.0f && guard < 10000; ++guard) {
        if (cycleTime >= duration) {
            if (!looping) return;
            cycleTime = 0.0f;
        }
        const float step = std::min(left, duration - cycleTime);
        if (emitting) {
            // The window includes its start but not its end, so a burst on the boundary between
            // two steps fires once, not twice.
            for (const Burst& burst : bursts)
                if (burst.time >= cycleTime && burst.time < cycleTime + step) Emit(burst.count);
            // The fraction carries over: at 10 per second and steps of 0.016 s the sum grows by
            // 0.16, reaches 1.12 on the seventh step, emits one particle and keeps 0.12.
            emitAccumulator += rateOverTime * step;
            const int due = static_cast<int>(emitAccumulator);
            emitAccumulator -= static_cast<float>(due);
            Emit(due);
        }
        cycleTime += step;
        left -= step;
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f)) return;
    for (Particle& particle : particles) particle.remainingLifetime -= seconds;
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    const glm::vec3 gravity(0.0f, -GRAVITY * gravityModifier, 0.0f);
    for (Particle& particle : particles) {
        // Velocity changes first, so the new speed already counts for this step's movement.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    if (playing) {
        EmitDue(seconds);
        // A finished single cycle counts as playing until its last particle dies.
        if (!looping && cycleTime >= duration && particles.empty()) playing = false;
    }
    // Runs last, so freshly emitted particles are tested too. If it kills the last particle of a
    // finished cycle, playing turns false on the next step.
    Collide();
}

void ParticleSystem::Collide() {
    ParticleCollisionSink* sink = GetCollisionSink();
    if (!collisionEnabled || !sink || particles.empty()) return;
    std::vector<ParticleCollision> hits;
    sink->FindCollisions(*this, particles, collidesWith, hits);
    if (hits.empty()) return;

    std::vector<bool> touched(particles.size(), false);
    // Handles, because one receiver may destroy an object still waiting for its own call.
    std::vector<Ref<GameObject>> objects;
    for (const ParticleCollision& hit : hits) {
        if (hit.particleIndex >= particles.size() || !hit.object) continue;
        touched[hit.particleIndex] = true;
        const bool known =
            std::any_of(objects.begin(), objects.end(),
                        [&](const Ref<GameObject>& o) { return o.Get() == hit.object; });
        if (!known) objects.emplace_back(hit.object);
    }
    // The loss counts once per step however many objects a particle touches: a start lifetime of 4
    // and a loss of 0.25 take 1 second. The flags in touched match particles by index only until
    // the erase.
    if (lifetimeLoss > 0.0f) {
        for (std::size_t i = 0; i < particles.size(); ++i)
            if (touched[i])
                particles[i].remainingLifetime -= particles[i].startLifetime * lifetimeLoss;
        std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    }

    GameObject& emitter = GetGameObject();
    for (const Ref<GameObject>& ref : objects) {
        GameObject* object = ref.Get();
        if (!object || !object->IsActiveInHierarchy()) continue;
        // A copy: a receiver may add or remove components.
        const auto components = object->GetAllComponents();
        for (const auto& component : components)
            if (component->IsActiveAndEnabled()) component->OnParticleCollision(emitter);
    }
}

}  // namespace engine
