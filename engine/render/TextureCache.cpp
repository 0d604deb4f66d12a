#include "engine/render/TextureCache.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/ImageDecode.h"

namespace hf {

Texture* TextureCache::get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.get();
    std::unique_ptr<Texture> tex;
    if (auto file = resources_.findImage(path))
        tex = Texture::upload(ImageDecode::load(*file));
    else
        Log::warn("render", "no picture '" + path + "'");
    Texture* raw = tex.get();
    textures_.emplace(path, std::move(tex));
    return raw;
}

Texture* TextureCache::white() {
    if (!white_) {
        Picture px{1, 1, {255, 255, 255, 255}};
        white_ = Texture::upload(px, false);
    }
    return white_.get();
}

}  // namespace hf
