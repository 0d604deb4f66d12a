#pragma once
// WebPage: the browser program's side of its page (index.html and the scripts around the program:
// pre.js the store, packs.js the data packs, lifecycle.js the page in the background): the data
// folder the page mounts in its persistent store, first-run settings taken from the browser (the
// language), the asset packs the page fetches when the program asks (AssetPacks) and the fonts
// among them, the frame loop as the page's animation callback (held while the page is hidden),
// and the read-only facts the page's tests and benchmarks ask for through hf_web_state() and
// hf_web_dump().

#include <functional>
#include <map>
#include <string>

namespace hf {
class Engine;
class GlRenderer;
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
    // Written by packs.js before main() runs: the pack table and the font subsets.
    static constexpr const char* kPackTable = "/assets/packs.json";
    static constexpr const char* kFontSubsets = "/fonts";

    WebPage(hf::Engine& engine, hf::Renderer& renderer, const SceneDump& dumper, const hf::Viewport& viewport,
            const Window& window);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Before the first scene: the language (seedLanguage), the pack table with the page as the
    // packs' fetcher, and the font subsets.
    static void prepare(hf::Engine& engine);
    // On the first run the game's language follows the browser's ("zh..." Chinese, else English).
    static void seedLanguage(hf::Engine& engine);
    // The renderer's fonts: a text beyond a subset asks for its full font's pack; an arrived
    // pack may hold fonts the texts were missing.
    static void attachFonts(hf::Engine& engine, hf::GlRenderer& renderer);
    // Runs at the start of the first frame after the page came back from the background.
    void onResume(std::function<void()> hook) { resumeHook_ = std::move(hook); }
    // Called by lifecycle.js (hf_web_resumed) when the page is shown again.
    void resumed() { resumed_ = true; }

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
    std::function<void()> resumeHook_;
    bool resumed_ = false;
};

}  // namespace app
