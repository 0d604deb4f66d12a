#pragma once
// FramePacer: holds the window loop at its frame rate (60 a second unless asked otherwise). With
// vsync at that rate the swap already waits and the pacer rarely sleeps; otherwise it sleeps out the
// rest of each frame. Reports the wall time of each frame, clamped so a stall does not become one
// huge step. The first frame is due at once and counts the time since the pacer started (the
// window's opening, when the first scene's first frame ran before it), up to the engine's own
// longest step.

#include <chrono>

namespace app {

class FramePacer {
public:
    static constexpr double kMaxStepSeconds = 0.1;
    static constexpr double kMaxFirstStepSeconds = 1.0 / 3.0;

    explicit FramePacer(int framesPerSecond = 60);
    // Waits until the next frame is due; returns the seconds since the previous frame.
    float wait();
    // The seconds since the previous frame, without waiting (the browser paces its own frames).
    float measure();
    // The loop was held (a page in the background): the next frame counts one frame's time, not
    // the time away.
    void restart();

private:
    using Clock = std::chrono::steady_clock;
    double frameSeconds_;
    float measure(double limit);
    Clock::time_point next_;
    Clock::time_point last_;
    bool first_ = true;
};

}  // namespace app
