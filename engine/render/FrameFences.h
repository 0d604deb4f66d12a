#pragma once
// FrameFences: holds the frames queued in the GL driver to kFramesInFlight. A fence goes in after
// each frame is handed to the window; the oldest beyond the limit is waited for, so an unpaced
// loop cannot run ahead of a software rasterizer and pile frames up in memory. Needs the GL
// context for its whole life; does nothing in the browser, which paces frames itself.

#include <cstddef>
#include <deque>

namespace hf {

class FrameFences {
public:
    static constexpr std::size_t kFramesInFlight = 2;

    FrameFences() = default;
    ~FrameFences();
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;

    // A frame was queued: fences it, and waits until at most kFramesInFlight are unfinished.
    void frameQueued();

private:
    std::deque<void*> fences_;  // GLsync of the frames queued, oldest first
};

}  // namespace hf
