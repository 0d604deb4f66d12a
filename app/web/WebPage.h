#pragma once
// WebPage: the browser program's side of its page (index.html, pre.js): the data folder the page
// mounts in its persistent store, first-run settings taken from the browser (the language), the
// frame loop as the page's animation callback, and the read-only facts the page's tests and
// benchmarks ask for through hf_web_state() and hf_web_dump(). Tells the renderer when the CJK
// font, packed apart and fetched after the start, has arrived.

#include <functional>
#include <map>
#include <string>

namespace hf {
class Engine;
class Renderer;
struct Viewport;
}  // namespace hf

namespace app {

class SceneDump;
class Window;

class WebPage {
public:
    // Mounted by pre.js before main() runs, with the saved files already read back.
    static constexpr const char* kDataDir = "/data";

    WebPage(hf::Engine& engine, hf::Renderer& renderer, const SceneDump& dumper, const hf::Viewport& viewport,
            const Window& window);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // On the first run the game's language follows the browser's ("zh..." Chinese, else English).
    static void seedLanguage(hf::Engine& engine);

    // Calls `step` once per animation frame until it returns false. Does not return.
    void run(std::function<bool()> step);

    // {"scene", "frame", "state" (the store's fields), "toPage" (reference pixels (0,0) and
    // (720,1280) as page points), "firstFrameMs" (scene -> page time of its first frame),
    // "frameMs" (mean program time per frame over the last second)}.
    std::string state() const;
    // The scene dump of the current frame (objects, their screen points and UI rects).
    std::string dump() const;

private:
    static void frame(void* self);
    void watchLateFont();
    hf::Engine& engine_;
    hf::Renderer& renderer_;
    const SceneDump& dumper_;
    const hf::Viewport& viewport_;
    const Window& window_;
    std::function<bool()> step_;
    long long frames_ = 0;
    std::map<int, double> firstFrameMs_;
    double windowMs_ = 0;
    int windowFrames_ = 0;
    double windowStart_ = 0;
    double meanFrameMs_ = 0;
    bool lateFontHere_ = false;
};

}  // namespace app
