/*
 * Collects textured, coloured triangles and draws each run that shares a texture with one call.
 * begin() sets the GL state and empties the batch, quad() and triangle() add vertices, and a
 * change of texture or end() sends them off through flush(). Submission order is drawing order, as
 * depth testing is off.
 */
#include "engine/render/SpriteBatch.h"

#include <cstddef>

#include "engine/render/GlHeaders.h"
#include "engine/render/GlShader.h"
#include "engine/render/Texture.h"

namespace hf {

namespace {
// Maps a 720x1280 space with y upward to clip space: (0, 0) is the lower left corner, (360, 640)
// the centre.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUvIn;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUvIn;
    vColor = aColor;
    gl_Position = vec4(aPos.x / 360.0 - 1.0, aPos.y / 640.0 - 1.0, 0.0, 1.0);
})";
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    if (c.a <= 0.002) discard;
    fragColor = c;
})";
}  // namespace

SpriteBatch::SpriteBatch() {
    shader_ = std::make_unique<GlShader>(kVertex, kFragment, "sprite");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Bound before the attribute pointers are set, as each records the buffer bound at that
    // moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::valid() const {
    return shader_ && shader_->valid();
}

void SpriteBatch::begin() {
    vertices_.clear();
    current_ = nullptr;
    drawCalls_ = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE to add up coverage: 0.5 over 0.5 gives 0.75, where GL_SRC_ALPHA would give
    // 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Corners must run around the outline, as the split follows the diagonal from 0 to 2.
void SpriteBatch::quad(Texture* texture, const Vertex (&c)[4]) {
    triangle(texture, c[0], c[1], c[2]);
    triangle(texture, c[0], c[2], c[3]);
}

void SpriteBatch::triangle(Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c) {
    if (!texture) return;
    if (texture != current_) {
        // Comes before current_ changes, because flush() binds it: textures A, B, A cost three
        // draws.
        flush();
        current_ = texture;
    }
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void SpriteBatch::flush() {
    if (vertices_.empty() || !current_ || !valid()) {
        // Dropped even when the shader failed, or the list would grow without being drawn.
        vertices_.clear();
        return;
    }
    shader_->use();
    glUniform1i(shader_->uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, current_->id());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    glBindVertexArray(0);
    vertices_.clear();
}

void SpriteBatch::end() {
    flush();
    current_ = nullptr;
}

}  // namespace hf
