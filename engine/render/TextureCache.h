#pragma once
// TextureCache: GL textures by resource path ("170923/ball1"), loaded through Resources on first
// use and kept for the renderer's life. A missing picture is logged once and stays absent.

#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace hf {

class Resources;

class TextureCache {
public:
    explicit TextureCache(const Resources& resources) : resources_(resources) {}
    // The texture of a resource path, or null when there is no such picture.
    Texture* get(const std::string& path);
    // A 1x1 white texture for untextured materials and plain UI rectangles.
    Texture* white();
    std::size_t size() const { return textures_.size(); }

private:
    const Resources& resources_;
    std::map<std::string, std::unique_ptr<Texture>> textures_;  // null entries: known missing
    std::unique_ptr<Texture> white_;
};

}  // namespace hf
