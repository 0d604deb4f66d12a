#pragma once
// TextureCache: GL textures by resource path ("170923/ball1"), loaded through Resources on first
// use and kept until the renderer lets go of those a new screen no longer shows. A missing picture
// is logged once and stays absent.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Texture.h"

namespace hf {

class Resources;

class TextureCache {
public:
    explicit TextureCache(const Resources& resources) : resources_(resources) {}
    // The texture of a resource path, or null when there is no such picture. Without `mipmaps`
    // (a picture drawn at its own size or larger) no chain is made; asked with it later, the
    // same texture gets its chain, made from its own pixels.
    Texture* get(const std::string& path, bool mipmaps = true);
    // The use count `get` stamps on what it hands out (the renderer's frame number).
    void setStamp(long long stamp) { stamp_ = stamp; }
    // Loads a picture ahead for a coming screen (without a mipmap chain: one is made from the
    // texture's own pixels, without decoding again, if the screen shows it smaller); it is kept
    // through that screen's first frame.
    void prefetch(const std::string& path);
    // Lets go of every texture last handed out before `stamp`; they load again when next asked for.
    void releaseUnusedSince(long long stamp);
    // A new screen is about to draw: lets go of every texture but the `shown` paths and those
    // loaded ahead since the last screen change.
    void releaseForNewScene(const std::set<std::string>& shown);
    // A 1x1 white texture for untextured materials and plain UI rectangles.
    Texture* white();
    std::size_t size() const { return textures_.size(); }
    // Pictures decoded and uploaded so far (the renderer reports those of each frame).
    long long loads() const { return loads_; }

private:
    const Resources& resources_;
    struct Entry {
        std::unique_ptr<Texture> texture;  // null: known missing
        long long lastUse = 0;
        bool ahead = false;       // loaded by prefetch for the coming screen
        bool chainTried = false;  // the mipmap chain was asked for (made, or the file failed)
    };
    std::map<std::string, Entry> textures_;
    long long stamp_ = 0;
    long long loads_ = 0;
    std::unique_ptr<Texture> white_;
};

}  // namespace hf
