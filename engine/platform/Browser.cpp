#include "engine/platform/Browser.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace hf {

bool Browser::isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    std::size_t rest = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (rest == 0 || url.size() <= rest) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Browser::open(const std::string& url) {
    if (!isWebAddress(url)) {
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
