/*
 * Caches uploads by picture address, using a weak reference to tell a live entry from a stale one.
 */
#include "engine/render/PictureTextures.h"

#include <iterator>

#include "engine/render/Texture.h"

namespace hf {

PictureTextures::~PictureTextures() = default;

Texture* PictureTextures::get(const std::shared_ptr<const Picture>& picture) {
    auto it = textures_.find(picture.get());
    // A new picture may reuse a freed one's address, so a key match alone is not enough; otherwise
    // upload and replace.
    if (it != textures_.end() && it->second.picture.lock() == picture) return it->second.texture.get();
    Entry e{picture, Texture::upload(*picture, false)};
    Texture* raw = e.texture.get();
    textures_[picture.get()] = std::move(e);
    return raw;
}

void PictureTextures::releaseGone() {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.picture.expired() ? textures_.erase(it) : std::next(it);
}

}  // namespace hf
