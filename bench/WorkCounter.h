#pragma once
// WorkCounter: the work this thread has done, counted in instructions retired in user space where
// the CPU's own counter can be read (perf_event_open; a figure other work on a loaded machine
// does not disturb), else in nanoseconds of the thread's CPU time (virtual machines often give
// no hardware counter).

#include <cstdint>

class WorkCounter {
public:
    WorkCounter();
    ~WorkCounter();
    WorkCounter(const WorkCounter&) = delete;
    WorkCounter& operator=(const WorkCounter&) = delete;

    // True when read() counts instructions, false when nanoseconds of CPU time.
    bool instructions() const { return fd_ >= 0; }
    std::uint64_t read() const;
    // What one read() adds to a span it falls inside (median of many), to take off the spans
    // that hold reads of their own.
    std::uint64_t readCost() const { return readCost_; }

private:
    int fd_ = -1;
    std::uint64_t readCost_ = 0;
};
