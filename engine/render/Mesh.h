#pragma once
// Mesh: the triangles of one MeshSpec (positions, normals, texture coordinates) built on the CPU;
// the GL renderer uploads each distinct spec once. Texture v runs from 0 at the top of a picture.
// A ring texture carries the rim's colour band in its top eighth and the net below it: the torus
// samples that band (v 0..1/8), the open cone (the net) the rest (v 1/8..1).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace hf {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

class Mesh {
public:
    static constexpr float kRingBand = 0.125f;  // share of a ring texture that holds the rim band

    // Normals point outward; the renderer draws both windings (no face culling).
    static Mesh build(const MeshSpec& spec);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Lowest point of the mesh in its local space (the shadow blob's reference).
    float minY() const;

private:
    void box(Vec3 size);
    void sphere(float radius, int segments);
    void plane(Vec3 size);
    void quad(Vec3 size);
    void cylinder(float radius, float height, int segments);
    void torus(float radius, float tube, int segments);
    void cone(float top, float bottom, float height, int segments);
    void face(Vec3 origin, Vec3 u, Vec3 v, Vec3 normal);

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace hf
