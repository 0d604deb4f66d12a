#pragma once
// GameOptions: the program's links into the game: the host (the built-in desktop host unless
// --no-host; --host-script, --log-host), the resume check when the window regains focus, and the store export at exit
// (--state-out).

#include <optional>
#include <string>

namespace hf {
class Engine;
}

namespace app {

struct CommandLine;

class GameOptions {
public:
    // Before the first scene loads. Returns the message to print (exit code 2) on failure.
    static std::optional<std::string> attachHost(hf::Engine& engine, const CommandLine& cl);
    // At exit: the store's fields as JSON. Returns the message to print on failure.
    static std::optional<std::string> writeState(hf::Engine& engine, const CommandLine& cl);
};

}  // namespace app
