#pragma once
// Texture: one picture uploaded to OpenGL (RGBA8, mipmapped, repeating). Owned by the texture
// cache or the renderer; needs a current GL context to create and to destroy.

#include <memory>

#include "engine/platform/Picture.h"

namespace hf {

class Texture {
public:
    // Null (logged) when the picture is empty.
    static std::unique_ptr<Texture> upload(const Picture& image, bool mipmaps = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Texture() = default;
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hf
