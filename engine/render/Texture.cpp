#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/GlHeaders.h"

namespace hf {

std::unique_ptr<Texture> Texture::upload(const Picture& image, bool mipmaps) {
    if (image.empty()) {
        Log::warn("render", "no picture to upload");
        return nullptr;
    }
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
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

}  // namespace hf
