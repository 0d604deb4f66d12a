#pragma once
// NamedCall: a call that reaches the program from outside by name (a host entry point, a channel
// bridge's completion): the object that carries it, the method and its one text, if any. Queued
// with Engine::post, it is what a session recording keeps of it.

#include <optional>
#include <string>

namespace hf {

struct NamedCall {
    std::string object;
    std::string method;
    std::optional<std::string> text;
};

}  // namespace hf
