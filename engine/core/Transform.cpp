/*
 * Derives world position, rotation and scale from local state and the chain of parents, computing
 * most of it on demand and keeping the result. World setters convert their value through the
 * parent and end in the local setters, which forget the kept state here and below before calling
 * OnTransformChanged. World getters climb through the parents and fill their caches on the way,
 * which maintains the rule that a transform with something kept has ancestors with something kept.
 * The hierarchy calls work on the parent's child list, whose order is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// fmod keeps the sign, so -90 stays -90 and becomes 270 by adding a turn.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 once 360 is added, which would
    // fall outside [0, 360).
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

glm::quat EulerToQuaternion(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * kDegToRad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(degrees.y * kDegToRad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(degrees.z * kDegToRad, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: Z, then X, then Y. QuaternionToEuler relies on this same
    // order.
    return qy * qx * qz;
}

glm::vec3 QuaternionToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // The yaw terms m[2][0] and m[2][2] both carry a factor cos(x). Beyond this limit, at a pitch
    // of about 89.7 degrees, they are too small for atan2 to give a steady angle.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

// The members not listed take their defaults: no parent, no children, nothing kept and a new world
// stamp of its own.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition(other.localPosition),
      localRotation(other.localRotation),
      localScale(other.localScale) {}

std::uint64_t Transform::NextWorldStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

// Children with nothing kept are skipped with their whole subtree, since nothing below them can be
// kept either. Repeated changes therefore stay cheap until somebody reads world state again.
void Transform::InvalidateWorld() {
    kept = 0;
    worldStamp = NextWorldStamp();
    for (Transform* child : children)
        if (child->kept) child->InvalidateWorld();
}

// Reading the stamp sets a mark in kept, although the method is const. Without the mark,
// InvalidateWorld would pass over a transform whose stamp was read but whose matrix was not, and
// its stamp would stay the same after an ancestor moved.
std::uint64_t Transform::GetWorldStamp() const {
    // A transform keeping anything has ancestors that do too, so the
    // forgetting of any of them comes down to it.
    for (const Transform* t = this; t && !t->kept; t = t->parent) t->kept |= KEPT_STAMPED;
    return worldStamp;
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    // Forgetting comes before the notification, so that an OnTransformChanged override reads new
    // world state and not the old.
    InvalidateWorld();
    OnTransformChanged();
}
void Transform::SetLocalRotation(const glm::quat& value) {
    localRotation = glm::normalize(value);
    InvalidateWorld();
    OnTransformChanged();
}
glm::vec3 Transform::GetLocalEulerAngles() const {
    return QuaternionToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuaternion(degrees));
}
void Transform::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    InvalidateWorld();
    OnTransformChanged();
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    if (kept & KEPT_MATRIX) return keptMatrix;
    // Scale acts first, then rotation, then translation. With an unrotated parent at x = 10 and
    // scale 2, a child at local x = 3 lands at 10 + 2 * 3 = 16.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                            glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    keptMatrix = parent ? parent->GetLocalToWorldMatrix() * local : local;
    kept |= KEPT_MATRIX;
    return keptMatrix;
}
glm::mat4 Transform::GetWorldToLocalMatrix() const {
    if (kept & KEPT_INVERSE) return keptInverse;
    keptInverse = glm::inverse(GetLocalToWorldMatrix());
    kept |= KEPT_INVERSE;
    return keptInverse;
}

// Goes through the parent's matrix only, so this transform's own matrix is neither needed nor
// filled in.
glm::vec3 Transform::GetPosition() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}
// The reverse of GetPosition: under an unrotated parent at x = 10 with scale 2, world x = 16 is
// stored as local x = 3.
void Transform::SetPosition(const glm::vec3& value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}
glm::quat Transform::GetRotation() const {
    if (kept & KEPT_ROTATION) return keptRotation;
    keptRotation = parent ? parent->GetRotation() * localRotation : localRotation;
    kept |= KEPT_ROTATION;
    return keptRotation;
}
void Transform::SetRotation(const glm::quat& value) {
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * value : value);
}
glm::vec3 Transform::GetEulerAngles() const {
    return QuaternionToEuler(GetRotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuaternion(degrees));
}
// Multiplies scales per component and ignores rotation: a child turned 90 degrees about Z under a
// parent of scale (2, 1, 1) still reads (2, 1, 1), although its own Y axis is the stretched one.
glm::vec3 Transform::GetLossyScale() const {
    if (kept & KEPT_SCALE) return keptScale;
    keptScale = parent ? parent->GetLossyScale() * localScale : localScale;
    kept |= KEPT_SCALE;
    return keptScale;
}
// Runs both setters in full, so OnTransformChanged is called twice, the first time with the old
// rotation still in place.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::GetForward() const {
    return GetRotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::GetRight() const {
    return GetRotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::GetUp() const {
    return GetRotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction) {
    // A direction this short cannot be normalized reliably, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    glm::vec3 up(0, 1, 0);
    const glm::vec3 d = glm::normalize(direction);
    // The look rotation needs an up that is not parallel to the direction. Within about 0.8
    // degrees of straight up or down, Z takes over.
    if (std::abs(glm::dot(d, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(d, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return GetRotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(GetRotation()) * world;
}

void Transform::Translate(const glm::vec3& delta) {
    SetPosition(GetPosition() + delta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; on the left it would turn
    // about the parent's.
    SetLocalRotation(localRotation * EulerToQuaternion(eulerDegrees));
}

// Swings the offset from the point, then turns the transform by the same amount. For 90 degrees
// about Y around the origin, (1, 0, 0) moves to (0, 0, -1).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
    SetPosition(point + q * (GetPosition() - point));
    SetRotation(q * GetRotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - GetPosition();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(direction) < 1e-6f) return;
    glm::vec3 up = worldUp;
    const glm::vec3 d = glm::normalize(direction);
    if (std::abs(glm::dot(d, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(d, up));
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

// A root is numbered by its place among the scene's roots, and reads 0 when it has no scene or is
// not listed there.
int Transform::GetSiblingIndex() const {
    if (!parent) {
        Scene* scene = GetGameObject().GetScene();
        if (!scene) return 0;
        const auto roots = scene->GetRootGameObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == &GetGameObject()) return static_cast<int>(i);
        return 0;
    }
    const auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

// The index is the final position, because the transform is taken out before the index is clamped
// and used. In [A, B, C], moving A to 1 gives [B, A, C]; negative values mean first and too large
// ones last.
void Transform::SetSiblingIndex(int index) {
    if (!parent) return;  // root order is creation order
    auto& list = parent->children;
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    detail::LiveObjects::Changed();
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    // The size is one past the last position once this transform is taken out; SetSiblingIndex
    // clamps it.
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

// The walk starts at the transform itself, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

// Siblings may share a name: when the rest of the path is missing under the first match, the
// search goes on with the next one. For "Panel/OkButton", a second Panel is tried if the first has
// no OkButton.
Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->GetGameObject().GetName() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::DetachChildren() {
    // The loop runs over a copy, since detaching a child changes the list it came from.
    const auto copy = children;
    for (Transform* child : copy) child->SetParent(nullptr, true);
}

}  // namespace engine
