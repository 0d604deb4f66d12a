/*
 * Appends one tab-separated row to a text file for each frame and closes it with a summary.
 * workStarts stamps the moment the pacing wait is over. frameEnds reads the clocks, turns them
 * into differences from the previous call, writes the row and keeps the figures in memory. finish
 * sorts those figures into percentiles, adds the slowest frames and closes the file; the
 * destructor calls it if nobody has.
 */
#include "app/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace app {

namespace {

// Joins whole seconds and nanoseconds into one millisecond figure, so 2 s and 500000 ns read as
// 2000.5.
double clockMs(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

FrameStats::FrameStats(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return;
    }
    std::fputs(
        "# hoopflick frame stats: one line a frame; milliseconds. end: the system's monotonic clock when the\n"
        "# frame was on screen; interval: since the frame before; work: the frame without the pacing wait;\n"
        "# cpu: the whole process's CPU time since the frame before (the first frame: since the start)\n"
        "frame\tend\tinterval\twork\tcpu\tscene\tdoing\n",
        file_);
}

FrameStats::~FrameStats() {
    if (file_) finish();
}

void FrameStats::workStarts() {
    workStart_ = clockMs(CLOCK_MONOTONIC);
}

std::string FrameStats::describe(const Doing& doing) {
    std::string text = doing.sceneLoaded ? "scene built; " : "";
    text += doing.render.empty() ? "not drawn" : doing.render;
    return text;
}

void FrameStats::frameEnds(const Doing& doing) {
    if (!file_) return;
    const double end = clockMs(CLOCK_MONOTONIC), cpuNow = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    // lastEnd_ and workStart_ hold -1 until they are set, so a first frame gets interval 0, and a
    // frame without a workStarts call gets work 0.
    const double interval = lastEnd_ < 0 ? 0 : end - lastEnd_;
    const double work = workStart_ < 0 ? 0 : end - workStart_;
    const double cpu = cpuNow - lastCpu_;
    if (firstEnd_ < 0) firstEnd_ = end;
    lastEnd_ = end;
    lastCpu_ = cpuNow;
    // Cleared so that the next frame cannot measure its work from this frame's start.
    workStart_ = -1;
    const std::string what = describe(doing);
    if (std::fprintf(file_, "%lld\t%.3f\t%.3f\t%.3f\t%.3f\t%d\t%s\n", frame_, end, interval, work, cpu, doing.scene,
                     what.c_str()) < 0)
        ok_ = false;
    if (frame_ > 0) interval_.push_back(interval);  // the first frame has no frame before it
    work_.push_back(work);
    cpu_.push_back(cpu);
    Slow slow{frame_, work, cpu, interval, what};
    auto slower = [](const Slow& a, const Slow& b) { return a.work > b.work; };
    // The list is sorted slowest first, so back() is the entry to beat. Once it is full, a frame
    // that only equals that entry is not added.
    if (slowest_.size() < kSlowestListed || slower(slow, slowest_.back())) {
        slowest_.insert(std::upper_bound(slowest_.begin(), slowest_.end(), slow, slower), std::move(slow));
        if (slowest_.size() > kSlowestListed) slowest_.pop_back();
    }
    ++frame_;
}

double FrameStats::percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Worked example: p 50 of 5 values gives ceil(2.5) = rank 3, which is index 2, the middle one.
    // Rank 0, from p 0, falls back to index 0.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
    const std::size_t at = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(at, values.size() - 1)];
}

// A second call finds file_ null and returns false, so the caller should keep the first result.
bool FrameStats::finish() {
    if (!file_) return false;
    const double seconds = lastEnd_ > firstEnd_ ? (lastEnd_ - firstEnd_) / 1e3 : 0;
    // The time runs from the first frame's end to the last one's, which spans one interval fewer
    // than there are frames: 61 frames over 1 s is 60 a second.
    std::fprintf(file_, "# frames %lld over %.2f s (%.2f a second)\n", frame_, seconds,
                 seconds > 0 ? static_cast<double>(frame_ - 1) / seconds : 0.0);
    auto line = [&](const char* name, const std::vector<double>& v) {
        std::fprintf(file_, "# %s: p50 %.2f p90 %.2f p99 %.2f max %.2f\n", name, percentile(v, 50),
                     percentile(v, 90), percentile(v, 99), percentile(v, 100));
    };
    line("interval", interval_);
    line("work", work_);
    line("cpu", cpu_);
    const auto late = std::count_if(interval_.begin(), interval_.end(), [](double v) { return v > 17.5; });
    std::fprintf(file_, "# intervals over 17.5 ms: %ld of %zu\n", static_cast<long>(late), interval_.size());
    for (const Slow& s : slowest_)
        std::fprintf(file_, "# slow: frame %lld work %.2f cpu %.2f interval %.2f: %s\n", s.frame, s.work, s.cpu,
                     s.interval, s.doing.c_str());
    // Buffered rows may reach the disk only here, so the flush and the close count towards the
    // result too.
    if (std::fflush(file_) != 0) ok_ = false;
    if (std::fclose(file_) != 0) ok_ = false;
    file_ = nullptr;
    return ok_;
}

}  // namespace app
