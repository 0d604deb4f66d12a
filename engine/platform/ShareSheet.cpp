/*
 * Offers a text to the browser's share sheet, else to its clipboard, or on other builds to SDL's
 * clipboard, and maps the result to an Outcome.
 */
#include "engine/platform/ShareSheet.h"

#include <SDL.h>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// 2: the share sheet opened; 1: copy to the clipboard started; 0: neither offered.
// clang-format off
EM_JS(int, hf_share_text, (const char* text), {
    var shown = UTF8ToString(text);
    try {
        if (typeof navigator.share == "function") {
            // The promise settles after this function has returned, so 2 means only that sharing
            // was asked for; the empty catch keeps a dismissed sheet from surfacing as an
            // unhandled rejection.
            navigator.share({ text: shown }).catch(function () {});
            return 2;
        }
        if (navigator.clipboard && typeof navigator.clipboard.writeText == "function") {
            navigator.clipboard.writeText(shown).catch(function (e) { console.warn("share: not copied: " + e); });
            return 1;
        }
    } catch (e) {}
    return 0;
});
// clang-format on
#endif

namespace hf {

ShareSheet::Outcome ShareSheet::share(const std::string& text) {
#ifdef __EMSCRIPTEN__
    switch (hf_share_text(text.c_str())) {
        case 2: return Outcome::Shared;
        case 1: return Outcome::Copied;
        default: break;
    }
    Log::warn("share", "the browser offers neither a share sheet nor the clipboard");
    return Outcome::Failed;
#else
    // SDL returns 0 on success.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::warn("share", std::string("cannot put the text on the clipboard: ") + SDL_GetError());
        return Outcome::Failed;
    }
    return Outcome::Copied;
#endif
}

}  // namespace hf
