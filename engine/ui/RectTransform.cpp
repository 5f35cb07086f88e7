/*
 * Derives an object's rectangle and local position from anchors, pivot, anchored position and size
 * delta, relative to the parent's rect. Setters store a value and then call ApplyLayout, or
 * RefreshLayout when children depend on the change, which writes the position into the base
 * Transform. OnTransformChanged handles the opposite direction: appliedLocal remembers the last
 * position written, so a move from outside can be told apart from a changed parent, and the
 * applying flag keeps the layout's own writes from being taken for either.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot),
      anchoredPosition(other.anchoredPosition),
      sizeDelta(other.sizeDelta),
      appliedLocal(other.appliedLocal) {}

void RectTransform::SetAnchorMin(const glm::vec2& value) {
    anchorMin = value;
    RefreshLayout();
}
void RectTransform::SetAnchorMax(const glm::vec2& value) {
    anchorMax = value;
    RefreshLayout();
}
void RectTransform::SetPivot(const glm::vec2& value) {
    pivot = value;
    RefreshLayout();
}
void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    anchoredPosition = value;
    // Moving changes neither this rect's size nor its pivot, the two things children's anchors
    // depend on, so they need no refresh.
    ApplyLayout();
}
void RectTransform::SetSizeDelta(const glm::vec2& value) {
    sizeDelta = value;
    RefreshLayout();
}

glm::vec2 RectTransform::GetOffsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

// Moves the minimum corner and leaves the maximum one in place. With pivot 0.5, position 0 and
// size 100, going from -50 to -30 gives size 80 and position 10, so the maximum is still 50.
void RectTransform::SetOffsetMin(const glm::vec2& value) {
    const glm::vec2 shift = value - GetOffsetMin();
    sizeDelta -= shift;
    anchoredPosition += shift * (glm::vec2(1.0f) - pivot);
    RefreshLayout();
}

glm::vec2 RectTransform::GetOffsetMax() const {
    return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
}

// The mirror case: size grows by the shift and the position follows by the pivot's share, which
// holds the minimum corner still.
void RectTransform::SetOffsetMax(const glm::vec2& value) {
    const glm::vec2 shift = value - GetOffsetMax();
    sizeDelta += shift;
    anchoredPosition += shift * pivot;
    RefreshLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const glm::vec2 parentSize = GetParentRect().GetSize();
    // Takes off what the anchors already contribute: in a parent 400 wide with anchors 0 and 1, a
    // size of 300 stores -100.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
    RefreshLayout();
}

// A parent that is missing or has a plain Transform counts as a zero-sized rect, so anchors then
// add nothing and sizeDelta is the whole size.
Rect RectTransform::GetParentRect() const {
    if (const auto* parentRect = dynamic_cast<const RectTransform*>(GetParent()))
        return parentRect->GetRect();
    return {};
}

// In local space with the pivot at the origin: size 100 and pivot 0.25 run from -25 to 75. Nothing
// is cached; each call works up the chain of parents.
Rect RectTransform::GetRect() const {
    const glm::vec2 size = GetParentRect().GetSize() * (anchorMax - anchorMin) + sizeDelta;
    const glm::vec2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

// The point anchoredPosition is measured from, in the parent's local space. For a parent spanning
// -100 to 100, anchors 0 and 1 and pivot 0.25 give -100 + 200 * 0.25 = -50.
glm::vec2 RectTransform::AnchorReferencePoint() const {
    const Rect parentRect = GetParentRect();
    const glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentRect.GetMin() + parentRect.GetSize() * anchor;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    // Built from the stored layout up the chain, so a parent that was resized
    // or re-parented without a refresh still gives the right corners.
    glm::mat4 toWorld(1.0f);
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->GetParent()) chain.push_back(t);
    // The chain was gathered from this object upwards, so it is read backwards to multiply the
    // root's matrix first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* t = *it;
        glm::vec3 position = t->GetLocalPosition();
        if (const auto* rect = dynamic_cast<const RectTransform*>(t)) {
            const glm::vec2 xy = rect->AnchorReferencePoint() + rect->anchoredPosition;
            // Only x and y come from the layout; depth stays as stored in the Transform.
            position = glm::vec3(xy, position.z);
        }
        toWorld = toWorld * glm::translate(glm::mat4(1.0f), position) *
                  glm::mat4_cast(t->GetLocalRotation()) *
                  glm::scale(glm::mat4(1.0f), t->GetLocalScale());
    }
    const Rect r = GetRect();
    const glm::vec2 lo = r.GetMin();
    const glm::vec2 hi = r.GetMax();
    // Corner order is bottom-left, top-left, top-right, bottom-right.
    const glm::vec3 local[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    std::array<glm::vec3, 4> corners;
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(toWorld * glm::vec4(local[i], 1.0f));
    return corners;
}

// Records the position and raises the flag before SetLocalPosition, so a change notice during that
// call returns early instead of rewriting anchoredPosition or starting another refresh.
void RectTransform::ApplyLayout() {
    const glm::vec2 xy = AnchorReferencePoint() + anchoredPosition;
    appliedLocal = xy;
    applying = true;
    SetLocalPosition(glm::vec3(xy, GetLocalPosition().z));
    applying = false;
}

void RectTransform::Awake() {
    RefreshLayout();
}

// Places this rect before its children and goes down only through RectTransform children; a plain
// Transform ends that branch.
void RectTransform::RefreshLayout() {
    ApplyLayout();
    for (Transform* child : GetChildren())
        if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->RefreshLayout();
}

void RectTransform::OnTransformChanged() {
    if (applying) return;
    const glm::vec2 actual(GetLocalPosition());
    if (actual != appliedLocal) {
        // Someone moved the object: the anchored position follows, as the
        // layout stores it.
        anchoredPosition = actual - AnchorReferencePoint();
        appliedLocal = actual;
    } else if (AnchorReferencePoint() + anchoredPosition != appliedLocal) {
        // Re-parented or the parent resized: the layout places it anew.
        RefreshLayout();
    }
}

namespace {
// The new component is given a zero anchored position at once, and the setter also writes the
// matching local position.
GameObject* MakeUIObject(GameObject* object) {
    // The replaced Transform's pose would leave an offset; a new UI object
    // sits on its anchors.
    object->AddComponent<RectTransform>()->SetAnchoredPosition(glm::vec2(0.0f));
    return object;
}
}  // namespace

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    return MakeUIObject(CreateGameObject(name, parent));
}

GameObject* CreateUIObject(Scene& scene, const std::string& name, Transform* parent) {
    return MakeUIObject(scene.CreateGameObject(name, parent));
}

}  // namespace engine
