#pragma once
// MeshRenderer: what an object looks like in the 3D pass: a primitive mesh (generated and cached
// by the renderer) and a material. Pure data; the GL renderer draws it, headless runs ignore it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hf {

enum class MeshShape {
    Box,       // size = edge lengths
    Sphere,    // radius
    Plane,     // size.x by size.z, facing +y
    Quad,      // size.x by size.y, facing -z (toward a camera behind it)
    Cylinder,  // radius, height along y, closed
    Torus,     // radius (ring), radius2 (tube), in the xz plane
    Cone,      // open frustum along -y: radius at the top, radius2 at the bottom, height (the net)
};

struct MeshSpec {
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    float radius = 0.5f;
    float radius2 = 0.1f;
    float height = 1.0f;
    int segments = 24;
    // The rows of the texture (v, 0 at the top) the torus and the cone sample: the torus's tube runs
    // around band.x..band.y, the cone from its top edge (band.x) to its foot (band.y). A picture
    // can so carry the looks of two meshes one above the other.
    Vec2 band{0, 1};
    bool operator==(const MeshSpec&) const = default;
};

struct Material {
    std::string texture;       // resource path of the main texture; empty: plain colour
    Vec4 color{1, 1, 1, 1};    // multiplies the texture; w is opacity
    Vec2 tiling{1, 1};         // texture repeats across the mesh
    Vec2 offset{0, 0};         // texture offset (scrolled for the net's shake)
    bool unlit = false;        // ignore lighting (signs, sky)
    bool doubleSided = false;  // the net, planes seen from both sides
    bool operator==(const Material&) const = default;
};

class MeshRenderer : public Component {
public:
    MeshSpec mesh;
    Material material;
    bool shadowBlob = false;  // a soft round shadow on the floor under this object (balls)
    bool visible = true;
};

}  // namespace hf
