/*
 * Paces frames by sleeping until deadlines one frame apart, and returns the time since the last
 * measurement, clamped so that a stall never becomes a huge step.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace app {

FramePacer::FramePacer(int framesPerSecond)
    : frameSeconds_(1.0 / std::max(1, framesPerSecond)), next_(Clock::now()), last_(Clock::now()) {}

float FramePacer::wait() {
    if (first_) {
        first_ = false;
        next_ = Clock::now();
        return measure(kMaxFirstStepSeconds);
    }
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds_));
    // Counted from the last deadline, not from now, so a slightly late frame is made up by a
    // shorter sleep.
    next_ += step;
    auto now = Clock::now();
    if (next_ > now)
        std::this_thread::sleep_until(next_);
    else if (now - next_ > step * 4)
        next_ = now;  // far behind (a stall): start counting again from here
    return measure();
}

void FramePacer::restart() {
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds_));
    // Set back one step, so time spent before the restart is not measured.
    last_ = Clock::now() - step;
    next_ = Clock::now();
}

float FramePacer::measure() {
    return measure(kMaxStepSeconds);
}

float FramePacer::measure(double limit) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return static_cast<float>(std::clamp(dt, 0.0, limit));
}

}  // namespace app
