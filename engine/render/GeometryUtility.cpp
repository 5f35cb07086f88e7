/*
 * Gets frustum planes from a camera or a matrix, and tests boxes against them, by forwarding to
 * shared functions.
 */
#include "engine/render/GeometryUtility.h"

#include "engine/render/Camera.h"

namespace engine {

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    // A world point meets the view matrix first, then the projection.
    return ExtractFrustumPlanes(camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix());
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const glm::mat4& worldToClip) {
    return ExtractFrustumPlanes(worldToClip);
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    return engine::TestPlanesAABB(planes, bounds);
}

}  // namespace engine
