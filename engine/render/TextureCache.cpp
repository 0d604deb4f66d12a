/*
 * Each path gets one map entry, and a path without a picture gets a null one, so asking again
 * costs a lookup instead of another search. get() marks entries with the current stamp, which
 * releaseUnusedSince() compares, while prefetch() sets a flag that releaseForNewScene() uses up.
 * Erasing an entry destroys its texture, so a pointer from get() must not be kept across either
 * release.
 */
#include "engine/render/TextureCache.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/ImageDecode.h"

namespace hf {

Texture* TextureCache::get(const std::string& path, bool mipmaps) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        it->second.lastUse = stamp_;
        Texture* t = it->second.texture.get();
        if (t && mipmaps && !t->hasMipmaps() && !it->second.chainTried) {
            it->second.chainTried = true;
            // From the pixels it holds; decoded again only where GL cannot read them back.
            if (!t->addMipmapsFromItself())
                if (auto file = resources_.findImage(path)) t->addMipmaps(ImageDecode::load(*file));
            ++loads_;
        }
        return t;
    }
    std::unique_ptr<Texture> tex;
    if (auto file = resources_.findImage(path)) {
        tex = Texture::upload(ImageDecode::load(*file), mipmaps);
        ++loads_;
    } else
        Log::warn("render", "no picture '" + path + "'");
    Texture* raw = tex.get();
    textures_.emplace(path, Entry{std::move(tex), stamp_});
    return raw;
}

void TextureCache::prefetch(const std::string& path) {
    get(path, false);
    // get() has already made the entry, even for a missing picture, so the index only finds it.
    textures_[path].ahead = true;
}

void TextureCache::releaseForNewScene(const std::set<std::string>& shown) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.ahead || shown.count(it->first)) {
            // The flag saves a texture from one release only; at the next one its path must be in
            // `shown`.
            it->second.ahead = false;
            ++it;
        } else {
            it = textures_.erase(it);
        }
    }
}

void TextureCache::releaseUnusedSince(long long stamp) {
    // The comparison is strict: with stamp 10, an entry last used at 10 stays and one at 9 goes.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.lastUse < stamp ? textures_.erase(it) : std::next(it);
}

Texture* TextureCache::white() {
    if (!white_) {
        Picture px{1, 1, {255, 255, 255, 255}};
        white_ = Texture::upload(px, false);
    }
    return white_.get();
}

}  // namespace hf
