#pragma once
// Texture: one picture uploaded to OpenGL (RGBA8, repeating; mipmapped, or without a chain for
// pictures never shown smaller). Owned by the texture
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

    // Adds the mipmap chain to a texture uploaded without one; `image` is the picture it holds.
    void addMipmaps(const Picture& image);
    // The same from the texture's own pixels, read back from GL (a copy, no decoding); false
    // where GL cannot read a texture back (GL ES), which leaves it without a chain.
    bool addMipmapsFromItself();
    bool hasMipmaps() const { return mipmaps_; }

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Texture() = default;
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool mipmaps_ = false;
};

}  // namespace hf
