/*
 * Ties the engine to its browser page: prepare() and attachFonts() connect settings, asset packs
 * and fonts to the page's scripts, then run() hands the program's step to the browser, which calls
 * frame() for each animation frame. frame() gathers the counters and timings that state() later
 * reports. The exported C functions reach the page object through the two file-level pointers,
 * which the constructor sets and the destructor clears, and they hand back JSON through one shared
 * string.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/SceneDump.h"
#include "app/Window.h"
#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "game/channel/LocalizationManager.h"
#include "game/state/StateJson.h"
#include "game/state/hDataManager.h"

namespace app {

namespace {
// The page's one program: the exported hooks below answer for it.
const WebPage* thePage = nullptr;
WebPage* livePage = nullptr;  // the same, for the page's calls that change it
std::string answer;           // kept alive until the next call, as the page reads it right away
}  // namespace

WebPage::WebPage(hf::Engine& engine, hf::Renderer& renderer, const SceneDump& dumper, const hf::Viewport& viewport,
                 const Window& window)
    : engine_(engine), renderer_(renderer), dumper_(dumper), viewport_(viewport), window_(window) {
    thePage = this;
    livePage = this;
}

WebPage::~WebPage() {
    // Cleared only while it still points here: a page constructed later has taken over the
    // pointers and must stay reachable.
    if (thePage == this) thePage = nullptr;
    if (livePage == this) livePage = nullptr;
}

void WebPage::prepare(hf::Engine& engine) {
    seedLanguage(engine);
    engine.resources().setFontSubsets(kFontSubsets);
    hf::AssetPacks& packs = engine.packs();
    packs.loadTable(kPackTable);
    packs.setFetcher([](const std::string& pack) {
        // clang-format off
        EM_ASM({ Module.hfFetchPack(UTF8ToString($0)); }, pack.c_str());
        // clang-format on
    });
}

// The round trip is: a text misses a font, its pack is requested, the page fetches it, and the
// arrival hook tells the renderer its fonts changed. Both hooks hold references, so the engine's
// packs and the renderer must outlive them.
void WebPage::attachFonts(hf::Engine& engine, hf::GlRenderer& renderer) {
    hf::AssetPacks& packs = engine.packs();
    renderer.text().setMissingFontHook([&packs](const std::string& file) {
        const std::string pack = packs.packOf(file);
        if (pack.empty()) {
            hf::Log::warn("web", "no pack holds the font " + file);
            return;
        }
        packs.request(pack);
    });
    packs.addArrivalHook([&renderer](const std::string&) { renderer.fontsChanged(); });
}

void WebPage::seedLanguage(hf::Engine& engine) {
    hf::Settings& settings = engine.settings();
    // A stored language wins, so the browser is asked only while the key is absent.
    if (settings.hasKey(game::LocalizationManager::kLangKey)) return;
    // clang-format off
    int chinese = EM_ASM_INT({
        var l = (navigator.languages && navigator.languages[0]) || navigator.language || "";
        return l.toLowerCase().indexOf("zh") === 0 ? 1 : 0;
    });
    // clang-format on
    const char* lang = chinese ? game::LocalizationManager::chinese : game::LocalizationManager::english;
    hf::Log::info("web", std::string("first run: language ") + lang + " from the browser");
    settings.setString(game::LocalizationManager::kLangKey, lang);
}

void WebPage::run(std::function<bool()> step) {
    step_ = std::move(step);
    // Starts the first averaging window now; left at 0, it would count the page's loading time as
    // part of the window.
    windowStart_ = emscripten_get_now();
    // 0 frames per second: the browser's animation callback; true: main() stays on the stack.
    emscripten_set_main_loop_arg(&WebPage::frame, this, 0, true);
}

void WebPage::frame(void* self) {
    auto* page = static_cast<WebPage*>(self);
    // resumed() only sets a flag, so the hook runs inside the loop, ahead of the step. The flag is
    // cleared first, so a resume signalled during the hook is kept for the next frame. The timer
    // starts afterwards, which leaves the hook's time out of frameMs.
    if (page->resumed_) {
        page->resumed_ = false;
        if (page->resumeHook_) page->resumeHook_();
    }
    double start = emscripten_get_now();
    bool go = page->step_();
    double end = emscripten_get_now();
    ++page->frames_;
    // try_emplace keeps the first time, so coming back to a scene does not overwrite it. The scene
    // is read after the step, so a step that switches scenes counts for the new one.
    page->firstFrameMs_.try_emplace(page->engine_.scenes().current(), end);
    page->windowMs_ += end - start;
    ++page->windowFrames_;
    // The window closes on the first frame ending at least 1000 ms after it began: 60 frames with
    // 240 ms of work give a mean of 4 ms. Until then meanFrameMs_ holds the previous window's
    // figure, or 0 in the first.
    if (end - page->windowStart_ >= 1000.0) {
        page->meanFrameMs_ = page->windowMs_ / page->windowFrames_;
        page->windowMs_ = 0;
        page->windowFrames_ = 0;
        page->windowStart_ = end;
    }
    if (!go) {
        hf::Log::info("web", "the program asked to quit: the page stops its frames");
        emscripten_cancel_main_loop();
    }
}

std::string WebPage::state() const {
    nlohmann::json j;
    j["scene"] = engine_.scenes().current();
    j["frame"] = frames_;
    // Read only: the store is reported once the game made it, never created here.
    hf::Scene& scene = engine_.scene();
    const game::hDataManager* store = scene.instance<game::hDataManager>();
    if (!store) store = scene.findObjectOfType<game::hDataManager>(true);
    j["state"] = store ? game::StateJson::toJson(*store) : nlohmann::json::object();
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window_.windowSize(ww, wh);
    window_.drawableSize(dw, dh);
    // Reference pixels to page points: the viewport's offset is added, y is flipped because the
    // page counts down from the top, and drawable pixels are scaled to window size. With a
    // 1440x2560 drawable in a 720x1280 window, the drawable point (720, 640) becomes (360, 960).
    auto toPage = [&](hf::Vec2 ref) {
        hf::Vec2 s = hf::Letterbox::referenceToScreen(viewport_, ref);
        float px = (viewport_.x + s.x) * ww / static_cast<float>(dw);
        float py = (dh - (viewport_.y + s.y)) * wh / static_cast<float>(dh);
        return nlohmann::json::array({px, py});
    };
    j["toPage"] = {toPage({0, 0}), toPage({720, 1280})};
    nlohmann::json first = nlohmann::json::object();
    // JSON object keys are strings, hence the conversion of the scene number.
    for (const auto& [scene, ms] : firstFrameMs_) first[std::to_string(scene)] = ms;
    j["firstFrameMs"] = first;
    j["frameMs"] = meanFrameMs_;
    return j.dump();
}

std::string WebPage::dump() const {
    return dumper_.dump(engine_.scene(), frames_).dump();
}

}  // namespace app

extern "C" {
// Read-only hooks for the page (Module.ccall("hf_web_state", "string")): JSON texts.
EMSCRIPTEN_KEEPALIVE const char* hf_web_state() {
    // Both hooks write the same string, so a pointer from one is stale once either is called
    // again. With no page alive the answer is an empty object.
    app::answer = app::thePage ? app::thePage->state() : "{}";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* hf_web_dump() {
    app::answer = app::thePage ? app::thePage->dump() : "{}";
    return app::answer.c_str();
}
// The page is shown again after it was hidden (lifecycle.js).
EMSCRIPTEN_KEEPALIVE void hf_web_resumed() {
    if (app::livePage) app::livePage->resumed();
}
}
