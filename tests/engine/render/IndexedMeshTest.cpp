/*
 * Checks that turning a flat triangle list into vertices plus indices loses nothing and stores
 * equal corners once. Built meshes are indexed, read back through the indices and compared with
 * their source before the stored vertices are counted.
 */
#include <gtest/gtest.h>

#include "engine/render/IndexedMesh.h"
#include "engine/render/MeshBuilder.h"

namespace {

// Every triangle comes back corner for corner, in order.
void ExpectSameTriangles(const engine::MeshData& flat, const engine::IndexedMesh& indexed) {
    ASSERT_EQ(indexed.indices.size(), flat.vertices.size());
    for (std::size_t i = 0; i < flat.vertices.size(); ++i) {
        // at() throws on an index out of range, where operator[] would read past the end.
        const engine::IndexedVertex& v = indexed.vertices.at(indexed.indices[i]);
        EXPECT_EQ(v.position, flat.vertices[i].position) << "corner " << i;
        EXPECT_EQ(v.color, flat.vertices[i].color) << "corner " << i;
        EXPECT_EQ(v.part, flat.vertices[i].part) << "corner " << i;
    }
}

TEST(IndexedMeshTest, SharedCornersAreStoredOnce) {
    engine::MeshBuilder b;
    b.Color({1, 0, 0}).Box({0, 0, 0}, {1, 2, 3});
    const engine::MeshData box = b.Take();
    ExpectSameTriangles(box, engine::IndexMesh(box));
    // Six faces of two triangles make 36 flat corners, but only 8 differ.
    EXPECT_EQ(engine::IndexMesh(box).vertices.size(), 8u);

    // Each corner of a sphere is shared by up to six triangles.
    b.Color({0, 0, 1}, 1).Ellipsoid({0, 3, 0}, {1, 1, 1}, 8);
    const engine::MeshData sphere = b.Take();
    const engine::IndexedMesh indexed = engine::IndexMesh(sphere);
    ExpectSameTriangles(sphere, indexed);
    EXPECT_LT(indexed.vertices.size() * 4, sphere.vertices.size());
}

TEST(IndexedMeshTest, CornersOfDifferentColourOrPartStaySeparate) {
    engine::MeshBuilder b;
    b.Color({1, 1, 1}, 0).Box({0, 0, 0}, {1, 1, 1});
    b.Color({0, 0, 0}, 0).Box({0, 0, 0}, {1, 1, 1});
    b.Color({1, 1, 1}, 1).Box({0, 0, 0}, {1, 1, 1});
    const engine::MeshData flat = b.Take();
    const engine::IndexedMesh indexed = engine::IndexMesh(flat);
    ExpectSameTriangles(flat, indexed);
    // The three boxes coincide, so matching by position alone would leave 8 vertices. Keeping
    // colour and part apart gives 3 * 8 = 24.
    EXPECT_EQ(indexed.vertices.size(), 24u);
}

}  // namespace
