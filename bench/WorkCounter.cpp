#include "bench/WorkCounter.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

WorkCounter::WorkCounter() {
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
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
