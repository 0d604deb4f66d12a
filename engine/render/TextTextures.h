#pragma once
// TextTextures: the uploaded pictures of the texts the UI pass draws, by text, pixel size, bold,
// outline and wrap width. A text is rasterized (TextRasterizer) and uploaded on its first use;
// the rasterizer's copy of its pixels is dropped once the texture holds them. Textures not drawn
// for a while are let go (a clock's past seconds, counted-up scores). Needs the GL context.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace hf {

class TextRasterizer;
class Texture;

class TextTextures {
public:
    // More than this many held: all are let go at once (a counter making texts every frame).
    static constexpr std::size_t kMostHeld = 1024;

    explicit TextTextures(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The texture of a text (null: nothing to draw), stamped with `stamp` (the frame number).
    Texture* get(const std::string& text, int pixelSize, bool bold, int outline, int wrapWidth, long long stamp);
    // Lets go of the textures last drawn before `stamp`.
    void releaseUnusedSince(long long stamp);
    void clear() { textures_.clear(); }
    std::size_t size() const { return textures_.size(); }
    // Texts rasterized and uploaded so far (the renderer reports those of each frame).
    long long made() const { return made_; }

private:
    struct Entry {
        std::unique_ptr<Texture> texture;
        long long lastUse = 0;
    };
    TextRasterizer& rasterizer_;
    std::map<std::tuple<std::string, int, bool, int, int>, Entry> textures_;
    long long made_ = 0;
};

}  // namespace hf
