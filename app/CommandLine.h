#pragma once
// CommandLine: the desktop program's options, parsed from argv. A bad argument yields an error
// text (the program prints it and exits with code 2).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    std::string dataDir;
    bool headless = false;
    long long frames = -1;  // -1: run until the window closes (headless: until the game quits)
    std::uint32_t seed = 0;
    bool seedGiven = false;
    int scene = -1;
    std::string hostScript;
    bool logHost = false;
    bool realtime = false;    // --realtime: headless frames held to the wall clock's pace
    bool noHost = false;      // --no-host: the built-in desktop host stays off
    std::string hostSocket;   // --host-socket PATH: an external host on a Unix socket instead
    std::string matchServer;  // --match-server ws://HOST:PORT or wss://HOST:PORT: online versus
    std::string stateOut;
    bool version = false;
    bool help = false;
    int challenge = -1;       // --challenge K: stage kind 1..6 to start a challenge on
    int demo = -1;            // --demo K: the renderer's demo court with theme 1..6
    std::string inputScript;  // --input-script FILE
    std::string frameStats;   // --frame-stats FILE: each frame's times and what it did
    bool autoplay = false;    // --autoplay: a seeded player plays (with --seed N)
    int fps = 60;             // --fps N: frames a second (the fixed step of scripted runs, the window's pace)
    int screenWidth = 0;      // --screen WxH: the screen's size in pixels (0: 720x1280 headless, the
    int screenHeight = 0;     //   window's own size otherwise)
    struct FrameFile {
        long long frame = 0;
        std::string file;
    };
    std::vector<FrameFile> dumps;        // --dump-scene FRAME:FILE, repeatable
    std::vector<FrameFile> screenshots;  // --screenshot FRAME:FILE, repeatable

    static constexpr int kMinFps = 10, kMaxFps = 1000;
    static constexpr int kMinScreen = 64, kMaxScreen = 8192;

    // Scripted or recorded runs step frames of exactly 1/fps s instead of wall time.
    bool fixedStep() const { return headless || !inputScript.empty() || !dumps.empty() || !screenshots.empty(); }
    // A window, --realtime and an online run keep to real time even when stepped by script, so
    // network answers arrive in their own time and two programs can play each other.
    bool realTime() const { return !headless || realtime || !matchServer.empty(); }

    // Parses argv; on failure returns the message to print.
    static std::optional<std::string> parse(int argc, char** argv, CommandLine& out);
    static std::string usage();
};

}  // namespace app
