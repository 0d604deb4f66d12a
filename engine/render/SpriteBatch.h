#pragma once
// SpriteBatch: the GL 2D pass. Collects textured, tinted triangles in 720x1280 reference pixels
// (origin bottom-left) and draws them in order, one draw call per run of the same texture.
// Used by GlRenderer for the UI list; needs a current GL context.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace hf {

class GlShader;
class Texture;

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    struct Vertex {
        Vec2 pos;  // reference pixels
        Vec2 uv;   // v = 0 at the top of the picture
        Vec4 color;
    };

    bool valid() const;
    void begin();
    // A quad from four corners (lower-left, lower-right, upper-right, upper-left).
    void quad(Texture* texture, const Vertex (&corners)[4]);
    void triangle(Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c);
    void end();
    // Draw calls issued since begin().
    int drawCallsSinceBegin() const { return drawCalls_; }

private:
    void flush();
    std::unique_ptr<GlShader> shader_;
    unsigned vao_ = 0, vbo_ = 0;
    Texture* current_ = nullptr;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace hf
