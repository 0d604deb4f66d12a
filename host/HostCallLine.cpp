/*
 * Splits a line at its first space into a name and a text, then the name at its first dot into
 * object and method. The name must be a known entry point before a call is returned; the text is
 * passed on unexamined apart from the UTF-8 check.
 */
#include "host/HostCallLine.h"

#include "engine/core/Utf8.h"
#include "game/scenes/HostBindings.h"

namespace host {

std::optional<game::HostCall> HostCallLine::parse(std::string_view line, std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<game::HostCall> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Checked before the name is cut out, so the reasons below quote only valid UTF-8.
    if (!hf::Utf8::valid(line)) return fail("not valid UTF-8");
    std::size_t space = line.find(' ');
    std::string_view name = line.substr(0, space);
    std::size_t dot = name.find('.');
    // Both sides of the dot must be non-empty: ".Method" and "Class." are refused, as is an empty
    // line.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return fail("not Class.Method: " + std::string(name));
    game::HostCall call{std::string(name.substr(0, dot)), std::string(name.substr(dot + 1)), std::nullopt};
    if (!game::HostBindings::isEntryPoint(call.object, call.method))
        return fail("unknown entry point " + std::string(name));
    // "A.B " with a trailing space carries an empty text, while "A.B" carries none.
    if (space != std::string_view::npos) call.text = std::string(line.substr(space + 1));
    return call;
}

}  // namespace host
