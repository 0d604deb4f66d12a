#pragma once
// FramePacer: holds the window loop at 60 frames a second. With vsync the swap already waits and
// the pacer rarely sleeps; without it the pacer sleeps out the rest of each 1/60 s. Reports the
// wall time of each frame, clamped so a stall does not become one huge step. The first frame is
// due at once and counts the time since the pacer started (the window's opening, when the first
// scene's first frame ran before it), up to the engine's own longest step.

#include <chrono>

namespace app {

class FramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kMaxStepSeconds = 0.1;
    static constexpr double kMaxFirstStepSeconds = 1.0 / 3.0;

    FramePacer();
    // Waits until the next frame is due; returns the seconds since the previous frame.
    float wait();
    // The seconds since the previous frame, without waiting (the browser paces its own frames).
    float measure();

private:
    using Clock = std::chrono::steady_clock;
    float measure(double limit);
    Clock::time_point next_;
    Clock::time_point last_;
    bool first_ = true;
};

}  // namespace app
