/*
 * Turns a shape description into vertex and index lists that are ready for upload. build() picks
 * one shape method, which appends its vertices and then triangles that index them; the flat shapes
 * all go through face(). Indices are offset by the vertex count at the start of each piece, so
 * pieces can share one pair of lists. Round shapes start their angle at -z and turn toward +x.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

// Fewer than 3 segments would enclose no area, so the count is raised to 3. Shapes without
// segments ignore it.
Mesh Mesh::build(const MeshSpec& spec) {
    Mesh m;
    int seg = std::max(3, spec.segments);
    switch (spec.shape) {
        case MeshShape::Box: m.box(spec.size); break;
        case MeshShape::Sphere: m.sphere(spec.radius, seg); break;
        case MeshShape::Plane: m.plane(spec.size); break;
        case MeshShape::Quad: m.quad(spec.size); break;
        case MeshShape::Cylinder: m.cylinder(spec.radius, spec.height, seg); break;
        case MeshShape::Torus: m.torus(spec.radius, spec.radius2, seg, spec.band); break;
        case MeshShape::Cone: m.cone(spec.radius, spec.radius2, spec.height, seg, spec.band); break;
    }
    return m;
}

// The first vertex seeds the minimum, so a mesh lying wholly above 0 reports its real lowest
// point; an empty mesh gives 0.
float Mesh::minY() const {
    float y = 0;
    bool first = true;
    for (const MeshVertex& v : vertices_) {
        y = first ? v.position.y : std::min(y, v.position.y);
        first = false;
    }
    return y;
}

// One rectangle origin + s*u + t*v (s, t in 0..1); the texture's top edge is at t = 1.
void Mesh::face(Vec3 origin, Vec3 u, Vec3 v, Vec3 normal) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({origin, normal, {0, 1}});
    vertices_.push_back({origin + u, normal, {1, 1}});
    vertices_.push_back({origin + u + v, normal, {1, 0}});
    vertices_.push_back({origin + v, normal, {0, 0}});
    // The winding follows the given normal, not the order of u and v. The box front has u = +x and
    // v = +y, whose cross product is +z against a normal of -z, so the second index order is used.
    bool ccw = Vec3::dot(Vec3::cross(u, v), normal) > 0;
    if (ccw)
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        indices_.insert(indices_.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void Mesh::box(Vec3 s) {
    Vec3 h = s * 0.5f;
    face({-h.x, -h.y, -h.z}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, -1});  // front (facing -z)
    face({h.x, -h.y, h.z}, {-s.x, 0, 0}, {0, s.y, 0}, {0, 0, 1});    // back
    face({-h.x, -h.y, h.z}, {0, 0, -s.z}, {0, s.y, 0}, {-1, 0, 0});  // left
    face({h.x, -h.y, -h.z}, {0, 0, s.z}, {0, s.y, 0}, {1, 0, 0});    // right
    face({-h.x, h.y, -h.z}, {s.x, 0, 0}, {0, 0, s.z}, {0, 1, 0});    // top
    face({-h.x, -h.y, h.z}, {s.x, 0, 0}, {0, 0, -s.z}, {0, -1, 0});  // bottom
}

void Mesh::plane(Vec3 s) {
    // u x v is x cross z = -y here, so face() flips the winding to match the upward normal.
    face({-s.x * 0.5f, 0, -s.z * 0.5f}, {s.x, 0, 0}, {0, 0, s.z}, {0, 1, 0});
}

void Mesh::quad(Vec3 s) {
    face({-s.x * 0.5f, -s.y * 0.5f, 0}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, -1});
}

// Latitude-longitude sphere; u around from -z toward +x, v from the north pole (0) to the south (1).
void Mesh::sphere(float r, int seg) {
    // Half as many rings as segments keeps the cells about square: 8 segments give 4 rings, 5 x 9
    // = 45 vertices and 4 x 8 x 6 = 192 indices.
    int rings = std::max(2, seg / 2);
    auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i <= rings; ++i) {
        float v = static_cast<float>(i) / rings;
        float theta = v * 3.14159265f;
        // The last column repeats the first position with u = 1 instead of 0; sharing the vertices
        // would squeeze the whole texture backwards into the final cell.
        for (int j = 0; j <= seg; ++j) {
            float u = static_cast<float>(j) / seg;
            float phi = u * kTwoPi;
            Vec3 n{std::sin(theta) * std::sin(phi), std::cos(theta), -std::sin(theta) * std::cos(phi)};
            vertices_.push_back({n * r, n, {u, v}});
        }
    }
    auto row = static_cast<std::uint32_t>(seg + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < seg; ++j) {
            std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            // b is the vertex straight below a, one ring further south.
            std::uint32_t b = a + row;
            indices_.insert(indices_.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

void Mesh::cylinder(float r, float height, int seg) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    float h = height * 0.5f;
    for (int j = 0; j <= seg; ++j) {
        float u = static_cast<float>(j) / seg;
        float phi = u * kTwoPi;
        Vec3 n{std::sin(phi), 0, -std::cos(phi)};
        vertices_.push_back({Vec3{n.x * r, h, n.z * r}, n, {u, 0}});
        vertices_.push_back({Vec3{n.x * r, -h, n.z * r}, n, {u, 1}});
    }
    for (int j = 0; j < seg; ++j) {
        // Each step around the side added two vertices, top then bottom, so a is the top and a + 1
        // the bottom of the same edge.
        std::uint32_t a = base + static_cast<std::uint32_t>(j) * 2;
        indices_.insert(indices_.end(), {a, a + 2, a + 1, a + 2, a + 3, a + 1});
    }
    // The caps get vertices of their own because their normals point up or down, while the side's
    // point outward at the same rim positions.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? h : -h;
        Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        auto centre = static_cast<std::uint32_t>(vertices_.size());
        vertices_.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int j = 0; j <= seg; ++j) {
            float phi = static_cast<float>(j) / seg * kTwoPi;
            vertices_.push_back({{std::sin(phi) * r, y, -std::cos(phi) * r},
                                 n,
                                 {0.5f + 0.5f * std::sin(phi), 0.5f - 0.5f * std::cos(phi)}});
        }
        for (int j = 0; j < seg; ++j) {
            std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(j);
            // Seen from above and from below the rim runs in opposite directions, so the two caps
            // need opposite index orders to both face outward.
            if (cap == 0)
                indices_.insert(indices_.end(), {centre, a + 1, a});
            else
                indices_.insert(indices_.end(), {centre, a, a + 1});
        }
    }
}

void Mesh::torus(float radius, float tube, int seg, Vec2 band) {
    // The tube has a third of the ring's segments but at least 6: 24 segments give 8, while 12
    // would give 4 and are raised to 6.
    int tubeSeg = std::max(6, seg / 3);
    auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i <= seg; ++i) {
        float u = static_cast<float>(i) / seg;
        float phi = u * kTwoPi;
        Vec3 dir{std::sin(phi), 0, -std::cos(phi)};
        for (int j = 0; j <= tubeSeg; ++j) {
            float t = static_cast<float>(j) / tubeSeg;
            float a = t * kTwoPi;
            Vec3 n = dir * std::cos(a) + Vec3{0, std::sin(a), 0};
            vertices_.push_back({dir * radius + n * tube, n, {u * 4.0f, band.x + t * (band.y - band.x)}});
        }
    }
    auto row = static_cast<std::uint32_t>(tubeSeg + 1);
    for (int i = 0; i < seg; ++i)
        for (int j = 0; j < tubeSeg; ++j) {
            std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            std::uint32_t b = a + row;
            // These triangles wind the opposite way to those of the box, sphere and cylinder. The
            // torus therefore relies on being drawn without back-face culling.
            indices_.insert(indices_.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// The top ring lies at y = 0 and the bottom ring at -height, so the shape hangs below its origin.
// No caps are added.
void Mesh::cone(float top, float bottom, float height, int seg, Vec2 band) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    // The normal tilts against the slant of the side. With top 1, bottom 0 and height 1 the slope
    // is 1, and the normal points equally outward and down. The floor on height avoids a division
    // by zero.
    float slope = (top - bottom) / std::max(height, 1e-4f);
    for (int j = 0; j <= seg; ++j) {
        float u = static_cast<float>(j) / seg;
        float phi = u * kTwoPi;
        Vec3 dir{std::sin(phi), 0, -std::cos(phi)};
        Vec3 n = (dir + Vec3{0, -slope, 0}).normalized();
        vertices_.push_back({dir * top, n, {u * 4.0f, band.x}});
        vertices_.push_back({dir * bottom + Vec3{0, -height, 0}, n, {u * 4.0f, band.y}});
    }
    for (int j = 0; j < seg; ++j) {
        std::uint32_t a = base + static_cast<std::uint32_t>(j) * 2;
        indices_.insert(indices_.end(), {a, a + 2, a + 1, a + 2, a + 3, a + 1});
    }
}

}  // namespace hf
