/*
 * Computes contacts between pairs of world shapes and casts rays against single ones.
 * ComputeContact picks a routine by the two kinds and turns the result round where the routine
 * took the shapes in the other order, so normal and push point towards its first argument.
 * RaycastShape does the same choosing for rays. Boxes turn only about Y, so their tests run in a
 * yaw frame with height untouched, and terrain is tested in field coordinates after taking off its
 * offset. Nothing is kept between calls.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/HeightField.h"

namespace engine::detail {

namespace {

constexpr float EPSILON = 1e-6f;
// How far below its surface a terrain's bounds reach; bodies are lifted from
// any depth, this only sizes the box.
constexpr float TERRAIN_DEPTH = 10000.0f;

// --- box frames ------------------------------------------------------------

glm::vec3 BoxAxisX(const WorldShape& box) {
    // The box's local X in world space. At a yaw of 90 degrees (cos 0, sin 1) it is (0, 0, -1) and
    // local Z is (1, 0, 0).
    return {box.yawCos, 0.0f, -box.yawSin};
}
glm::vec3 BoxAxisZ(const WorldShape& box) {
    return {box.yawSin, 0.0f, box.yawCos};
}

// Works on directions and offsets, not positions: callers subtract the box's center first. The
// axes are perpendicular unit vectors, so dot products undo ToWorld.
glm::vec3 ToBoxLocal(const WorldShape& box, const glm::vec3& worldVector) {
    return {glm::dot(worldVector, BoxAxisX(box)), worldVector.y,
            glm::dot(worldVector, BoxAxisZ(box))};
}
glm::vec3 ToWorld(const WorldShape& box, const glm::vec3& local) {
    return BoxAxisX(box) * local.x + glm::vec3(0.0f, local.y, 0.0f) + BoxAxisZ(box) * local.z;
}

// Swaps the roles of the two shapes: the directions reverse, while point and depth hold for both.
Contact Flipped(Contact contact) {
    contact.normal = -contact.normal;
    contact.push = -contact.push;
    return contact;
}

// --- pairs -----------------------------------------------------------------

// Two upright capsules: the closest points of their vertical segments, then
// two spheres.
Contact RoundRound(const WorldShape& a, const WorldShape& b) {
    const float a0 = a.center.y - a.halfSegment, a1 = a.center.y + a.halfSegment;
    const float b0 = b.center.y - b.halfSegment, b1 = b.center.y + b.halfSegment;
    float ya, yb;
    if (std::max(a0, b0) <= std::min(a1, b1)) {
        // Where the height ranges overlap, every shared height is equally near, so the middle is
        // taken: 0 to 2 against 1 to 3 gives 1.5. Both points then share one height and the normal
        // is horizontal.
        ya = yb = 0.5f * (std::max(a0, b0) + std::min(a1, b1));
    } else if (a1 < b0) {
        ya = a1;
        yb = b0;
    } else {
        ya = a0;
        yb = b1;
    }
    const glm::vec3 pa(a.center.x, ya, a.center.z);
    const glm::vec3 pb(b.center.x, yb, b.center.z);
    const glm::vec3 d = pa - pb;
    const float dist = glm::length(d);
    Contact c;
    // With the closest points on top of each other there is no direction to divide out, so the
    // first shape is sent straight up.
    c.normal = dist > EPSILON ? d / dist : glm::vec3(0.0f, 1.0f, 0.0f);
    c.push = c.normal;
    // Negative when there is a gap: radii of 0.5 each at distance 1.2 give -0.2. ComputeContact
    // decides whether such a near miss counts.
    c.depth = a.radius + b.radius - dist;
    const glm::vec3 surfaceA = pa - c.normal * a.radius;
    const glm::vec3 surfaceB = pb + c.normal * b.radius;
    c.point = 0.5f * (surfaceA + surfaceB);
    return c;
}

// An upright capsule against a box turned about Y: in the box's frame the
// segment stays vertical, so its point nearest the box is the one nearest
// the box's middle height.
Contact RoundBox(const WorldShape& round, const WorldShape& box) {
    const glm::vec3 q = ToBoxLocal(box, round.center - box.center);
    const glm::vec3& e = box.extents;
    const float y0 = q.y - round.halfSegment, y1 = q.y + round.halfSegment;
    // Zero is the box's middle height in its own frame. The clamp needs y0 <= y1, so halfSegment
    // must not be negative.
    const glm::vec3 onSegment(q.x, std::clamp(0.0f, y0, y1), q.z);
    // A point inside the box is left unchanged by this clamp, which makes dist zero and selects
    // the branch for a segment reaching inside.
    const glm::vec3 onBox = glm::clamp(onSegment, -e, e);
    const glm::vec3 d = onSegment - onBox;
    const float dist = glm::length(d);
    Contact c;
    glm::vec3 localNormal;
    glm::vec3 localPoint = onBox;
    if (dist > EPSILON) {
        localNormal = d / dist;
        c.depth = round.radius - dist;
    } else {
        // The segment reaches inside: leave through the nearest face.
        const float pushes[6] = {e.x - q.x, q.x + e.x, e.y - y0, y1 + e.y, e.z - q.z, q.z + e.z};
        const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                      {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
        int best = 0;
        for (int i = 1; i < 6; ++i)
            if (pushes[i] < pushes[best]) best = i;
        localNormal = normals[best];
        // The radius is added because the surface has to clear the face too, not just the segment.
        // With extents of 1, q.x 0.8 and radius 0.5, leaving by +X takes 0.2 + 0.5 = 0.7.
        c.depth = pushes[best] + round.radius;
        // Moves the contact point onto the chosen face; the other two coordinates stay where the
        // segment is.
        for (int axis = 0; axis < 3; ++axis)
            if (localNormal[axis] != 0.0f) localPoint[axis] = e[axis] * localNormal[axis];
    }
    c.normal = ToWorld(box, localNormal);
    c.push = c.normal;
    c.point = box.center + ToWorld(box, localPoint);
    return c;
}

// Half the length of the box's shadow on a unit axis, which BoxBox adds up for both boxes and
// compares with the distance between centers.
float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.extents.x * std::fabs(glm::dot(BoxAxisX(box), axis)) +
           box.extents.y * std::fabs(axis.y) +
           box.extents.z * std::fabs(glm::dot(BoxAxisZ(box), axis));
}

glm::vec3 ClampIntoBox(const WorldShape& box, const glm::vec3& point) {
    const glm::vec3 local =
        glm::clamp(ToBoxLocal(box, point - box.center), -box.extents, box.extents);
    return box.center + ToWorld(box, local);
}

// Two boxes turned about Y: separating axes are Y and the four horizontal
// face normals; the one of least overlap gives the push.
Contact BoxBox(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 axes[5] = {{0, 1, 0}, BoxAxisX(a), BoxAxisZ(a), BoxAxisX(b), BoxAxisZ(b)};
    const glm::vec3 between = a.center - b.center;
    Contact c;
    // Starts at infinity so that the first axis is always taken, whatever its overlap.
    c.depth = std::numeric_limits<float>::infinity();
    for (const glm::vec3& axis : axes) {
        const float s = glm::dot(between, axis);
        // Half sizes of 1 with centers 1.5 apart overlap by 0.5 on that axis; centers 2.5 apart
        // give -0.5. One negative axis is enough to separate the boxes, and taking the least
        // overlap carries that through to the depth.
        const float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::fabs(s);
        // On equal overlap the earlier axis stays, so Y, listed first, wins ties.
        if (overlap < c.depth) {
            c.depth = overlap;
            // The sign of s turns the axis to point from b towards a.
            c.normal = s >= 0.0f ? axis : -axis;
        }
    }
    c.push = c.normal;
    // Each center is pulled to the nearest point of the other box, and the contact is put midway
    // between the two.
    c.point = 0.5f * (ClampIntoBox(b, a.center) + ClampIntoBox(a, b.center));
    return c;
}

// A shape against a terrain: the lowest points of the shape against the
// surface under them; the lift is straight up so bodies do not slide.
std::optional<Contact> ShapeTerrain(const WorldShape& shape, const WorldShape& terrain) {
    const HeightField& field = *terrain.field;
    glm::vec3 samples[5];
    int count = 0;
    if (shape.kind == WorldShape::Kind::Round) {
        // Only the lowest point of a capsule is tested, straight under its center.
        samples[count++] = shape.center - glm::vec3(0.0f, shape.halfSegment + shape.radius, 0.0f);
    } else {
        const glm::vec3& e = shape.extents;
        // The middle of the underside is sampled as well as its corners, so a hump under a wide
        // box is noticed while the corners hang free.
        samples[count++] = shape.center - glm::vec3(0.0f, e.y, 0.0f);
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                samples[count++] = shape.center + ToWorld(shape, {sx * e.x, -e.y, sz * e.z});
    }
    std::optional<Contact> best;
    for (int i = 0; i < count; ++i) {
        const float lx = samples[i].x - terrain.offset.x;
        const float lz = samples[i].z - terrain.offset.z;
        // A sample beyond the field's edge has no ground under it. If that holds for all samples,
        // the result is empty.
        if (!field.Contains(lx, lz)) continue;
        const float surface = terrain.offset.y + field.GetHeight(lx, lz);
        const float depth = surface - samples[i].y;
        // Keeps the deepest sample, since lifting by its depth clears the others too. Depth is
        // negative for a sample above the surface.
        if (best && depth <= best->depth) continue;
        Contact c;
        c.depth = depth;
        // The normal follows the slope while the push stays vertical, so the two differ on a
        // hillside.
        c.normal = field.GetNormal(lx, lz);
        c.push = glm::vec3(0.0f, 1.0f, 0.0f);
        c.point = glm::vec3(samples[i].x, surface, samples[i].z);
        best = c;
    }
    return best;
}

// --- rays ------------------------------------------------------------------

bool RaySphere(const Ray& ray, const glm::vec3& center, float radius, float& t) {
    // Solves the quadratic for a unit direction, whose leading factor is 1. From 5 away, aimed at
    // the center of a sphere of radius 1, b is -5, c is 24, disc is 1 and t is 4.
    const glm::vec3 m = ray.origin - center;
    const float b = glm::dot(m, ray.direction);
    const float c = glm::dot(m, m) - radius * radius;
    // Outside the sphere and heading away from it: no hit can follow.
    if (c > 0.0f && b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayRound(const WorldShape& s, const Ray& ray, float& distance, glm::vec3& normal) {
    const float low = s.center.y - s.halfSegment, high = s.center.y + s.halfSegment;
    // The point of the segment nearest the ray's origin; closer to it than the radius means the
    // origin is within the capsule.
    const glm::vec3 nearest(s.center.x, std::clamp(ray.origin.y, low, high), s.center.z);
    if (glm::length(ray.origin - nearest) < s.radius) return false;  // starts inside
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    const glm::vec2 d(ray.direction.x, ray.direction.z);
    const glm::vec2 o(ray.origin.x - s.center.x, ray.origin.z - s.center.z);
    const float a = glm::dot(d, d);
    // The side wall is solved in the XZ plane. A sphere has no wall, and a vertical ray cannot
    // cross one and would divide by zero.
    if (s.halfSegment > 0.0f && a > 1e-12f) {
        const float b = glm::dot(o, d);
        const float c = glm::dot(o, o) - s.radius * s.radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = ray.origin.y + t * ray.direction.y;
            // The wall exists only between the segment's ends; beyond them the end spheres take
            // over.
            if (t >= 0.0f && y >= low && y <= high) {
                best = t;
                const glm::vec3 p = ray.GetPoint(t);
                normal = glm::normalize(glm::vec3(p.x - s.center.x, 0.0f, p.z - s.center.z));
                found = true;
            }
        }
    }
    for (float y : {low, high}) {
        float t;
        const glm::vec3 end(s.center.x, y, s.center.z);
        // The smaller t wins. The parts of the end spheres buried within the capsule cannot win
        // wrongly, as a ray from outside meets the outer surface first.
        if (RaySphere(ray, end, s.radius, t) && t < best) {
            best = t;
            normal = glm::normalize(ray.GetPoint(t) - end);
            found = true;
        }
        // A sphere's two ends coincide, so one pass is enough.
        if (s.halfSegment <= 0.0f) break;
    }
    distance = best;
    return found;
}

bool RayBox(const WorldShape& box, const Ray& ray, float& distance, glm::vec3& normal) {
    const glm::vec3 o = ToBoxLocal(box, ray.origin - box.center);
    const glm::vec3 d = ToBoxLocal(box, ray.direction);
    const glm::vec3& e = box.extents;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    glm::vec3 localNormal(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            // Parallel to this pair of faces, the ray must already run between them, and it sets
            // no limit on enter or leave.
            if (o[axis] < -e[axis] || o[axis] > e[axis]) return false;
            continue;
        }
        float t1 = (-e[axis] - o[axis]) / d[axis];
        float t2 = (e[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside only once it has passed the entry face on every axis, so the latest
        // entry counts and its face gives the normal. With extent 1, origin -5 and direction +1, t
        // runs from 4 to 6 and the normal is -1.
        if (t1 > enter) {
            enter = t1;
            localNormal = glm::vec3(0.0f);
            localNormal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (enter < 0.0f) return false;  // starts inside or the box is behind
    distance = enter;
    normal = ToWorld(box, localNormal);
    return true;
}

// Marches over the height field in half-cell steps and refines the first
// crossing from above by bisection.
bool RayTerrain(const WorldShape& terrain, const Ray& ray, float maxDistance, float& distance,
                glm::vec3& normal) {
    const HeightField& field = *terrain.field;
    // Only the origin is shifted, so t remains a distance along the world ray.
    const glm::vec3 o = ray.origin - terrain.offset;
    const glm::vec3& d = ray.direction;
    const glm::vec3& origin = field.GetOrigin();
    float tMin = 0.0f, tMax = maxDistance;
    const float lows[2] = {origin.x, origin.z};
    // The field's size has two components; its y is the extent along z.
    const float highs[2] = {origin.x + field.GetSize().x, origin.z + field.GetSize().y};
    const float os[2] = {o.x, o.z};
    const float ds[2] = {d.x, d.z};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < lows[i] || os[i] > highs[i]) return false;
            continue;
        }
        float t1 = (lows[i] - os[i]) / ds[i], t2 = (highs[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        // Narrows the march to the stretch over the field, as RayBox does with its faces.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
    }
    const float minY = field.GetMinHeight(), maxY = field.GetMaxHeight();
    if (d.y < 0.0f) {
        // No ground lies above maxY, so a falling ray can skip ahead to that height.
        if (o.y > maxY) tMin = std::max(tMin, (maxY - o.y) / d.y);
        // Ends the march slightly past the lowest ground, so that rounding at the last sample does
        // not hide a crossing there.
        tMax = std::min(tMax, (minY - o.y) / d.y + 1e-3f);
    } else {
        // Level or rising from above the highest ground, the ray can never come down to it.
        if (o.y > maxY) return false;
        if (d.y > 0.0f) tMax = std::min(tMax, (maxY - o.y) / d.y);
    }
    // Written as a negation so that a NaN limit is rejected too; the march also needs a finite
    // end.
    if (!(tMin <= tMax) || !std::isfinite(tMax)) return false;

    auto above = [&](float t) {
        const glm::vec3 p = o + d * t;
        return p.y - field.GetHeight(p.x, p.z);
    };
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    const float cell = 0.5f * std::min(field.GetCellSizeX(), field.GetCellSizeZ());
    // Turns the horizontal half cell into ray length: a half cell of 1 with horizontal part 0.5
    // gives steps of 2. A vertical ray stays over one spot, so a single step covers it.
    const float step = horizontal > 1e-6f ? cell / horizontal : tMax - tMin;
    float t0 = tMin;
    float f0 = above(t0);
    // A ray from above enters the field's box at its highest point; on
    // ground at that height rounding may put the entry a hair below the
    // surface, and no crossing would follow.
    if (f0 <= 0.0f && o.y >= maxY) {
        distance = t0;
        const glm::vec3 p = o + d * t0;
        normal = field.GetNormal(p.x, p.z);
        return t0 <= maxDistance;
    }
    while (t0 < tMax) {
        // The lower bound keeps a tiny cell size from stalling the march, and the last step is cut
        // to end on tMax.
        const float t1 = std::min(t0 + std::max(step, 1e-4f), tMax);
        const float f1 = above(t1);
        // Only a change from above to below counts, so a ray starting under the ground passes out
        // through the surface without a hit.
        if (f0 > 0.0f && f1 <= 0.0f) {
            float lo = t0, hi = t1;
            // Each pass halves the interval while lo stays above the ground and hi at or below it.
            // After 24 passes an interval of 1 is down to about 6e-8.
            for (int i = 0; i < 24; ++i) {
                const float mid = 0.5f * (lo + hi);
                (above(mid) > 0.0f ? lo : hi) = mid;
            }
            if (hi > maxDistance) return false;
            distance = hi;
            const glm::vec3 p = o + d * hi;
            normal = field.GetNormal(p.x, p.z);
            return true;
        }
        t0 = t1;
        f0 = f1;
    }
    return false;
}

}  // namespace

Bounds WorldShape::GetBounds() const {
    Bounds bounds;
    switch (kind) {
        case Kind::Round:
            bounds.center = center;
            bounds.extents = glm::vec3(radius, halfSegment + radius, radius);
            break;
        case Kind::Box:
            bounds.center = center;
            // The axis-aligned box around a turned one: extents of 2 and 1 at 45 degrees reach
            // about 2.12 along both x and z.
            bounds.extents =
                glm::vec3(std::fabs(yawCos) * extents.x + std::fabs(yawSin) * extents.z, extents.y,
                          std::fabs(yawSin) * extents.x + std::fabs(yawCos) * extents.z);
            break;
        case Kind::Terrain: {
            const glm::vec3 corner = offset + field->GetOrigin();
            const glm::vec3 low(corner.x, offset.y + field->GetMinHeight() - TERRAIN_DEPTH,
                                corner.z);
            const glm::vec3 high(corner.x + field->GetSize().x, offset.y + field->GetMaxHeight(),
                                 corner.z + field->GetSize().y);
            bounds.SetMinMax(low, high);
            break;
        }
    }
    return bounds;
}

// A result may have negative depth, for shapes apart by less than margin: depth -0.02 passes with
// a margin of 0.05. With margin 0, shapes that just touch are not in contact. Two terrains never
// collide.
std::optional<Contact> ComputeContact(const WorldShape& a, const WorldShape& b, float margin) {
    using Kind = WorldShape::Kind;
    std::optional<Contact> contact;
    if (a.kind == Kind::Terrain && b.kind == Kind::Terrain) return std::nullopt;
    if (b.kind == Kind::Terrain) {
        contact = ShapeTerrain(a, b);
    } else if (a.kind == Kind::Terrain) {
        contact = ShapeTerrain(b, a);
        if (contact) contact = Flipped(*contact);
    } else if (a.kind == Kind::Round && b.kind == Kind::Round) {
        contact = RoundRound(a, b);
    } else if (a.kind == Kind::Round) {
        contact = RoundBox(a, b);
    } else if (b.kind == Kind::Round) {
        contact = Flipped(RoundBox(b, a));
    } else {
        contact = BoxBox(a, b);
    }
    if (contact && contact->depth > -margin) return contact;
    return std::nullopt;
}

bool RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance,
                  glm::vec3& normal) {
    // A unit direction gives 1 here and a zero one gives 0. The ray routines count on unit length
    // for t to be a distance.
    if (glm::dot(ray.direction, ray.direction) < 0.5f) return false;  // no direction
    bool hit = false;
    switch (shape.kind) {
        case WorldShape::Kind::Round:
            hit = RayRound(shape, ray, distance, normal);
            break;
        case WorldShape::Kind::Box:
            hit = RayBox(shape, ray, distance, normal);
            break;
        case WorldShape::Kind::Terrain:
            // Terrain takes maxDistance itself because it bounds the march; the other kinds are
            // solved directly and checked against it below.
            return RayTerrain(shape, ray, maxDistance, distance, normal);
    }
    // The outputs mean something only when this is true; RayRound writes infinity to distance on
    // some misses.
    return hit && distance <= maxDistance;
}

}  // namespace engine::detail
