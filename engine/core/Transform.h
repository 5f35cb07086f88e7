#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
struct CoreAccess;
}

// Position, rotation and scale of a GameObject, and its place in the
// hierarchy. World is left-handed: X right, Y up, Z forward; angles are in
// degrees, Euler angles apply Z, then X, then Y and read back in [0, 360).
// Children are kept in sibling order, which is also the drawing order of UI.
class Transform : public Component {
    ENGINE_COMPONENT(Transform)
  public:
    Transform() = default;
    Transform(const Transform& other);  // copies local state, not the hierarchy

    // --- local state -------------------------------------------------------
    glm::vec3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value);
    glm::quat GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 GetLocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value);

    // --- world state -------------------------------------------------------
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& value);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& value);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 GetLossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 GetForward() const;                 // world +Z of this transform
    glm::vec3 GetRight() const;                   // world +X
    glm::vec3 GetUp() const;                      // world +Y
    void SetForward(const glm::vec3& direction);  // turns so that forward points along it

    glm::mat4 GetLocalToWorldMatrix() const;
    glm::mat4 GetWorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta);      // in world space
    void Rotate(const glm::vec3& eulerDegrees);  // about local axes
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // --- hierarchy -----------------------------------------------------------
    Transform* GetParent() const { return parent; }
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* GetRoot();
    int GetChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& GetChildren() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by a slash-separated path of names ("Panel/OkButton"),
    // inactive objects included; nullptr when missing.
    Transform* Find(const std::string& path) const;
    void DetachChildren();

    // Called when the local state changes (RectTransform keeps layout fresh).
    virtual void OnTransformChanged() {}

    // A stamp of the world state: it changes whenever this transform's world
    // position, rotation or scale may have changed (its own local state, an
    // ancestor's or its parent), and no two transforms ever share one, so
    // state derived from the world state can be kept until the stamp moves on.
    std::uint64_t GetWorldStamp() const;

  private:
    friend class GameObject;
    friend class Engine;
    friend struct detail::CoreAccess;
    friend class Scene;

    // Forgets the world state kept here and below: the local state or the
    // parent changed.
    void InvalidateWorld();
    static std::uint64_t NextWorldStamp();

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    // World state computed on first use and kept until this transform or an
    // ancestor changes; the same arithmetic as computing it afresh. A
    // transform with nothing kept has nothing kept below it either, since a
    // child's state is computed from its parent's.
    // KEPT_STAMPED keeps nothing but marks a transform whose stamp was read,
    // so that the forgetting reaches it and moves its stamp on.
    enum Kept : unsigned char {
        KEPT_MATRIX = 1,
        KEPT_INVERSE = 2,
        KEPT_ROTATION = 4,
        KEPT_SCALE = 8,
        KEPT_STAMPED = 16
    };
    mutable unsigned char kept = 0;
    std::uint64_t worldStamp = NextWorldStamp();
    mutable glm::mat4 keptMatrix{1.0f};
    mutable glm::mat4 keptInverse{1.0f};
    mutable glm::quat keptRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 keptScale{1.0f};
};

// Euler angle helpers in the engine's convention (degrees, Z then X then Y).
glm::quat EulerToQuaternion(const glm::vec3& degrees);
glm::vec3 QuaternionToEuler(const glm::quat& rotation);  // each in [0, 360)

}  // namespace engine
