/*
 * Opens web addresses and shipped pages through the system, logging each success and refusal. A
 * web address must pass Http::isWebAddress before SDL sees it. A shipped page must be a regular
 * file; it then goes out as an escaped file address on the desktop, or as a size-capped copy of
 * its bytes in the web build.
 */
#include "engine/platform/Browser.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A page of its own from bytes in memory (the page's files are not on any server).
// clang-format off
EM_JS(int, hf_browser_open_bytes, (const char* data, int size, const char* type), {
    try {
        // slice() copies the bytes out of the program's heap, so the new page does not depend on
        // read.bytes, which is freed when openFile() returns.
        var blob = new Blob([HEAPU8.slice(data, data + size)], { type: UTF8ToString(type) });
        // window.open gives null when the browser blocks the popup, which becomes 0 here.
        return window.open(URL.createObjectURL(blob), "_blank") ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on
#endif

namespace hf {

std::string Browser::fileUrl(const std::filesystem::path& absolute) {
    std::string url = "file://";
    for (unsigned char c : absolute.generic_string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

bool Browser::openFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::warn("browser", "no such page, not opened: " + file.string());
        return false;
    }
#ifdef __EMSCRIPTEN__
    Files::ReadResult read = Files::read(file, kMaxFileBytes);
    if (!read.ok()) {
        Log::warn("browser", "cannot read " + file.string() + ": " + read.reason);
        return false;
    }
    if (!hf_browser_open_bytes(read.bytes.data(), static_cast<int>(read.bytes.size()), "text/html")) {
        Log::warn("browser", "the browser did not open " + file.string());
        return false;
    }
    Log::info("browser", "opened " + file.string());
    return true;
#else
    // A file address needs a full path, so a relative one is resolved against the current
    // directory.
    const std::string url = fileUrl(std::filesystem::absolute(file, ec));
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warn("browser", "cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::info("browser", "opened " + url);
    return true;
#endif
}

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
