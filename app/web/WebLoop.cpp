#include "app/web/WebLoop.h"

#include "app/FramePacer.h"
#include "app/web/WebPage.h"
#include "engine/render/GlRenderer.h"

namespace app {

std::unique_ptr<ProgramLoop> ProgramLoop::create() {
    return std::make_unique<WebLoop>();
}

WebLoop::WebLoop() = default;
WebLoop::~WebLoop() = default;

std::filesystem::path WebLoop::defaultDataDir() const {
    return WebPage::kDataDir;
}

void WebLoop::prepare(hf::Engine& engine) {
    WebPage::prepare(engine);
}

void WebLoop::setUpRenderer(hf::Engine& engine, hf::GlRenderer& gl, bool) {
    // In the browser every frame is drawn whole: the copies and fences of the frame cache cost
    // the page more than redrawing; and its GL builds a shader whole when it links.
    gl.setFrameCache(false);
    WebPage::attachFonts(engine, gl);
}

float WebLoop::frameSeconds(FramePacer& pacer, bool fixed, float fixedSeconds, bool) {
    return fixed ? fixedSeconds : pacer.measure();
}

void WebLoop::run(const Parts& parts, const Pass& pass) {
    // The browser calls each pass from its animation frames; the page lives until it is closed.
    if (parts.window) {
        page_ = std::make_unique<WebPage>(parts.engine, parts.renderer, parts.dumper, parts.viewport, *parts.window);
        page_->onResume([&pacer = parts.pacer] { pacer.restart(); });
        page_->run(pass);
    }
    while (pass()) {
    }
}

}  // namespace app
