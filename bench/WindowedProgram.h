#pragma once
// WindowedProgram: a program of the windowed benchmarks (the game, the floor program) run as a
// child process in SDL's offscreen window: EGL with Mesa's software rasterizer, every frame drawn
// and swapped as in a window, with no X server to start or share among the engineers' runs on
// one machine; sound on SDL's dummy driver, so clips load as with a sound card; one rasterizer
// thread (LP_NUM_THREADS=1). Several run at once, side by side; the resident size of each is
// sampled from outside every 20 ms while they run.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

class WindowedProgram {
public:
    // `args` with the program first; its standard output goes to `output` (empty: nowhere).
    explicit WindowedProgram(std::vector<std::string> args, std::string output = {});

    // Starts every program, then samples them until all have ended. False when one could not
    // start or did not exit with 0 (`error` says which).
    static bool runAll(const std::vector<WindowedProgram*>& programs, std::string& error);

    // The system's monotonic clock at the start, milliseconds (the frame-stats files' clock).
    double startedAt() const { return startedAt_; }
    // Resident size: the most at any time, and the samples (milliseconds since the start, MB).
    double peakMb() const { return peakKb_ / 1024.0; }
    const std::vector<std::pair<double, double>>& residentMb() const { return samples_; }
    // The last sample at or before `ms` after the start (0 when none).
    double residentAtMb(double ms) const;

private:
    bool start(std::string& error);
    bool sample();  // false once the process has ended (its status is kept)

    std::vector<std::string> args_;
    std::string output_;
    pid_t pid_ = 0;
    int status_ = 0;
    bool running_ = false;
    double startedAt_ = 0;
    double peakKb_ = 0;
    std::vector<std::pair<double, double>> samples_;
};
