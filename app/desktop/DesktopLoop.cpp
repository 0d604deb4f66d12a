#include "app/desktop/DesktopLoop.h"

#include "app/FramePacer.h"
#include "engine/render/GlRenderer.h"

namespace app {

std::unique_ptr<ProgramLoop> ProgramLoop::create() {
    return std::make_unique<DesktopLoop>();
}

void DesktopLoop::setUpRenderer(hf::Engine&, hf::GlRenderer& gl, bool introFirst) {
    // The intro's wait builds the shaders' drawing code, not the first frames of the screens after it.
    if (introFirst) gl.warmShadersAhead();
}

float DesktopLoop::frameSeconds(FramePacer& pacer, bool fixed, float fixedSeconds, bool realTime) {
    float dt = fixed ? fixedSeconds : pacer.wait();
    if (fixed && realTime) pacer.wait();  // scripted steps, held to the wall clock
    return dt;
}

void DesktopLoop::run(const Parts&, const Pass& pass) {
    while (pass()) {
    }
}

}  // namespace app
