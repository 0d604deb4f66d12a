/*
 * Turns a UTF-8 string into one white picture whose alpha is the ink. render() looks in its cache,
 * picks a primary script, splits at newlines and, when a width is given, sends each line through
 * wrap(), which measures by rendering. renderLine() cuts a line into runs by font and joins the
 * run pictures on one baseline. The faces come from font(), whose map also keeps failures, so
 * fontsChanged() has to run after font files arrive. A character that no face has goes to
 * askForFullFont(). Fonts are closed before SDL_ttf is stopped.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace hf {

namespace {

// Font files per script from fonts-noto-core and fonts-noto-cjk; the face index picks the
// regional variant inside the CJK collection (0 JP, 1 KR, 2 SC).
struct FontFile {
    const char* regular;
    const char* bold;
    int index;
    const char* hbScript;  // ISO 15924 code for HarfBuzz
};

// Paths below the font root.
FontFile fontFile(TextScript s) {
    // The three CJK scripts share one collection file, so for them only the face index and the
    // HarfBuzz code differ.
    const char* cjkR = TextRasterizer::kCjkRegular;
    const char* cjkB = "/opentype/noto/NotoSansCJK-Bold.ttc";
    switch (s) {
        case TextScript::Thai:
            return {"/truetype/noto/NotoSansThai-Regular.ttf", "/truetype/noto/NotoSansThai-Bold.ttf", 0, "Thai"};
        case TextScript::Devanagari:
            return {"/truetype/noto/NotoSansDevanagari-Regular.ttf", "/truetype/noto/NotoSansDevanagari-Bold.ttf", 0,
                    "Deva"};
        case TextScript::Arabic:
            return {"/truetype/noto/NotoSansArabic-Regular.ttf", "/truetype/noto/NotoSansArabic-Bold.ttf", 0, "Arab"};
        case TextScript::Kana: return {cjkR, cjkB, 0, "Hira"};
        case TextScript::Hangul: return {cjkR, cjkB, 1, "Hang"};
        case TextScript::Han: return {cjkR, cjkB, 2, "Hani"};
        case TextScript::Latin: break;
    }
    return {"/truetype/noto/NotoSans-Regular.ttf", "/truetype/noto/NotoSans-Bold.ttf", 0, "Latn"};
}

// The lead byte gives the length, and 0x7F >> len masks off its length bits. E2 82 AC has length
// 3: 0xE2 & 0x0F is 2, then 0x82, then 0x20AC. A byte that cannot lead, or a sequence cut off by
// the end of the string, gives U+FFFD and advances one byte.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Leaves `out` untouched when it returns false. askForFullFont() relies on that to keep its Latin
// default for characters outside these ranges.
bool scriptOfChar(char32_t c, TextScript& out) {
    if (c >= 0x0E00 && c <= 0x0E7F)
        out = TextScript::Thai;
    else if (c >= 0x0900 && c <= 0x097F)
        out = TextScript::Devanagari;
    else if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F))
        out = TextScript::Arabic;
    else if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
        out = TextScript::Hangul;
    else if (c >= 0x3040 && c <= 0x30FF)
        out = TextScript::Kana;
    else if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
             (c >= 0x3000 && c <= 0x303F))
        out = TextScript::Han;
    else
        return false;
    return true;
}

// Takes ownership of `src` and frees it on every path. Rows are copied one by one because a
// surface's pitch may be wider than its pixels.
Picture fromSurface(SDL_Surface* src) {
    Picture out;
    if (!src) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(src);
    if (!s) return out;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * s->w * 4],
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

// Copies `src` into `dst` at (x, y) keeping the larger alpha (ink never erases ink).
void blit(Picture& dst, const Picture& src, int x, int y) {
    for (int r = 0; r < src.height; ++r) {
        int dy = y + r;
        if (dy < 0 || dy >= dst.height) continue;
        for (int c = 0; c < src.width; ++c) {
            int dx = x + c;
            if (dx < 0 || dx >= dst.width) continue;
            std::uint8_t* d = &dst.rgba[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            std::uint8_t a = src.pixel(c, r)[3];
            // Only alpha is written: blank() already made the target white, and the sources are
            // white too. Overlapping pictures, such as tall neighbouring lines, keep the stronger
            // ink.
            if (a > d[3]) d[3] = a;
        }
    }
}

Picture blank(int w, int h) {
    Picture img;
    img.width = std::max(w, 0);
    img.height = std::max(h, 0);
    img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 255);
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 0;
    return img;
}

}  // namespace

TextRasterizer::TextRasterizer(std::string fontRoot, std::string subsetRoot)
    : fontRoot_(std::move(fontRoot)), subsetRoot_(std::move(subsetRoot)) {
    // SDL_ttf counts its starts: each rasterizer starts and stops it once, so one that goes
    // first never pulls FreeType from under the fonts of another.
    if (TTF_Init() != 0) {
        Log::error("text", std::string("SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ownsTtf_ = true;
    ok_ = font(TextScript::Latin, false, 32, 0) != nullptr;
    if (!ok_) Log::error("text", "the base font (Noto Sans) could not be opened");
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ownsTtf_) TTF_Quit();
}

// Han is only remembered while the scan goes on, since Japanese and Korean texts use it too. Two
// Han characters followed by a Hiragana letter give Kana; Han with nothing but Latin gives Han.
TextScript TextRasterizer::scriptOf(const std::string& utf8) {
    TextScript s = TextScript::Latin;
    bool han = false;
    for (char32_t c : decodeUtf8(utf8)) {
        TextScript cs;
        if (!scriptOfChar(c, cs)) continue;
        // Kana or Hangul anywhere decides the CJK variant over Han characters.
        if (cs == TextScript::Han) {
            han = true;
            continue;
        }
        return cs;
    }
    return han ? TextScript::Han : s;
}

// Opens a face on its first use and keeps it for good under script, weight, size and outline; the
// outline is set on the font itself, so ring and fill need separate entries. A failure is stored
// as null, which spares a disk access for every further character until fontsChanged() drops the
// entry.
_TTF_Font* TextRasterizer::font(TextScript script, bool bold, int pixelSize, int outline) {
    auto key = std::make_tuple(static_cast<int>(script), bold, pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.font;
    FontFile ff = fontFile(script);
    // The full font first, bold before regular; then its subset the same way.
    Opened o;
    for (const std::string* root : {&fontRoot_, &subsetRoot_}) {
        if (root->empty()) continue;
        if (bold) o.font = TTF_OpenFontIndex((*root + ff.bold).c_str(), pixelSize, ff.index);
        // A missing bold file falls back to the regular face within the same root, before the
        // subset root is tried.
        if (!o.font) o.font = TTF_OpenFontIndex((*root + ff.regular).c_str(), pixelSize, ff.index);
        if (o.font) {
            o.subset = root == &subsetRoot_;
            break;
        }
    }
    if (!o.font) {
        Log::warn("text", "cannot open font " + fontRoot_ + ff.regular + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(o.font, TTF_HINTING_LIGHT);
        TTF_SetFontScriptName(o.font, ff.hbScript);
        TTF_SetFontDirection(o.font, script == TextScript::Arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        if (outline > 0) TTF_SetFontOutline(o.font, outline);
    }
    fonts_.emplace(key, o);
    return o.font;
}

void TextRasterizer::askForFullFont(char32_t c, int pixelSize) {
    TextScript s = TextScript::Latin;
    // Outside the scripts of the Latin font (Latin, Greek, Cyrillic, Vietnamese) no full font has
    // more (symbols, emoji): nothing to fetch.
    const bool latinFont = c < 0x0530 || (c >= 0x1E00 && c < 0x2000);
    if (!scriptOfChar(c, s) && !latinFont) return;
    font(s, false, pixelSize, 0);
    auto it = fonts_.find(std::make_tuple(static_cast<int>(s), false, pixelSize, 0));
    // The hook is tested before the path is recorded below, so a request made while no hook is set
    // is not lost.
    if (it == fonts_.end() || !it->second.subset || !missingFont_) return;
    const std::string full = fontRoot_ + fontFile(s).regular;
    // Kana, Hangul and Han name the same file, so misses in all three scripts lead to a single
    // request.
    if (!askedFor_.insert(full).second) return;
    Log::info("text", "a text needs more of " + full + " than its subset has: asking for the full font");
    missingFont_(full);
}

// Clears the string cache only if a font entry was dropped. TextTextures keeps entries of its own,
// which this does not touch, so they need clearing separately.
bool TextRasterizer::fontsChanged() {
    std::size_t before = fonts_.size();
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        const Opened& o = it->second;
        const FontFile ff = fontFile(static_cast<TextScript>(std::get<0>(it->first)));
        auto here = [](const std::string& file) { return access(file.c_str(), R_OK) == 0; };
        // A font that did not open and now may; a subset whose full font has come.
        bool reopen = o.font ? o.subset && here(fontRoot_ + ff.regular)
                             : here(fontRoot_ + ff.regular) || (!subsetRoot_.empty() && here(subsetRoot_ + ff.regular));
        // Pointers that font() returned for this entry are dead from here on, so none may be kept
        // across a call to fontsChanged().
        if (reopen && o.font) TTF_CloseFont(o.font);
        it = reopen ? fonts_.erase(it) : std::next(it);
    }
    if (fonts_.size() == before) return false;
    // Any string kept may have been drawn without a font that opens now.
    cache_.clear();
    Log::info("text", "fonts changed: fonts that arrived are opened");
    return true;
}

// Measures by rendering the whole line, so shaping and font fallback count exactly as they will
// when drawn. The outline is 0, which makes a ring break at the same places as its text.
int TextRasterizer::lineWidth(const std::u32string& line, TextScript primary, int pixelSize, bool bold) {
    Picture img = renderLine(line, primary, pixelSize, bold, 0);
    return img.width;
}

namespace {
// Characters of scripts written without spaces between words: a line may break around each.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
// Thai vowel and tone marks that sit on the previous letter and never start a line.
bool combiningThai(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}
}  // namespace

std::vector<std::u32string> TextRasterizer::wrap(const std::u32string& text, TextScript primary, int pixelSize,
                                                 bool bold, int width) {
    // Tokens end at break opportunities: after spaces, around no-space-script characters.
    std::vector<std::u32string> tokens;
    // Spaces and Thai marks join the token before them, so "ab cd" becomes "ab " and "cd". A token
    // is created with one character and only grows, so reading its last character is always valid.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        bool startNew = tokens.empty();
        if (!startNew) {
            const std::u32string& last = tokens.back();
            char32_t prev = last.back();
            if (combiningThai(c) || c == U' ')
                startNew = false;
            else
                startNew = prev == U' ' || breaksAnywhere(c) || breaksAnywhere(prev);
        }
        if (startNew)
            tokens.push_back(std::u32string(1, c));
        else
            tokens.back().push_back(c);
    }
    std::vector<std::u32string> lines;
    std::u32string cur;
    for (const std::u32string& t : tokens) {
        std::u32string next = cur + t;
        std::u32string trimmed = next;
        while (!trimmed.empty() && trimmed.back() == U' ') trimmed.pop_back();
        // Trailing spaces do not count towards the width. With width 100, if "one two" measures 90
        // and "one two six" 130, the lines are "one two" and "six". A token wider than the limit
        // gets a line to itself and is not split, because an empty `cur` accepts anything.
        if (!cur.empty() && lineWidth(trimmed, primary, pixelSize, bold) > width) {
            while (!cur.empty() && cur.back() == U' ') cur.pop_back();
            lines.push_back(cur);
            cur = t;
        } else {
            cur = next;
        }
    }
    while (!cur.empty() && cur.back() == U' ') cur.pop_back();
    // At least one line is returned, even if it is empty because the text held only spaces.
    lines.push_back(cur);
    return lines;
}

Picture TextRasterizer::renderLine(const std::u32string& line, TextScript primary, int pixelSize, bool bold,
                                   int outline) {
    // Split into runs of characters the same font can draw: the primary font first, then Latin,
    // then the CJK fonts.
    // A bold face that lacks a character gives way to the regular face of the same script.
    struct Run {
        TextScript script;
        bool bold;
        std::u32string text;
    };
    std::vector<Run> runs;
    const TextScript order[] = {
        primary,          TextScript::Latin,      TextScript::Han,   TextScript::Kana, TextScript::Hangul,
        TextScript::Thai, TextScript::Devanagari, TextScript::Arabic};
    for (char32_t c : line) {
        TextScript pick = primary;
        bool pickBold = bold;
        bool whitespace = c == U' ';
        if (!whitespace) {
            bool found = false;
            // The first script with a glyph wins, each tried in bold before regular when bold is
            // wanted. If none has it, the character stays with the primary script and the
            // requested weight, and the full font may be asked for.
            for (TextScript s : order) {
                for (bool b : {bold, false}) {
                    // Glyphs are looked up in the face without outline, even for a ring, so ring
                    // and fill split into the same runs. The drawing below opens the outlined
                    // face.
                    TTF_Font* f = font(s, b, pixelSize, 0);
                    if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) {
                        pick = s;
                        pickBold = b;
                        found = true;
                        break;
                    }
                    if (!bold) break;
                }
                if (found) break;
            }
            if (!found) askForFullFont(c, pixelSize);
        } else if (!runs.empty()) {
            // A space continues the run before it, so words in one font are shaped together
            // instead of being cut at each gap.
            pick = runs.back().script;
            pickBold = runs.back().bold;
        }
        if (runs.empty() || runs.back().script != pick || runs.back().bold != pickBold)
            runs.push_back({pick, pickBold, {}});
        runs.back().text.push_back(c);
    }
    std::vector<Picture> parts;
    std::vector<int> ascents;
    int width = 0, ascent = 0, descent = 0;
    for (const Run& r : runs) {
        TTF_Font* f = font(r.script, r.bold, pixelSize, outline);
        if (!f) continue;
        SDL_Color white{255, 255, 255, 255};
        Picture part = fromSurface(TTF_RenderUTF8_Blended(f, encodeUtf8(r.text).c_str(), white));
        if (part.empty()) continue;
        int a = TTF_FontAscent(f) + outline;
        ascent = std::max(ascent, a);
        descent = std::max(descent, part.height - a);
        width += part.width;
        parts.push_back(std::move(part));
        ascents.push_back(a);
    }
    if (parts.empty()) return {};
    // Parts line up on the baseline, not at their tops. Ascents of 30 and 35 with heights of 40
    // and 50 give descents of 10 and 15: the picture is 50 high and the first part starts at row
    // 5.
    Picture out = blank(width, ascent + descent);
    int x = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        blit(out, parts[i], x, ascent - ascents[i]);
        x += parts[i].width;
    }
    return out;
}

TextRasterizer::CacheKey TextRasterizer::keyOf(const std::string& utf8, int pixelSize, bool bold, int outline,
                                               int wrapWidth) {
    // render() and forget() must both build their keys here, or an entry could not be found again.
    // Size 600 becomes 512 and wrap width -5 becomes 0.
    return {utf8, std::min(pixelSize, 512), bold, outline, std::max(wrapWidth, 0)};
}

void TextRasterizer::forget(const std::string& utf8, int pixelSize, bool bold, int outline, int wrapWidth) {
    cache_.erase(keyOf(utf8, pixelSize, bold, outline, wrapWidth));
}

// The reference points into the cache. It ends with forget(), clearCache(), a fontsChanged() that
// drops fonts, or a later render() that finds the cache over its limit, so copy or upload the
// picture before any of these.
const Picture& TextRasterizer::render(const std::string& utf8, int pixelSize, bool bold, int outline, int wrapWidth) {
    if (!ok_ || utf8.empty() || pixelSize <= 0) return empty_;
    const CacheKey key = keyOf(utf8, pixelSize, bold, outline, wrapWidth);
    pixelSize = std::get<1>(key);
    wrapWidth = std::get<4>(key);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    if (cache_.size() > 2048) cache_.clear();  // a long run of changing texts (counters)

    TextScript primary = scriptOf(utf8);
    std::vector<Picture> lines;
    std::u32string all = decodeUtf8(utf8), cur;
    // The same line spacing with and without an outline, so an outline ring lines up with its text.
    int lineSkip = static_cast<int>(pixelSize * 1.36f);
    if (TTF_Font* f = font(primary, bold, pixelSize, 0)) lineSkip = std::max(lineSkip, TTF_FontLineSkip(f));
    // Runs one step past the end so the last line is flushed without a newline. An empty line
    // keeps its place as an empty picture.
    for (std::size_t i = 0; i <= all.size(); ++i) {
        if (i == all.size() || all[i] == U'\n') {
            std::vector<std::u32string> parts{cur};
            if (wrapWidth > 0 && !cur.empty()) parts = wrap(cur, primary, pixelSize, bold, wrapWidth);
            for (const std::u32string& p : parts)
                lines.push_back(p.empty() ? Picture{} : renderLine(p, primary, pixelSize, bold, outline));
            cur.clear();
        } else {
            cur.push_back(all[i]);
        }
    }
    int width = 0;
    for (const Picture& l : lines) width = std::max(width, l.width);
    Picture out;
    if (width > 0) {
        int lineH = lines.size() == 1 ? lines[0].height : lineSkip;
        // The last line may be taller than the spacing and must not be cut. Three lines with a
        // spacing of 43 and a last height of 50 give 2 * 43 + 50 = 136 rows.
        out = blank(width, lineH * static_cast<int>(lines.size() - 1) + std::max(lines.back().height, lineH));
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty()) blit(out, lines[i], (width - lines[i].width) / 2, static_cast<int>(i) * lineH);
    }
    // An empty result is cached as well, so a text that draws nothing is not tried again on each
    // call.
    return cache_.emplace(key, std::move(out)).first->second;
}

}  // namespace hf
