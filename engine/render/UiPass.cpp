/*
 * Turns the item list into textured triangles, all queued between the batch's begin() and end() in
 * list order. Sprites are cut, turned and split in reference pixels; texts are rasterized at
 * device size and divided by the scale to get back to reference pixels. bounds() and drawText()
 * share layoutText(), so the box used for clipping agrees with where the text lands. setFrame()
 * has to come first each frame, because the scale decides font sizes, pixel snapping and whether a
 * picture needs mipmaps.
 */
#include "engine/render/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlHeaders.h"
#include "engine/render/PictureTextures.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextTextures.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace hf {

UiPass::UiPass(TextureCache& textures, TextTextures& texts, PictureTextures& pictures, TextRasterizer& rasterizer)
    : textures_(textures),
      texts_(texts),
      pictures_(pictures),
      rasterizer_(rasterizer),
      sprites_(std::make_unique<SpriteBatch>()) {}

// Defined here because the header only forward-declares SpriteBatch, and the unique_ptr needs the
// full type to delete it.
UiPass::~UiPass() = default;

bool UiPass::valid() const {
    return sprites_->valid();
}

void UiPass::draw(const std::vector<UiDrawList::Item>& items, const std::vector<UiBox>* itemBounds,
                  const UiBox* clip) {
    if (items.empty() || !sprites_->valid()) return;
    sprites_->begin();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiDrawList::Item& it = items[i];
        if (clip) {
            // Without a stored box the bounds are worked out on the spot, which for a text means a
            // full layout.
            UiBox b = itemBounds && i < itemBounds->size() ? (*itemBounds)[i] : bounds(it);
            // Boxes that only touch the clip count as outside: with a clip from x 0 to 100, an
            // item starting at 100 is skipped.
            if (b.x >= clip->x + clip->w || b.x + b.w <= clip->x || b.y >= clip->y + clip->h || b.y + b.h <= clip->y)
                continue;
        }
        if (it.isText)
            drawText(it.text);
        else
            drawSprite(it.sprite);
    }
    sprites_->end();
    // Adds up over several draw() calls until resetDrawCalls().
    drawCalls_ += sprites_->drawCallsSinceBegin();
}

// The result may be larger than what is drawn, never tuned to a partial fill: a sprite reports its
// whole rectangle, and a text its fill and ring before drawText() clips them. A text without a
// texture gives an empty box.
UiBox UiPass::bounds(const UiDrawList::Item& item) {
    if (item.isText) {
        TextLayout l = layoutText(item.text);
        UiBox out;
        if (l.fill) out = out.united({l.x, l.y, l.w, l.h});
        if (l.ring) out = out.united(l.ringBox);
        return out;
    }
    const UiSprite& s = item.sprite;
    if (s.rotation == 0.0f) return s.rect;
    float rad = s.rotation * kDeg2Rad, cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    // Half the extents of the upright box around the turned rectangle. The absolute sine and
    // cosine make it hold in every quadrant: 200x100 turned by 90 degrees gives hw 50 and hh 100,
    // a 100x200 box.
    float hw = (s.rect.w * cs + s.rect.h * sn) * 0.5f, hh = (s.rect.w * sn + s.rect.h * cs) * 0.5f;
    float cx = s.rect.x + s.rect.w * 0.5f, cy = s.rect.y + s.rect.h * 0.5f;
    return {cx - hw, cy - hh, 2 * hw, 2 * hh};
}

void UiPass::drawSprite(const UiSprite& s) {
    // A runtime picture wins over the path, and an empty path means a plain rectangle tinted from
    // white. The path is first asked for without mipmaps, so that a chain is only made when the
    // test below finds a need for it.
    Texture* tex = s.picture          ? pictures_.get(s.picture)
                   : s.sprite.empty() ? textures_.white()
                                      : textures_.get(s.sprite, false);
    if (!tex) return;
    if (!s.picture && !s.sprite.empty() && !tex->hasMipmaps()) {
        // Drawn no smaller than the picture and upright, a sprite samples only the picture's own
        // level (the magnifying filter); shown smaller, turned or sliced, it needs the chain.
        const float scale = scale_;
        // The comparison is in device pixels: a picture 100 wide in a rectangle 60 wide at scale
        // 1.5 covers 90, so it needs the chain. The return value can be ignored because the chain
        // is added to the texture `tex` already points at.
        if (s.rotation != 0.0f || (s.slice > 0 && s.fill == UiFill::None) || s.rect.w * scale < tex->width() ||
            s.rect.h * scale < tex->height())
            textures_.get(s.sprite, true);
    }
    float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    if (s.fill != UiFill::None && amount <= 0) return;
    UiBox r = s.rect;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // v0 = top of the picture
    if (s.fill == UiFill::Horizontal) {
        // The rectangle and its texture range shrink together, so the picture is cut and not
        // squeezed. With x 0, w 200 and amount 0.25 from the end, x becomes 150, w 50 and u runs
        // from 0.75 to 1.
        float w = r.w * amount;
        if (s.fillFromEnd) {
            r.x += r.w - w;
            u0 = 1 - amount;
        } else {
            u1 = amount;
        }
        r.w = w;
    } else if (s.fill == UiFill::Vertical) {
        // v grows downwards while y grows upwards, so keeping the bottom quarter means v from 0.75
        // to 1.
        float h = r.h * amount;
        if (s.fillFromEnd) {
            r.y += r.h - h;
            v1 = amount;
        } else {
            v0 = 1 - amount;
        }
        r.h = h;
    }
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float rad = s.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Every shape below takes its corners through this, so the turn applies to fans and
    // nine-slices as well. Only the position turns; u and v stay with their corner.
    auto place = [&](float x, float y, float u, float v) {
        Vec2 d{x - c.x, y - c.y};
        return SpriteBatch::Vertex{{c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs}, {u, v}, s.color};
    };
    if (s.fill == UiFill::Radial360 && amount < 1.0f) {
        // From fillStart in the fill's direction, as a fan of thin slices.
        int slices = std::max(1, static_cast<int>(std::ceil(amount * 48)));
        SpriteBatch::Vertex centre = place(c.x, c.y, 0.5f, 0.5f);
        const float start = s.fillStart * kDeg2Rad, turn = s.fillClockwise ? 6.2831853f : -6.2831853f;
        auto edge = [&](float t) {
            // Sine for x and cosine for y put angle 0 at the top and make positive angles run
            // clockwise.
            float a = start + t * turn;
            float dx = std::sin(a), dy = std::cos(a);
            // Stretches the unit direction until its longer component is 1. At 45 degrees both are
            // about 0.707, k is about 1.414, and px and py come out as 0.5: the top right corner.
            // Sine and cosine are never both zero, so the division holds.
            float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));  // out to the square's border
            float px = dx * k * 0.5f, py = dy * k * 0.5f;
            return place(c.x + px * r.w, c.y + py * r.h, 0.5f + px, 0.5f - py);
        };
        for (int i = 0; i < slices; ++i)
            sprites_->triangle(tex, centre, edge(amount * (i + 1) / slices), edge(amount * i / slices));
        return;
    }
    if (s.slice > 0 && s.fill == UiFill::None) {
        // Limited to half of each side so opposite borders cannot overlap: a slice of 30 in a
        // rectangle 40 high becomes 20.
        float b = std::min({s.slice, r.w * 0.5f, r.h * 0.5f});
        // The same border as a share of the texture: 30 of 120 pixels gives 0.25, so the columns
        // sample 0 to 0.25, 0.25 to 0.75 and 0.75 to 1.
        float bu = std::min(0.5f, s.slice / tex->width()), bv = std::min(0.5f, s.slice / tex->height());
        const float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w}, us[4] = {0, bu, 1 - bu, 1};
        // ys climbs from the bottom while vs falls from 1, since v is 0 at the top of the picture.
        const float ys[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h}, vs[4] = {1, 1 - bv, bv, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                SpriteBatch::Vertex q[4] = {
                    place(xs[i], ys[j], us[i], vs[j]), place(xs[i + 1], ys[j], us[i + 1], vs[j]),
                    place(xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1]), place(xs[i], ys[j + 1], us[i], vs[j + 1])};
                sprites_->quad(tex, q);
            }
        return;
    }
    SpriteBatch::Vertex q[4] = {place(r.x, r.y, u0, v1), place(r.x + r.w, r.y, u1, v1),
                                place(r.x + r.w, r.y + r.h, u1, v0), place(r.x, r.y + r.h, u0, v0)};
    sprites_->quad(tex, q);
}

// Uses the same size rounding as layoutText(), but neither shrinks the text nor counts an outline.
Vec2 UiPass::measureText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
    const float scale = scale_;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
    const Picture& img = rasterizer_.render(text, px, bold, 0, wrap);
    return {img.width / scale, img.height / scale};
}

UiPass::TextLayout UiPass::layoutText(const UiText& t) {
    TextLayout l;
    const float scale = scale_;
    int px = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
    // Zero stands for no wrapping, so a very narrow box is raised to 1 to keep its wrapping on.
    int wrapWidth = t.wrap ? std::max(1, static_cast<int>(t.rect.w * scale)) : 0;
    Texture* fill = texts_.get(t.text, px, t.bold, 0, wrapWidth, stamp_);
    if (t.shrinkToFit) {
        // The floor is 40% of the starting size: 50 pixels may go down to 20.
        int minPx = std::max(1, px * 2 / 5);
        while (fill && px > minPx &&
               (fill->width() > t.rect.w * scale + 0.5f || fill->height() > t.rect.h * scale + 0.5f)) {
            // Integer steps of a tenth, 50, 45, 40, 36 and so on, get strictly smaller, so the
            // loop ends at the floor at the latest. Text still too large there is left for
            // drawText() to clip.
            px = std::max(minPx, px * 9 / 10);
            fill = texts_.get(t.text, px, t.bold, 0, wrapWidth, stamp_);
        }
    }
    if (!fill) return l;
    l.fill = fill;
    // An outline that is asked for gets at least one device pixel, so a small scale cannot round
    // it away.
    int outline = t.outline.w > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineSize * scale))) : 0;
    l.w = fill->width() / scale;
    l.h = fill->height() / scale;
    float x = t.align == UiAlign::Left    ? t.rect.x
              : t.align == UiAlign::Right ? t.rect.x + t.rect.w - l.w
                                          : t.rect.x + (t.rect.w - l.w) * 0.5f;
    float y = t.valign == UiVAlign::Bottom ? t.rect.y
              : t.valign == UiVAlign::Top  ? t.rect.y + t.rect.h - l.h
                                           : t.rect.y + (t.rect.h - l.h) * 0.5f;
    // Snap to whole device pixels so glyphs stay sharp.
    l.x = std::round(x * scale) / scale;
    // At scale 1.5 a y of 10.2 is 15.3 device pixels, which rounds to 15 and comes back as 10.
    l.y = std::round(y * scale) / scale;
    if (outline > 0) {
        if (Texture* ring = texts_.get(t.text, px, t.bold, outline, wrapWidth, stamp_)) {
            // Taken from the rounded outline, a whole number of device pixels, so the ring stays
            // on the same pixel grid as the fill.
            float o = outline / scale;
            l.ring = ring;
            l.ringBox = {l.x - o, l.y - o, ring->width() / scale, ring->height() / scale};
        }
    }
    return l;
}

void UiPass::drawText(const UiText& t) {
    TextLayout l = layoutText(t);
    if (!l.fill) return;
    // Text that does not fit its box is clipped to it (with half a font size of slack for glyphs
    // that reach past a tight box), never drawn as a band across the screen.
    const float slack = t.fontSize * 0.5f + t.outlineSize;
    const float bx0 = t.rect.x - slack, bx1 = t.rect.x + t.rect.w + slack;
    const float by0 = t.rect.y - slack, by1 = t.rect.y + t.rect.h + slack;
    auto quad = [&](Texture* tex, float qx, float qy, float qw, float qh, Vec4 color) {
        const float x0 = std::max(qx, bx0), x1 = std::min(qx + qw, bx1);
        const float y0 = std::max(qy, by0), y1 = std::min(qy + qh, by1);
        // Skips quads wholly outside the box, and keeps the divisions below from meeting a zero
        // size.
        if (x1 <= x0 || y1 <= y0 || qw <= 0 || qh <= 0) return;
        // The texture range is trimmed with the quad: one from x 0 to 100 cut at 20 starts at u
        // 0.2, so glyphs keep their shape.
        const float u0 = (x0 - qx) / qw, u1 = (x1 - qx) / qw;
        const float vBottom = 1 - (y0 - qy) / qh, vTop = 1 - (y1 - qy) / qh;
        SpriteBatch::Vertex q[4] = {{{x0, y0}, {u0, vBottom}, color},
                                    {{x1, y0}, {u1, vBottom}, color},
                                    {{x1, y1}, {u1, vTop}, color},
                                    {{x0, y1}, {u0, vTop}, color}};
        sprites_->quad(tex, q);
    };
    if (l.ring) {
        Vec4 oc = t.outline;
        oc.w *= t.color.w;
        quad(l.ring, l.ringBox.x, l.ringBox.y, l.ringBox.w, l.ringBox.h, oc);
    }
    quad(l.fill, l.x, l.y, l.w, l.h, t.color);
}

void UiPass::warm(Texture* sample) {
    // A blended quad over the lower-left pixel, fully transparent: the sprite shader drops every
    // fragment, so no pixel changes.
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    // Squeezes the quad's whole reference rectangle into one pixel, which keeps the draw tiny.
    glViewport(vp[0], vp[1], 1, 1);
    sprites_->begin();
    const Vec4 clear{1, 1, 1, 0};
    SpriteBatch::Vertex q[4] = {{{0, 0}, {0, 1}, clear},
                                {{UiDrawList::kReferenceWidth, 0}, {1, 1}, clear},
                                {{UiDrawList::kReferenceWidth, UiDrawList::kReferenceHeight}, {1, 0}, clear},
                                {{0, UiDrawList::kReferenceHeight}, {0, 0}, clear}};
    sprites_->quad(sample, q);
    sprites_->end();
    // Restored only after end(), so the batch is finished while the small viewport is still set.
    glViewport(vp[0], vp[1], vp[2], vp[3]);
}

}  // namespace hf
