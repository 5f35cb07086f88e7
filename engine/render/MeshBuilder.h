#pragma once

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

// Low-poly primitives for the procedural meshes. Normals are made to point
// away from each primitive's centre, so winding never matters.
class MeshBuilder {
  public:
    // Colour and material slot of the primitives that follow.
    MeshBuilder& Color(const glm::vec3& value, int part = 0);

    MeshBuilder& Box(const glm::vec3& center, const glm::vec3& size);
    // A box turned about Y by yawDegrees, then about X by pitchDegrees.
    MeshBuilder& TiltedBox(const glm::vec3& center, const glm::vec3& size, float yawDegrees,
                           float pitchDegrees);
    MeshBuilder& Ellipsoid(const glm::vec3& center, const glm::vec3& radii, int segments = 8);
    // A cylinder (or a cone when the end radius differs) from a to b.
    MeshBuilder& Cylinder(const glm::vec3& a, const glm::vec3& b, float radiusA, float radiusB,
                          int segments = 8);
    // A flat ring in the XZ plane, facing up.
    MeshBuilder& Ring(const glm::vec3& center, float inner, float outer, int segments = 24);
    // A quad in the XY plane facing both ways.
    MeshBuilder& Quad(const glm::vec3& center, const glm::vec2& size);
    // A triangle with a normal pointing away from `inside`.
    MeshBuilder& Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                          const glm::vec3& inside);

    MeshData Take() { return std::move(mesh); }

    // While one lives, round primitives (ellipsoids, cylinders, rings) get
    // `fraction` of the segments asked for, down to a few: a coarse copy of
    // a mesh, for drawing it a few pixels tall, comes from the mesh's own
    // recipe built inside one.
    class CoarseScope {
      public:
        explicit CoarseScope(float fraction);
        ~CoarseScope();
        CoarseScope(const CoarseScope&) = delete;
        CoarseScope& operator=(const CoarseScope&) = delete;

      private:
        float previous;
    };

  private:
    glm::vec3 color{1.0f};
    float part = 0.0f;
    MeshData mesh;
};

}  // namespace engine
