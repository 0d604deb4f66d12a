// Every primitive shape builds a well-formed mesh with the texture mapping the renderer expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace {

struct ShapeCase {
    const char* name;
    hf::MeshSpec spec;
    float minY;  // expected lowest point
};

// The last number in each row follows from the spec: the box is 4 high and centred on the origin,
// so it reaches -2, and the cylinder's 5 gives -2.5 likewise. The cone's 1.5 lies wholly below the
// origin.
const ShapeCase kShapes[] = {
    {"box", {hf::MeshShape::Box, {2, 4, 6}}, -2.0f},
    {"sphere", {hf::MeshShape::Sphere, {1, 1, 1}, 0.45f}, -0.45f},
    {"plane", {hf::MeshShape::Plane, {10, 1, 20}}, 0.0f},
    {"quad", {hf::MeshShape::Quad, {3, 2, 1}}, -1.0f},
    {"cylinder", {hf::MeshShape::Cylinder, {1, 1, 1}, 0.3f, 0.1f, 5.0f}, -2.5f},
    {"torus", {hf::MeshShape::Torus, {1, 1, 1}, 1.0f, 0.08f}, -0.08f},
    {"cone", {hf::MeshShape::Cone, {1, 1, 1}, 1.0f, 0.6f, 1.5f}, -1.5f},
};

TEST(Mesh, EveryShapeIsWellFormed) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        hf::Mesh m = hf::Mesh::build(c.spec);
        ASSERT_FALSE(m.vertices().empty());
        // Indices are read in threes as triangles, so a remainder would mean an incomplete one.
        ASSERT_EQ(m.indices().size() % 3, 0u);
        for (std::uint32_t i : m.indices()) ASSERT_LT(i, m.vertices().size());
        for (const hf::MeshVertex& v : m.vertices()) {
            EXPECT_NEAR(v.normal.length(), 1.0f, 1e-3f);
            // Only v is held to 0..1; u is left unchecked.
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
        EXPECT_NEAR(m.minY(), c.minY, 1e-3f);
    }
}

TEST(Mesh, SphereAndTorusKeepTheirRadii) {
    hf::Mesh s = hf::Mesh::build({hf::MeshShape::Sphere, {1, 1, 1}, 0.45f});
    for (const hf::MeshVertex& v : s.vertices()) EXPECT_NEAR(v.position.length(), 0.45f, 1e-4f);
    hf::Mesh t = hf::Mesh::build({hf::MeshShape::Torus, {1, 1, 1}, 1.0f, 0.08f});
    for (const hf::MeshVertex& v : t.vertices()) {
        // Distance from the y axis; taking off the ring radius of 1 leaves the offset from the
        // tube's centre line. A vertex at (1.08, 0, 0) gives ring 1.08 and tube 0.08.
        float ring = std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z);
        float tube = std::sqrt((ring - 1.0f) * (ring - 1.0f) + v.position.y * v.position.y);
        EXPECT_NEAR(tube, 0.08f, 1e-4f);
    }
}

TEST(Mesh, TorusAndConeSampleTheirBandOfThePicture) {
    hf::MeshSpec rimSpec{hf::MeshShape::Torus, {1, 1, 1}, 1.0f, 0.08f};
    rimSpec.band = {0, 0.125f};
    hf::Mesh rim = hf::Mesh::build(rimSpec);
    // Starting at opposite ends lets any v in 0..1 replace both.
    float low = 1, high = 0;
    for (const hf::MeshVertex& v : rim.vertices()) low = std::min(low, v.uv.y), high = std::max(high, v.uv.y);
    EXPECT_FLOAT_EQ(low, 0.0f);
    EXPECT_FLOAT_EQ(high, 0.125f);

    hf::MeshSpec netSpec{hf::MeshShape::Cone, {1, 1, 1}, 1.0f, 0.6f, 1.5f};
    // Starts where the rim's band ends, so the two can share one picture without overlapping.
    netSpec.band = {0.125f, 1};
    hf::Mesh net = hf::Mesh::build(netSpec);
    for (const hf::MeshVertex& v : net.vertices())
        EXPECT_TRUE(v.uv.y == 0.125f || v.uv.y == 1.0f) << v.uv.y;  // top edge and foot

    // By default the whole picture, top to bottom.
    hf::Mesh whole = hf::Mesh::build({hf::MeshShape::Cone, {1, 1, 1}, 1.0f, 0.6f, 1.5f});
    // Relies on vertex order: the first vertex is on the top edge, the second on the foot.
    EXPECT_EQ(whole.vertices().front().uv.y, 0.0f);
    EXPECT_EQ(whole.vertices()[1].uv.y, 1.0f);
}

}  // namespace
