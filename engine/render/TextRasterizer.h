#pragma once
// TextRasterizer: UTF-8 strings to coverage pictures (white, alpha = ink) with SDL2_ttf and
// HarfBuzz shaping, choosing a Debian Noto font per script (Latin, Cyrillic, Vietnamese, Thai,
// Devanagari, Arabic, CJK) and falling back per run of characters a font lacks. Rendered strings
// are cached, so a string renders to the same size every time. CPU only; the renderer uploads.
// Where a font is not below the font root it opens from a folder of subsets (the web page starts
// with fonts cut to the game's own texts); a character a subset lacks asks for the full font
// through the missing-font hook, and fontsChanged() opens it once it has arrived.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/Picture.h"

struct _TTF_Font;

namespace hf {

enum class TextScript { Latin, Thai, Devanagari, Arabic, Hangul, Kana, Han };

class TextRasterizer {
public:
    // The system's font folder, and the CJK collection's regular faces below it (the web page
    // watches for that file, which arrives in a package of its own after the start).
    static constexpr const char* kSystemFontRoot = "/usr/share/fonts";
    static constexpr const char* kCjkRegular = "/opentype/noto/NotoSansCJK-Regular.ttc";

    // Fonts are opened below `fontRoot` (the system's font folder unless a test gives another),
    // else below `subsetRoot` (same relative paths; none when empty).
    explicit TextRasterizer(std::string fontRoot = kSystemFontRoot, std::string subsetRoot = {});
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False when SDL_ttf or the base font could not be opened (logged once).
    bool ok() const { return ok_; }
    // The string at `pixelSize` (line height about 1.36x that), lines split at "\n" and centred
    // on each other. `outline` > 0 renders the outline ring of that many pixels instead.
    // `wrapWidth` > 0 also breaks lines to fit that many pixels: at spaces, and between the
    // characters of scripts written without spaces (CJK, Thai). Empty text or a failure gives an
    // empty Picture.
    const Picture& render(const std::string& utf8, int pixelSize, bool bold = false, int outline = 0,
                          int wrapWidth = 0);

    // The script that picks the primary font of a string (first non-Latin letter decides).
    static TextScript scriptOf(const std::string& utf8);
    std::size_t cachedCount() const { return cache_.size(); }
    // Drops the rendered strings kept (a new screen: its texts render again when first drawn).
    void clearCache() { cache_.clear(); }
    // Drops one rendered string (its pixels were uploaded); it renders again when asked for.
    void forget(const std::string& utf8, int pixelSize, bool bold = false, int outline = 0, int wrapWidth = 0);
    // Font files may have appeared since (a font package that arrives after the start): forgets
    // the fonts that failed to open and the subsets whose full font is here now, so they are
    // opened again, and the strings rendered while they were missing. True when there was
    // anything to forget.
    bool fontsChanged();
    // Called once per full font (its path below the font root) when a string has a character
    // that no font opened has and that font is only here as a subset.
    void setMissingFontHook(std::function<void(const std::string& fontFile)> hook) { missingFont_ = std::move(hook); }

private:
    struct Opened {
        _TTF_Font* font = nullptr;  // null: neither the font nor its subset opens
        bool subset = false;        // opened below the subset root
    };
    _TTF_Font* font(TextScript script, bool bold, int pixelSize, int outline);
    // A character no font drew: asks for the full font of its script when only its subset is here.
    void askForFullFont(char32_t c, int pixelSize);
    int lineWidth(const std::u32string& line, TextScript primary, int pixelSize, bool bold);
    std::vector<std::u32string> wrap(const std::u32string& text, TextScript primary, int pixelSize, bool bold,
                                     int width);
    Picture renderLine(const std::u32string& line, TextScript primary, int pixelSize, bool bold, int outline);

    std::string fontRoot_;
    std::string subsetRoot_;
    bool ok_ = false;
    bool ownsTtf_ = false;
    std::map<std::tuple<int, bool, int, int>, Opened> fonts_;  // script, bold, size, outline
    std::function<void(const std::string&)> missingFont_;
    std::set<std::string> askedFor_;  // full fonts the hook was told of
    // Rendered strings by text, size (at most 512), bold, outline and wrap width (at least 0).
    using CacheKey = std::tuple<std::string, int, bool, int, int>;
    static CacheKey keyOf(const std::string& utf8, int pixelSize, bool bold, int outline, int wrapWidth);
    std::map<CacheKey, Picture> cache_;
    Picture empty_;
};

}  // namespace hf
