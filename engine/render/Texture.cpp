/*
 * Puts a picture into a GL texture and, on request, builds its smaller levels on the CPU. upload()
 * fills level 0 and may call addMipmaps() at once; a texture made without a chain can get one
 * later, from the picture or from pixels read back. `mipmaps_` records that the chain exists, so
 * it is built once.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlHeaders.h"

namespace hf {

namespace {

// The next smaller level of a mipmap chain: each pixel the mean of the 2x2 pixels above it (the
// last row or column repeats where a side is odd).
Picture halve(const Picture& src) {
    Picture dst;
    dst.width = std::max(1, src.width / 2);
    dst.height = std::max(1, src.height / 2);
    dst.rgba.resize(static_cast<std::size_t>(dst.width) * dst.height * 4);
    for (int y = 0; y < dst.height; ++y) {
        // The clamp takes effect when a side is 1: row 2 * 0 + 1 would lie past the end, so row 0
        // is used twice.
        const int y0 = std::min(2 * y, src.height - 1), y1 = std::min(2 * y + 1, src.height - 1);
        for (int x = 0; x < dst.width; ++x) {
            const int x0 = std::min(2 * x, src.width - 1), x1 = std::min(2 * x + 1, src.width - 1);
            const std::uint8_t *a = src.pixel(x0, y0), *b = src.pixel(x1, y0), *c = src.pixel(x0, y1),
                               *d = src.pixel(x1, y1);
            std::uint8_t* out = &dst.rgba[(static_cast<std::size_t>(y) * dst.width + x) * 4];
            // Adding 2 rounds to the nearest value: 10, 10, 11 and 11 sum to 42, and 44 / 4 gives
            // 11.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return dst;
}

}  // namespace

std::unique_ptr<Texture> Texture::upload(const Picture& image, bool mipmaps) {
    if (image.empty()) {
        Log::warn("render", "no picture to upload");
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<Texture> t(new Texture());
    t->width_ = image.width;
    t->height_ = image.height;
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects a mipmap chain. Without one the filter must be set to
    // GL_LINEAR, or the texture counts as incomplete.
    if (mipmaps)
        t->addMipmaps(image);
    else
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return t;
}

void Texture::addMipmaps(const Picture& image) {
    // A picture of another size would give levels that do not fit level 0, so it is ignored.
    if (mipmaps_ || image.width != width_ || image.height != height_) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Made here rather than by glGenerateMipmap, which a software rasterizer runs as one draw per
    // level, a few milliseconds a picture when a screen first shows.
    Picture level;
    const Picture* above = &image;
    // Runs until both sides are 1, as a complete chain requires: 8x2 gives 4x1, 2x1 and 1x1 as
    // levels 1 to 3.
    for (int n = 1; above->width > 1 || above->height > 1; ++n) {
        level = halve(*above);
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
        above = &level;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    mipmaps_ = true;
}

bool Texture::addMipmapsFromItself() {
    if (mipmaps_) return true;
#ifdef __EMSCRIPTEN__
    return false;
#else
    Picture own;
    own.width = width_;
    own.height = height_;
    own.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, own.rgba.data());
    addMipmaps(own);
    return true;
#endif
}

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

}  // namespace hf
