#pragma once
// Mesh: the triangles of one MeshSpec (positions, normals, texture coordinates) built on the CPU;
// the GL renderer uploads each distinct spec once. Texture v runs from 0 at the top of a picture;
// the torus and the open cone sample the rows of their spec's band.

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
    void torus(float radius, float tube, int segments, Vec2 band);
    void cone(float top, float bottom, float height, int segments, Vec2 band);
    void face(Vec3 origin, Vec3 u, Vec3 v, Vec3 normal);

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace hf
