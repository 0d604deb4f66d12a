/*
 * Opens a counter of the calling thread's user-space instructions and measures what its own reads
 * cost, so that callers can subtract it. Where the counter cannot be opened, readings come from
 * the thread's CPU clock.
 */
#include "bench/WorkCounter.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

WorkCounter::WorkCounter() {
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    std::vector<std::uint64_t> spans;
    // Two reads back to back span the cost of one; index 500 of 1001 is the median, which a few
    // interrupted pairs do not move.
    for (int i = 0; i < 1001; ++i) {
        const std::uint64_t a = read();
        const std::uint64_t b = read();
        spans.push_back(b - a);
    }
    std::nth_element(spans.begin(), spans.begin() + 500, spans.end());
    readCost_ = spans[500];
}

WorkCounter::~WorkCounter() {
    if (fd_ >= 0) close(fd_);
}

std::uint64_t WorkCounter::read() const {
    if (fd_ >= 0) {
        std::uint64_t n = 0;
        if (::read(fd_, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) return n;
    }
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(t.tv_nsec);
}
