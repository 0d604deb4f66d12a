#pragma once
// Time: the frame and physics clocks of one engine. Fields are read by components, set by the
// engine's frame loop (and timeScale by the game: 0 pauses physics, scaled sequences and rules).

namespace hf {

struct Time {
    float deltaTime = 0;                // scaled seconds of this frame (inside fixedUpdate: the step)
    float unscaledDeltaTime = 0;        // real seconds of this frame
    float fixedDeltaTime = 0.02f;       // scaled seconds of one physics step
    float timeScale = 1.0f;             // 0 stops physics, scaled time and scaled sequences
    float maximumDeltaTime = 1.0f / 3;  // longest frame step counted (a stall does not explode physics)
    float time = 0;                     // scaled seconds since start
    float unscaledTime = 0;             // real seconds since start
    int frameCount = 0;                 // frames completed
    bool inFixedStep = false;           // true while fixedUpdate callbacks run
    double timeAsDouble = 0;            // the same clocks in double precision, for sequences
    double unscaledTimeAsDouble = 0;
    double fixedAccumulator = 0;  // scaled time not yet consumed by physics steps
};

}  // namespace hf
