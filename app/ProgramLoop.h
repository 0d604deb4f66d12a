#pragma once
// ProgramLoop: what the desktop program and the web page do differently around the one frame loop
// of main(): the data folder when none is named, what is set up before the first scene, whether
// that scene may start before the window opens, how the GL renderer is set up, how long a frame
// steps, and who calls the loop's passes. Each program builds in one: DesktopLoop (app/desktop)
// or WebLoop (app/web).

#include <filesystem>
#include <functional>
#include <memory>

namespace hf {
class Engine;
class GlRenderer;
class Renderer;
struct Viewport;
}  // namespace hf

namespace app {

class FramePacer;
class SceneDump;
class Window;

class ProgramLoop {
public:
    // The program's parts a loop reaches while it runs; `viewport` follows the window's size.
    struct Parts {
        hf::Engine& engine;
        hf::Renderer& renderer;
        const SceneDump& dumper;
        const hf::Viewport& viewport;
        const Window* window;  // null when headless
        FramePacer& pacer;
    };
    // One pass of the loop; false when the program ends.
    using Pass = std::function<bool()>;

    virtual ~ProgramLoop() = default;
    // The loop built into this program.
    static std::unique_ptr<ProgramLoop> create();

    // The data folder when the command line names none; empty: the engine's default.
    virtual std::filesystem::path defaultDataDir() const = 0;
    // After the scenes are registered, before the host is attached and the first scene built.
    virtual void prepare(hf::Engine& engine) = 0;
    // Whether the first scene may start before the window opens (when the run allows it).
    virtual bool mayStartEarly() const = 0;
    // The GL renderer once built; `introFirst`: the first screens are the intro's.
    virtual void setUpRenderer(hf::Engine& engine, hf::GlRenderer& gl, bool introFirst) = 0;
    // The seconds the next frame steps: `fixedSeconds` on fixed steps, else the clock's.
    // `realTime`: fixed steps held to the wall clock.
    virtual float frameSeconds(FramePacer& pacer, bool fixed, float fixedSeconds, bool realTime) = 0;
    // Calls `pass` until it returns false.
    virtual void run(const Parts& parts, const Pass& pass) = 0;
};

}  // namespace app
