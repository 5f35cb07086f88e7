#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A box obstacle standing on the ground, turned about Y by yaw degrees (a
// positive yaw turns its +Z towards +X, as everywhere in the engine).
struct NavBoxObstacle {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float yaw = 0.0f;
};

// An upright cylinder; base is the centre of its bottom face.
struct NavCylinderObstacle {
    glm::vec3 base{0.0f};
    float radius = 0.5f;
    float height = 1.0f;
};

// What a NavMesh is built from: the ground as a height field over a
// rectangle on x-z, the walkable area as a polygon on x-z (its boundary;
// outside it nothing is walkable) and the obstacles standing on the ground.
struct NavMeshSource {
    using HeightSampler = std::function<float(float x, float z)>;

    HeightSampler height;   // empty: flat ground at y = 0
    glm::vec2 min{-30.0f};  // x, z of the rectangle's corners
    glm::vec2 max{30.0f};
    float sampleCellSize = 1.0f;      // spacing of the ground grid's height samples
    std::vector<glm::vec2> boundary;  // x, z; fewer than three points: the whole rectangle
    std::vector<NavBoxObstacle> boxes;
    std::vector<NavCylinderObstacle> cylinders;
};

}  // namespace engine
