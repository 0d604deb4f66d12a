#pragma once
// Spread: a benchmark figure over all its iterations, as their median with the 10th and 90th
// percentiles around it (never the best of them), and the counters a benchmark prints for it.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

struct Spread {
    double median = 0, p10 = 0, p90 = 0;
    std::size_t count = 0;
    static Spread of(const std::vector<double>& values);
    // Counters `name`, `name`_p10 and `name`_p90.
    void report(benchmark::State& state, const std::string& name) const;
};
