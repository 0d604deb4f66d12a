#pragma once
// HostCallLine: one line of the socket protocol read as a host call, "Class.Method text" (the
// text is the rest of the line after one space, absent when the line ends after the method).
// Refuses what is not valid UTF-8 and names that are not entry points of the protocol.

#include <optional>
#include <string>
#include <string_view>

#include "game/host/HostCall.h"

namespace host {

class HostCallLine {
public:
    // The call, or nothing with `reason` set. A trailing carriage return is dropped first.
    static std::optional<game::HostCall> parse(std::string_view line, std::string* reason);
};

}  // namespace host
