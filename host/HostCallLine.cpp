#include "host/HostCallLine.h"

#include "game/host/EntryPoints.h"

namespace host {

bool HostCallLine::validUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned lo = 0x80, hi = 0xbf;  // the allowed range of the second byte
        if (c >= 0xc2 && c <= 0xdf) {
            len = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            len = 3;
            if (c == 0xe0) lo = 0xa0;  // no overlong forms
            if (c == 0xed) hi = 0x9f;  // no surrogates
        } else if (c >= 0xf0 && c <= 0xf4) {
            len = 4;
            if (c == 0xf0) lo = 0x90;
            if (c == 0xf4) hi = 0x8f;  // nothing past U+10FFFF
        } else {
            return false;
        }
        if (i + len > bytes.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char b = static_cast<unsigned char>(bytes[i + k]);
            if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xbf)) return false;
        }
        i += len;
    }
    return true;
}

std::optional<game::HostCall> HostCallLine::parse(std::string_view line, std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<game::HostCall> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!validUtf8(line)) return fail("not valid UTF-8");
    std::size_t space = line.find(' ');
    std::string_view name = line.substr(0, space);
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return fail("not Class.Method: " + std::string(name));
    game::HostCall call{std::string(name.substr(0, dot)), std::string(name.substr(dot + 1)), std::nullopt};
    if (!game::EntryPoints::isEntryPoint(call.object, call.method))
        return fail("unknown entry point " + std::string(name));
    if (space != std::string_view::npos) call.text = std::string(line.substr(space + 1));
    return call;
}

}  // namespace host
