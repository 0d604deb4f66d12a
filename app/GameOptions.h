#pragma once
// GameOptions: the program's links into the game: the host (the built-in desktop host unless
// --no-host; --host-script, --log-host), the resume check when the window regains focus, the
// store export at exit (--state-out), the check of the output files at start, and the online
// match service (--match-server).

#include <optional>
#include <string>

namespace hf {
class Engine;
}
namespace host {
class DesktopHost;
}

namespace app {

struct CommandLine;

class GameOptions {
public:
    // Before the first scene loads. Returns the message to print (exit code 2) on failure.
    static std::optional<std::string> attachHost(hf::Engine& engine, const CommandLine& cl);
    // At exit: the store's fields as JSON. Returns the message to print on failure.
    static std::optional<std::string> writeState(hf::Engine& engine, const CommandLine& cl);
    // At start: every output file (--state-out, --dump-scene, --screenshot, --frame-stats) is
    // checked the same way: missing folders are made; a directory, device or FIFO is refused,
    // never replaced.
    static std::optional<std::string> checkOutputs(const CommandLine& cl);

    // On a first run the channel shell's two-language texts follow the desktop's locale (Chinese
    // for a "zh" locale, else English), as the web page's follow the browser; a phone's channel
    // decides this where there is one. A stored choice stays.
    static void seedChannelLanguage(hf::Engine& engine, const std::string& locale);

    // The settings key of the match server, the same text as --match-server (which wins).
    static constexpr const char* kMatchServerKey = "match.server";
    // The settings key of a PEM file of authorities to check a wss server against instead of the
    // system's (a private proxy's own authority, or a test's).
    static constexpr const char* kCaFileKey = "match.caFile";
    // Gives the desktop host the online match service of --match-server or the settings key; a
    // malformed option is an error, a malformed setting a log line (the computer then plays).
    static std::optional<std::string> attachMatchService(hf::Engine& engine, host::DesktopHost& desktop,
                                                         const CommandLine& cl);
};

}  // namespace app
