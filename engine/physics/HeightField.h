#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A regular grid of heights, the ground of a level. Coordinates are in the
// space of the terrain object that carries it (a TerrainCollider adds the
// object's position): the grid's first sample sits at origin.x, origin.z,
// the last at origin.x + size.x, origin.z + size.y, and every height is
// measured from origin.y. Samples are stored row by row along x, rows along z.
class HeightField {
  public:
    // A flat field at height 0 over one unit square.
    HeightField();
    // resolutionX/Z samples along each axis (at least 2); heights has
    // resolutionX * resolutionZ entries, or is empty for a flat field. Bad
    // input (too few samples, a wrong count, a non-finite or negative size,
    // non-finite heights) is logged and replaced by the flat fallback so that
    // a broken level file never takes the game down.
    HeightField(const glm::vec3& origin, const glm::vec2& size, int resolutionX, int resolutionZ,
                std::vector<float> heights = {});
    // Samples a function of local x, z at every grid point.
    static HeightField FromFunction(const glm::vec3& origin, const glm::vec2& size, int resolutionX,
                                    int resolutionZ,
                                    const std::function<float(float x, float z)>& height);

    const glm::vec3& GetOrigin() const { return origin; }
    const glm::vec2& GetSize() const { return size; }
    int GetResolutionX() const { return resolutionX; }
    int GetResolutionZ() const { return resolutionZ; }
    float GetCellSizeX() const { return size.x / static_cast<float>(resolutionX - 1); }
    float GetCellSizeZ() const { return size.y / static_cast<float>(resolutionZ - 1); }

    float GetSample(int ix, int iz) const;
    void SetSample(int ix, int iz, float height);

    // Bilinear height at x, z (origin.y included); outside the grid the edge
    // value is used.
    float GetHeight(float x, float z) const;
    // Unit surface normal at x, z (up for a flat field).
    glm::vec3 GetNormal(float x, float z) const;
    // Whether x, z lies over the grid (edges included).
    bool Contains(float x, float z) const;
    float GetMinHeight() const;  // origin.y included
    float GetMaxHeight() const;

  private:
    void MakeFlat();

    glm::vec3 origin{0.0f};
    glm::vec2 size{1.0f, 1.0f};
    int resolutionX = 2;
    int resolutionZ = 2;
    std::vector<float> heights;
    float minHeight = 0.0f;  // of the samples, without origin.y
    float maxHeight = 0.0f;
};

}  // namespace engine
