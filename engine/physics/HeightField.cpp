/*
 * Stores a grid of height samples over an x-z rectangle and answers height and slope at a point by
 * blending the four samples around it. The constructor swaps bad input for usable values, so
 * queries can count on two samples per axis and finite heights. Samples are relative to origin.y,
 * which is added when a height is read out. The y of size runs along z.
 */
#include "engine/physics/HeightField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

HeightField::HeightField() {
    MakeFlat();
}

HeightField::HeightField(const glm::vec3& fieldOrigin, const glm::vec2& fieldSize, int samplesX,
                         int samplesZ, std::vector<float> values)
    : origin(fieldOrigin),
      size(fieldSize),
      resolutionX(samplesX),
      resolutionZ(samplesZ),
      heights(std::move(values)) {
    const bool finiteOrigin =
        std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z);
    if (!finiteOrigin) {
        Log::Error("HeightField: origin is not finite; using the local origin");
        origin = glm::vec3(0.0f);
    }
    // The negated test catches NaN as well as zero and negative sizes.
    if (!(size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y))) {
        Log::Error("HeightField: size must be positive and finite; using a flat unit field");
        size = glm::vec2(1.0f);
        // Set before MakeFlat, which sizes the grid from the resolution.
        resolutionX = resolutionZ = 2;
        MakeFlat();
        return;
    }
    if (resolutionX < 2 || resolutionZ < 2) {
        Log::Error("HeightField: needs at least 2 samples per axis; using a flat field");
        resolutionX = resolutionZ = 2;
        MakeFlat();
        return;
    }
    // Widened before multiplying, so a large grid does not overflow int.
    const std::size_t count =
        static_cast<std::size_t>(resolutionX) * static_cast<std::size_t>(resolutionZ);
    // No values at all is a valid request for flat ground and is not logged; a wrong count is.
    if (heights.empty()) {
        heights.assign(count, 0.0f);
    } else if (heights.size() != count) {
        Log::Error("HeightField: " + std::to_string(heights.size()) + " heights for " +
                   std::to_string(count) + " samples; using a flat field");
        heights.assign(count, 0.0f);
    }
    bool replaced = false;
    for (float& h : heights) {
        if (!std::isfinite(h)) {
            h = 0.0f;
            replaced = true;
        }
    }
    if (replaced) Log::Error("HeightField: non-finite heights replaced by 0");
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    minHeight = *lo;
    maxHeight = *hi;
}

HeightField HeightField::FromFunction(const glm::vec3& origin, const glm::vec2& size,
                                      int resolutionX, int resolutionZ,
                                      const std::function<float(float, float)>& height) {
    std::vector<float> values;
    // Bad arguments leave values empty, and the constructor then reports the size or resolution
    // and makes the field flat.
    if (resolutionX >= 2 && resolutionZ >= 2 && size.x > 0.0f && size.y > 0.0f && height) {
        values.reserve(static_cast<std::size_t>(resolutionX) *
                       static_cast<std::size_t>(resolutionZ));
        // The x index runs fastest, as GetSample expects. Dividing by the resolution minus one
        // puts samples on both edges: size 10 with 5 samples from 0 gives 0, 2.5, 5, 7.5, 10.
        for (int iz = 0; iz < resolutionZ; ++iz)
            for (int ix = 0; ix < resolutionX; ++ix)
                values.push_back(height(origin.x + size.x * static_cast<float>(ix) /
                                                       static_cast<float>(resolutionX - 1),
                                        origin.z + size.y * static_cast<float>(iz) /
                                                       static_cast<float>(resolutionZ - 1)));
    }
    return HeightField(origin, size, resolutionX, resolutionZ, std::move(values));
}

void HeightField::MakeFlat() {
    heights.assign(static_cast<std::size_t>(resolutionX) * static_cast<std::size_t>(resolutionZ),
                   0.0f);
    minHeight = maxHeight = 0.0f;
}

// Indices outside the grid read the nearest edge sample, whereas SetSample ignores them.
float HeightField::GetSample(int ix, int iz) const {
    ix = std::clamp(ix, 0, resolutionX - 1);
    iz = std::clamp(iz, 0, resolutionZ - 1);
    return heights[static_cast<std::size_t>(iz) * static_cast<std::size_t>(resolutionX) +
                   static_cast<std::size_t>(ix)];
}

void HeightField::SetSample(int ix, int iz, float height) {
    if (ix < 0 || iz < 0 || ix >= resolutionX || iz >= resolutionZ || !std::isfinite(height))
        return;
    heights[static_cast<std::size_t>(iz) * static_cast<std::size_t>(resolutionX) +
            static_cast<std::size_t>(ix)] = height;
    // Overwriting the old extreme can narrow the range, so the whole grid is scanned on each call.
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    minHeight = *lo;
    maxHeight = *hi;
}

float HeightField::GetHeight(float x, float z) const {
    const float gx =
        std::clamp((x - origin.x) / GetCellSizeX(), 0.0f, static_cast<float>(resolutionX - 1));
    const float gz =
        std::clamp((z - origin.z) / GetCellSizeZ(), 0.0f, static_cast<float>(resolutionZ - 1));
    // NaN passes through clamp, and converting it to int is undefined.
    if (!std::isfinite(gx) || !std::isfinite(gz)) return origin.y + GetSample(0, 0);
    // Keeps ix + 1 inside the grid: with 5 samples, gx = 4 gives ix = 3 and fx = 1, exactly the
    // last sample.
    const int ix = std::min(static_cast<int>(gx), resolutionX - 2);
    const int iz = std::min(static_cast<int>(gz), resolutionZ - 2);
    const float fx = gx - static_cast<float>(ix);
    const float fz = gz - static_cast<float>(iz);
    const float h00 = GetSample(ix, iz), h10 = GetSample(ix + 1, iz);
    const float h01 = GetSample(ix, iz + 1), h11 = GetSample(ix + 1, iz + 1);
    const float near = h00 + (h10 - h00) * fx;
    const float far = h01 + (h11 - h01) * fx;
    // With near 1, far 5 and fz 0.25 this is origin.y + 2.
    return origin.y + near + (far - near) * fz;
}

glm::vec3 HeightField::GetNormal(float x, float z) const {
    // Central differences one cell wide. Right on an edge the outer height is clamped, so the
    // slope across it comes out halved.
    const float dx = GetCellSizeX() * 0.5f;
    const float dz = GetCellSizeZ() * 0.5f;
    const float slopeX = (GetHeight(x + dx, z) - GetHeight(x - dx, z)) / (2.0f * dx);
    const float slopeZ = (GetHeight(x, z + dz) - GetHeight(x, z - dz)) / (2.0f * dz);
    // The y of 1 keeps the length above zero; a slope of 1 along x gives about (-0.71, 0.71, 0).
    return glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ));
}

// Edges count as inside and NaN does not.
bool HeightField::Contains(float x, float z) const {
    return x >= origin.x && x <= origin.x + size.x && z >= origin.z && z <= origin.z + size.y;
}

float HeightField::GetMinHeight() const {
    return origin.y + minHeight;
}
float HeightField::GetMaxHeight() const {
    return origin.y + maxHeight;
}

}  // namespace engine
