#include "engine/render/FrameFences.h"

#include "engine/render/GlHeaders.h"

namespace hf {

FrameFences::~FrameFences() {
    for (void* f : fences_) glDeleteSync(static_cast<GLsync>(f));
}

void FrameFences::frameQueued() {
#ifdef __EMSCRIPTEN__
    return;  // a page cannot block on the GPU; the browser holds back frames in flight itself
#endif
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
    while (fences_.size() > kFramesInFlight) {
        auto oldest = static_cast<GLsync>(fences_.front());
        fences_.pop_front();
        // Without a time limit that a slow software rasterizer could run over: wait until done.
        while (glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000) == GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(oldest);
    }
}

}  // namespace hf
