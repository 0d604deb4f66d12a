/*
 * Turns argv into a CommandLine in one pass from left to right, each option writing its own field,
 * and then checks the combinations that cannot work together. The first problem ends the parse
 * with a message, and an empty optional means success. Fields are not reset first: those of absent
 * options keep their values, and after an error the options already read stay set. A repeated
 * option replaces its earlier value, except the frame dumps and screenshots, which add up. The
 * help text is written by hand, so a new option or limit has to be entered there too.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <climits>
#include <string_view>

namespace app {

namespace {
// Accepts the text only if all of it is one number from lo to hi, and leaves `out` untouched
// otherwise. "12x" fails because the conversion stops before the end, and "", " 5" and "+5" fail
// because from_chars takes no blank or plus sign. A value too large for T comes back as an error
// instead of wrapping.
template <class T>
bool parseNumber(std::string_view text, T& out, T lo, T hi) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

// The ranges are spelled out as text: 10..1000 repeats kMinFps and kMaxFps, and 1..6 repeats the
// limits used in parse(), so they must change together.
std::string CommandLine::usage() {
    return "usage: hoopflick [options]\n"
           "  --data-dir DIR        folder for the save file and settings\n"
           "  --headless            no window and no sound device (screen 720x1280)\n"
           "  --frames N            stop after N frames\n"
           "  --realtime            pace scripted and headless frames at their rate in wall time\n"
           "  --fps N               frames a second (10..1000, default 60): the step of headless and scripted\n"
           "                        runs (input-script frames count at this rate) and the window's pace\n"
           "  --screen WxH          the screen's size in pixels (headless default 720x1280; the game uses its\n"
           "                        9:16 part); input scripts stay in 720x1280 reference units\n"
           "  --seed N              seed of the random source\n"
           "  --scene N             open scene N at start (0 intro, 3 main menu, 4 stage play, ...)\n"
           "  --host-script FILE    host entry-point calls, one a line: FRAME Object.Method text\n"
           "  --log-host            print each composed outbound host message\n"
           "  --no-host             no built-in desktop host: nobody answers the host messages\n"
           "  --host-socket PATH    an external host on a Unix socket at PATH instead of the built-in one\n"
           "  --match-server URL    online versus through a match server (hoopflick-matchd): ws://HOST:PORT, or\n"
           "                        wss://HOST:PORT behind TLS (also the settings key match.server; for wss the\n"
           "                        system's authorities, or the PEM file of the key match.caFile); without it the\n"
           "                        computer plays\n"
           "  --state-out FILE      write the store's fields as JSON at exit\n"
           "  --challenge K         start a challenge on stage kind K (1..6)\n"
           "  --demo K              show the renderer's demo court with theme K (1..6)\n"
           "  --input-script FILE   touches, one a line: FRAME down|move|up X Y (720x1280, origin bottom left)\n"
           "  --autoplay            a seeded player flicks, taps and moves on by itself; prints a report at exit\n"
           "  --dump-scene F:FILE   write the scene's active objects at frame F as JSON (repeatable)\n"
           "  --screenshot F:FILE   write a PNG of frame F (repeatable; needs a window)\n"
           "  --frame-stats FILE    write each frame's wall and CPU time and what it did, and at exit\n"
           "                        the percentiles and the slowest frames\n"
           "  --version             print the version\n"
           "  --help                print this text\n";
}

std::optional<std::string> CommandLine::parse(int argc, char** argv, CommandLine& out) {
    // Takes the next argument as the option's value and, through the reference, moves the caller's
    // index past it. The value is not examined: in "--data-dir --headless" the second word becomes
    // the folder. With nothing left it returns an empty optional and does not move.
    auto need = [&](int& i, std::string_view flag) -> std::optional<std::string_view> {
        if (i + 1 >= argc) return std::nullopt;
        (void)flag;
        // The view points into argv, so a value that has to outlive it is copied into a string.
        return std::string_view(argv[++i]);
    };
    // Starts at 1 because argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto missing = [&] { return "hoopflick: " + std::string(a) + " needs a value"; };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--realtime") {
            out.realtime = true;
        } else if (a == "--log-host") {
            out.logHost = true;
        } else if (a == "--no-host") {
            out.noHost = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--help" || a == "-h") {
            // Help and version merely set flags and the loop goes on, so "--help --bogus" still
            // returns the error for the second option.
            out.help = true;
        } else if (a == "--challenge" || a == "--demo") {
            auto v = need(i, a);
            if (!v) return missing();
            // parseNumber writes straight into the chosen field; a refused value leaves it as it
            // was, by default -1.
            int& dst = a == "--challenge" ? out.challenge : out.demo;
            if (!parseNumber<int>(*v, dst, 1, 6))
                return "hoopflick: " + std::string(a) + " takes a stage kind from 1 to 6, not '" + std::string(*v) +
                       "'";
        } else if (a == "--dump-scene" || a == "--screenshot") {
            auto v = need(i, a);
            if (!v) return missing();
            auto colon = v->find(':');
            FrameFile ff;
            // Splits at the first colon, so the file name may contain more: "120:a:b.json" is
            // frame 120 and file "a:b.json". "120:" fails for lack of a name and ":a" for lack of
            // a number. npos is tested first because npos + 1 wraps to 0.
            if (colon == std::string_view::npos || colon + 1 >= v->size() ||
                !parseNumber<long long>(v->substr(0, colon), ff.frame, 0, LLONG_MAX))
                return "hoopflick: " + std::string(a) + " takes FRAME:FILE, not '" + std::string(*v) + "'";
            ff.file = std::string(v->substr(colon + 1));
            (a == "--dump-scene" ? out.dumps : out.screenshots).push_back(ff);
        } else if (a == "--match-server") {
            auto v = need(i, a);
            // An empty value is refused because an empty matchServer stands for the option not
            // being given, both in realTime() and in the check after the loop.
            if (!v || v->empty()) return missing();
            out.matchServer = std::string(*v);
        } else if (a == "--data-dir" || a == "--host-script" || a == "--state-out" || a == "--input-script" ||
                   a == "--host-socket" || a == "--frame-stats") {
            auto v = need(i, a);
            if (!v || v->empty()) return missing();
            // inputScript is the fallback of this chain, so an option added to the condition above
            // needs its own branch here or its value lands in the input script's path.
            std::string& dst = a == "--data-dir"      ? out.dataDir
                               : a == "--host-script" ? out.hostScript
                               : a == "--state-out"   ? out.stateOut
                               : a == "--host-socket" ? out.hostSocket
                               : a == "--frame-stats" ? out.frameStats
                                                      : out.inputScript;
            dst = std::string(*v);
        } else if (a == "--frames") {
            auto v = need(i, a);
            if (!v) return missing();
            // The lower limit of 0 keeps -1, which stands for no limit, out of reach of the
            // command line.
            if (!parseNumber<long long>(*v, out.frames, 0, LLONG_MAX))
                return "hoopflick: --frames takes a whole number of frames, not '" + std::string(*v) + "'";
        } else if (a == "--seed") {
            auto v = need(i, a);
            if (!v) return missing();
            if (!parseNumber<std::uint32_t>(*v, out.seed, 0, UINT32_MAX))
                return "hoopflick: --seed takes a whole number from 0 to 4294967295, not '" + std::string(*v) + "'";
            // Tells "--seed 0" apart from no seed at all, as both leave the value 0.
            out.seedGiven = true;
        } else if (a == "--fps") {
            auto v = need(i, a);
            if (!v) return missing();
            if (!parseNumber<int>(*v, out.fps, kMinFps, kMaxFps))
                return "hoopflick: --fps takes frames a second from " + std::to_string(kMinFps) + " to " +
                       std::to_string(kMaxFps) + ", not '" + std::string(*v) + "'";
        } else if (a == "--screen") {
            auto v = need(i, a);
            if (!v) return missing();
            auto x = v->find('x');
            // Both sides go into locals first, so a good width with a bad height changes nothing
            // in `out`. "1080x1920" splits into 1080 and 1920; "1080x" fails on the empty height,
            // and "1080x19x20" on the second x.
            int w = 0, h = 0;
            if (x == std::string_view::npos || !parseNumber<int>(v->substr(0, x), w, kMinScreen, kMaxScreen) ||
                !parseNumber<int>(v->substr(x + 1), h, kMinScreen, kMaxScreen))
                return "hoopflick: --screen takes WIDTHxHEIGHT in pixels (" + std::to_string(kMinScreen) + " to " +
                       std::to_string(kMaxScreen) + " each), not '" + std::string(*v) + "'";
            out.screenWidth = w;
            out.screenHeight = h;
        } else if (a == "--scene") {
            auto v = need(i, a);
            if (!v) return missing();
            if (!parseNumber<int>(*v, out.scene, 0, 6))
                return "hoopflick: --scene takes a scene number from 0 to 6, not '" + std::string(*v) + "'";
        } else {
            // Options are compared as whole words, so "--fps=30" ends up here; the value has to be
            // an argument of its own.
            return "hoopflick: unknown option '" + std::string(a) + "' (see --help)";
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (out.headless && !out.screenshots.empty())
        return "hoopflick: --screenshot needs the renderer and cannot be combined with --headless";
    if (!out.matchServer.empty() && (out.noHost || !out.hostSocket.empty()))
        return "hoopflick: --match-server needs the built-in desktop host (no --no-host or --host-socket)";
    return std::nullopt;
}

}  // namespace app
