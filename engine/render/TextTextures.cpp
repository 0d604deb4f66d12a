/*
 * Maps each text and style to one GL texture, rasterizing on a miss and dropping entries by stamp.
 */
#include "engine/render/TextTextures.h"

#include <iterator>

#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"

namespace hf {

TextTextures::~TextTextures() = default;

Texture* TextTextures::get(const std::string& text, int pixelSize, bool bold, int outline, int wrapWidth,
                           long long stamp) {
    auto key = std::make_tuple(text, pixelSize, bold, outline, wrapWidth);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUse = stamp;
        return it->second.texture.get();
    }
    // This frees textures handed out earlier, so a pointer from get() must not be kept across a
    // later call.
    if (textures_.size() > kMostHeld) textures_.clear();
    const Picture& img = rasterizer_.render(text, pixelSize, bold, outline, wrapWidth);
    auto tex = img.empty() ? nullptr : Texture::upload(img, false);
    rasterizer_.forget(text, pixelSize, bold, outline, wrapWidth);  // the texture holds its pixels now
    ++made_;
    Texture* raw = tex.get();
    // A text with nothing to draw is stored as null, so it is not rasterized again every frame.
    textures_.emplace(key, Entry{std::move(tex), stamp});
    return raw;
}

void TextTextures::releaseUnusedSince(long long stamp) {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.lastUse < stamp ? textures_.erase(it) : std::next(it);
}

}  // namespace hf
