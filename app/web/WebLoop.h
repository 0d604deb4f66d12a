#pragma once
// WebLoop: the page's frame loop. The data folder is the page's persistent store, the page is
// prepared before the first scene (WebPage::prepare), which starts once the canvas is up; every
// frame is drawn whole, frames step by the time measured between animation frames, and the page
// calls the passes from its animation frames (WebPage::run).

#include "app/ProgramLoop.h"

namespace app {

class WebPage;

class WebLoop : public ProgramLoop {
public:
    WebLoop();
    ~WebLoop() override;

    std::filesystem::path defaultDataDir() const override;
    void prepare(hf::Engine& engine) override;
    bool mayStartEarly() const override { return false; }  // the page opens its canvas at once
    void setUpRenderer(hf::Engine& engine, hf::GlRenderer& gl, bool introFirst) override;
    float frameSeconds(FramePacer& pacer, bool fixed, float fixedSeconds, bool realTime) override;
    void run(const Parts& parts, const Pass& pass) override;

private:
    // Held here, not on run()'s stack: the page's frames are called after main() has given the
    // stack back to the browser.
    std::unique_ptr<WebPage> page_;
};

}  // namespace app
