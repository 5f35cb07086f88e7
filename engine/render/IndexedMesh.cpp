#include "engine/render/IndexedMesh.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// Corners compare by their bits: a builder's shared corners are computed by
// the same expressions, so equal corners are bit-equal (adding zero makes a
// negative zero, as at a sphere's pole, positive).
struct VertexKey {
    std::array<std::uint32_t, 7> bits;
    bool operator==(const VertexKey&) const = default;
};

VertexKey KeyOf(const MeshVertex& v) {
    const float values[7] = {v.position.x + 0.0f, v.position.y + 0.0f, v.position.z + 0.0f,
                             v.color.r + 0.0f,    v.color.g + 0.0f,    v.color.b + 0.0f,
                             v.part + 0.0f};
    VertexKey key;
    std::memcpy(key.bits.data(), values, sizeof values);
    return key;
}

struct KeyHash {
    std::size_t operator()(const VertexKey& key) const {
        std::size_t h = 1469598103934665603ull;
        for (std::uint32_t b : key.bits) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

}  // namespace

IndexedMesh IndexMesh(const MeshData& mesh) {
    IndexedMesh out;
    out.indices.reserve(mesh.vertices.size());
    std::unordered_map<VertexKey, std::uint32_t, KeyHash> seen;
    seen.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        const auto [it, added] =
            seen.try_emplace(KeyOf(v), static_cast<std::uint32_t>(out.vertices.size()));
        if (added) out.vertices.push_back({v.position, v.color, v.part});
        out.indices.push_back(it->second);
    }
    return out;
}

}  // namespace engine
