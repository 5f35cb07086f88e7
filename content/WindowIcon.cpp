/*
 * Draws the window icon in code, one pixel at a time. DrawWindowIcon samples the centre of each
 * pixel, IconAt layers the shapes there from back to front, and Paint turns each shape's signed
 * distance into soft coverage. Colours stay premultiplied while layers are blended and are divided
 * by alpha only when written out as bytes.
 */
#include "content/WindowIcon.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace content {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The player's cat's colours, as its mesh has them.
const vec4 FUR{0.96f, 0.6f, 0.22f, 1.0f};
const vec4 COLLAR{0.2f, 0.45f, 0.95f, 1.0f};
const vec4 EAR_INSIDE{0.98f, 0.72f, 0.74f, 1.0f};
const vec4 MEADOW{0.45f, 0.74f, 0.32f, 1.0f};
const vec4 MEADOW_RIM{0.27f, 0.5f, 0.2f, 1.0f};
const vec4 SKY{0.62f, 0.83f, 0.97f, 1.0f};
const vec4 EYE{0.12f, 0.1f, 0.1f, 1.0f};
const vec4 SHINE{1.0f, 1.0f, 1.0f, 1.0f};
const vec4 NOSE{0.85f, 0.4f, 0.45f, 1.0f};

// Signed distances in icon units (0..1 across), negative inside.
float Circle(vec2 p, vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Ellipse(vec2 p, vec2 centre, vec2 radii) {
    // Scaled circle: exact enough for the small, round shapes drawn here.
    const vec2 q = (p - centre) / radii;
    // Exact along the shorter radius, understated along the longer: with radii 0.3 and 0.25, a
    // point 0.03 beyond the side gives 0.1 * 0.25 = 0.025.
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// Clamping finds the nearest point on each edge; the smallest squared distance gives the size and
// the edge tests give the sign. The factor s cancels the winding, so the mirrored ears work with
// their corners in either order. Corners must differ, since each edge's squared length is a
// divisor.
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    const vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const vec2 pq0 = v0 - e0 * glm::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const vec2 pq1 = v1 - e1 * glm::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const vec2 pq2 = v2 - e2 * glm::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    const float s = glm::sign(e0.x * e2.y - e0.y * e2.x);
    const vec2 d = glm::min(glm::min(vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                     vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                            vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * glm::sign(d.y);
}

// Paints `colour` over `pixel` (premultiplied) where the distance is
// negative, with a one-pixel soft edge.
void Paint(vec4& pixel, float distance, float pixelSize, const vec4& colour) {
    // Half a pixel inside gives full cover, the outline itself 0.5, and half a pixel outside none.
    const float cover = glm::clamp(0.5f - distance / pixelSize, 0.0f, 1.0f) * colour.a;
    pixel = pixel * (1.0f - cover) + vec4(vec3(colour) * cover, cover);
}

vec4 IconAt(vec2 p, float pixelSize) {
    vec4 pixel(0.0f);
    // Meadow disc under a strip of sky, with a darker rim.
    const float disc = Circle(p, {0.5f, 0.5f}, 0.48f);
    Paint(pixel, disc, pixelSize, MEADOW_RIM);
    // The larger of two distances intersects two shapes. Adding 0.035 shrinks the disc's radius
    // from 0.48 to 0.445, which leaves the rim visible; y grows downwards, so sky lies above 0.62
    // and meadow below.
    Paint(pixel, std::max(disc + 0.035f, p.y - 0.62f), pixelSize, SKY);
    Paint(pixel, std::max(disc + 0.035f, 0.62f - p.y), pixelSize, MEADOW);

    // Ears, then the head over their bases.
    Paint(pixel, Triangle(p, {0.2f, 0.42f}, {0.25f, 0.12f}, {0.46f, 0.3f}), pixelSize, FUR);
    Paint(pixel, Triangle(p, {0.8f, 0.42f}, {0.75f, 0.12f}, {0.54f, 0.3f}), pixelSize, FUR);
    Paint(pixel, Triangle(p, {0.27f, 0.36f}, {0.28f, 0.2f}, {0.4f, 0.31f}), pixelSize, EAR_INSIDE);
    Paint(pixel, Triangle(p, {0.73f, 0.36f}, {0.72f, 0.2f}, {0.6f, 0.31f}), pixelSize, EAR_INSIDE);
    // The collar peeks out under the chin.
    Paint(pixel, std::max(Ellipse(p, {0.5f, 0.76f}, {0.24f, 0.1f}), disc), pixelSize, COLLAR);
    // Painted after the collar, whose lower part shows between the chin at y = 0.78 and its own
    // edge at 0.86.
    Paint(pixel, Ellipse(p, {0.5f, 0.53f}, {0.3f, 0.25f}), pixelSize, FUR);

    for (const float side : {-1.0f, 1.0f}) {
        const vec2 eye(0.5f + side * 0.12f, 0.5f);
        Paint(pixel, Ellipse(p, eye, {0.045f, 0.065f}), pixelSize, EYE);
        // The highlight is shifted the same way in both eyes, not mirrored, as if lit from one
        // side.
        Paint(pixel, Circle(p, eye + vec2(0.015f, -0.025f), 0.016f), pixelSize, SHINE);
    }
    Paint(pixel, Triangle(p, {0.46f, 0.6f}, {0.54f, 0.6f}, {0.5f, 0.65f}), pixelSize, NOSE);
    return pixel;
}

}  // namespace

// A size below 1 is raised to 1, so the result holds at least one pixel.
std::vector<std::uint8_t> DrawWindowIcon(int size) {
    size = std::max(size, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    const float pixelSize = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const vec2 centre((x + 0.5f) * pixelSize, (y + 0.5f) * pixelSize);
            vec4 pixel = IconAt(centre, pixelSize);
            // Undoes the premultiplying: a half-covered rim pixel stores 0.25 green at alpha 0.5
            // and comes out as 0.5 green. Empty pixels skip the division by zero.
            if (pixel.a > 0.0f) pixel = vec4(vec3(pixel) / pixel.a, pixel.a);
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>(
                    std::lround(glm::clamp(pixel[c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return pixels;
}

}  // namespace content
