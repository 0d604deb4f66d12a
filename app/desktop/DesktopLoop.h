#pragma once
// DesktopLoop: the desktop program's frame loop. The first scene may start while the window and
// the GL driver come up, the renderer builds the intro's shaders ahead, frames are paced by the
// clock (FramePacer::wait) and main() calls the passes itself.

#include "app/ProgramLoop.h"

namespace app {

class DesktopLoop : public ProgramLoop {
public:
    std::filesystem::path defaultDataDir() const override { return {}; }
    void prepare(hf::Engine&) override {}
    bool mayStartEarly() const override { return true; }
    void setUpRenderer(hf::Engine& engine, hf::GlRenderer& gl, bool introFirst) override;
    float frameSeconds(FramePacer& pacer, bool fixed, float fixedSeconds, bool realTime) override;
    void run(const Parts& parts, const Pass& pass) override;
};

}  // namespace app
