#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>

namespace engine {

// Scalar and vector helpers with the semantics the game's tuning numbers were
// made for (a phone engine's Mathf and Vector3 helpers). Angles in degrees.
class Mathf {
  public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    static constexpr float INFINITY_VALUE = std::numeric_limits<float>::infinity();

    // value limited to [min, max].
    static float Clamp(float value, float min, float max) { return std::clamp(value, min, max); }
    // value limited to [0, 1].
    static float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
    // a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
        return a + (b - a) * Clamp01(t);
    }
    // a + (b - a) * t, t not clamped.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b as a share clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    // Whether two floats are equal within a few float steps of their size.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                           std::numeric_limits<float>::epsilon() * 8.0f);
    }

    // current moved towards target by at most maxDelta, never past it; a
    // negative maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // current moved along the straight line to target by at most maxDistanceDelta.
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target,
                                 float maxDistanceDelta) {
        const glm::vec3 toTarget = target - current;
        const float distance = glm::length(toTarget);
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        return current + toTarget / distance * maxDistanceDelta;
    }

    // t wrapped into [0, length): Repeat(-1, 3) is 2.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length: 0, 1, 2, 1, 0 for length 2.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // MoveTowards for angles: turns the short way round, lands on target exactly.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Lerp for angles the short way round; t clamped to [0, 1]. The result is
    // not wrapped (LerpAngle(350, 10, 1) is 370).
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // A critically damped spring towards target that takes about smoothTime
    // seconds; velocity carries the spring's state between calls. Never
    // overshoots; speed limited to maxSpeed.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = INFINITY_VALUE) {
        smoothTime = std::max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        const float limitedTarget = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float output = limitedTarget + (change + temp) * decay;
        if ((target - current > 0.0f) == (output > target)) {
            output = target;
            velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
        }
        return output;
    }
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                                glm::vec3& velocity, float smoothTime, float deltaTime,
                                float maxSpeed = INFINITY_VALUE) {
        smoothTime = std::max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        glm::vec3 change = current - target;
        const float maxChange = maxSpeed * smoothTime;
        const float changeLength = glm::length(change);
        if (changeLength > maxChange) change *= maxChange / changeLength;
        const glm::vec3 limitedTarget = current - change;
        const glm::vec3 temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        glm::vec3 output = limitedTarget + (change + temp) * decay;
        if (glm::dot(target - current, output - target) > 0.0f) {
            output = target;
            velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
        }
        return output;
    }
};

}  // namespace engine
