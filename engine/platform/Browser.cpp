#include "engine/platform/Browser.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

namespace hf {

bool Browser::open(const std::string& url) {
    if (!Http::isWebAddress(url)) {
        Log::warn("browser", "not an http or https address, not opened: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warn("browser", "cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::info("browser", "opened " + url);
    return true;
}

}  // namespace hf
