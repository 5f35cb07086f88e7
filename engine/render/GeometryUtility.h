#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Frustum.h"

namespace engine {

class Camera;

// View-volume queries in world space.
class GeometryUtility {
  public:
    // Left, right, bottom, top, near, far; unit normals pointing into the
    // view, so a point p is inside when every plane's normal . p + distance
    // is at least 0.
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    static FrustumPlanes CalculateFrustumPlanes(const glm::mat4& worldToClip);
    // Inside or crossing the volume.
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

}  // namespace engine
