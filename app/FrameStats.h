#pragma once
// FrameStats: the --frame-stats FILE record of a windowed run, one line a frame as it ends: when it
// ended (the system's monotonic clock, so a benchmark that started the program can relate it to
// the start), the wall time since the frame before, the frame's own work (the loop pass without
// the pacing wait), the whole process's CPU time since the frame before (the software
// rasterizer's threads included) and what the frame did. At the end: the percentiles of each
// figure and the slowest frames with what they did. Lines go out as frames end; only three
// figures a frame are kept for the summary.

#include <cstdio>
#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    // What a frame did, in the words of its summary line.
    struct Doing {
        int scene = -1;
        bool sceneLoaded = false;  // a new scene was built at this frame's end
        std::string render;        // the renderer's account of the frame (empty headless)
    };
    // Slowest frames listed at the end.
    static constexpr std::size_t kSlowestListed = 10;

    // Opens `path` for writing; on failure `error` says why and the object is unusable.
    FrameStats(const std::string& path, std::string& error);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // The pacing wait is over: the frame's own work starts.
    void workStarts();
    // The frame is on screen (after the buffer swap).
    void frameEnds(const Doing& doing);
    // Writes the summary and closes the file; false when something could not be written.
    bool finish();

    // Nearest-rank percentile `p` (0..100) of `values`; 0 when empty.
    static double percentile(std::vector<double> values, double p);

private:
    struct Slow {
        long long frame = 0;
        double work = 0, cpu = 0, interval = 0;
        std::string doing;
    };
    static std::string describe(const Doing& doing);

    std::FILE* file_ = nullptr;
    bool ok_ = true;
    long long frame_ = 0;
    double firstEnd_ = -1, lastEnd_ = -1, lastCpu_ = 0, workStart_ = -1;
    std::vector<double> interval_, work_, cpu_;
    std::vector<Slow> slowest_;  // the slowest by work, most kSlowestListed
};

}  // namespace app
