#pragma once
// UiPass: the drawing of the 2D pass. Turns UiDrawList items into SpriteBatch triangles in
// reference pixels: pictures with their fills, turns and nine-slices, and texts laid out in their
// boxes (outline ring first, snapped to device pixels, clipped to the box). Pictures come from
// the TextureCache, runtime pictures from PictureTextures, texts from TextTextures. Needs the GL
// context current.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace hf {

class PictureTextures;
class SpriteBatch;
class TextTextures;
class TextRasterizer;
class Texture;
class TextureCache;

class UiPass {
public:
    UiPass(TextureCache& textures, TextTextures& texts, PictureTextures& pictures, TextRasterizer& rasterizer);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool valid() const;
    // Device pixels per reference pixel (the viewport's height over 1280), and the frame number
    // the text textures are stamped with.
    void setFrame(float scale, long long stamp) {
        scale_ = scale;
        stamp_ = stamp;
    }
    // Draws the items in order; with `clip`, only those whose `bounds` (one box an item, as
    // bounds() gives them) meet it.
    void draw(const std::vector<UiDrawList::Item>& items, const std::vector<UiBox>* bounds = nullptr,
              const UiBox* clip = nullptr);
    // Where an item draws, reference pixels.
    UiBox bounds(const UiDrawList::Item& item);
    // Size in reference pixels of a text as draw() draws it; `wrapWidth` > 0 (reference pixels)
    // breaks lines as UiText::wrap does.
    Vec2 measureText(const std::string& text, float fontSize, bool bold, float wrapWidth = 0);

    // Builds the drawing code of the sprite shader for a texture of `sample`'s kind (see
    // ShaderWarmUp): one draw that changes no pixel of the bound framebuffer.
    void warm(Texture* sample);

    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    struct TextLayout {
        Texture* fill = nullptr;
        Texture* ring = nullptr;  // the outline, when there is one
        float x = 0, y = 0, w = 0, h = 0;
        UiBox ringBox;
    };
    void drawSprite(const UiSprite& s);
    TextLayout layoutText(const UiText& t);
    void drawText(const UiText& t);

    TextureCache& textures_;
    TextTextures& texts_;
    PictureTextures& pictures_;
    TextRasterizer& rasterizer_;
    std::unique_ptr<SpriteBatch> sprites_;
    float scale_ = 1;
    long long stamp_ = 0;
    int drawCalls_ = 0;
};

}  // namespace hf
