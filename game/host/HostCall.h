#pragma once
// HostCall: one inbound call of the host: the class that carries the entry point, the method and
// its one text (absent for the entry points that take none).

#include <optional>
#include <string>

namespace game {

struct HostCall {
    std::string object;
    std::string method;
    std::optional<std::string> text;
};

}  // namespace game
