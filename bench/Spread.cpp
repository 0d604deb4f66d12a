/*
 * Reduces a list of samples to its median, 10th and 90th percentiles with the app's own percentile
 * function, then publishes them as counters.
 */
#include "bench/Spread.h"

#include "app/FrameStats.h"

Spread Spread::of(const std::vector<double>& values) {
    return {app::FrameStats::percentile(values, 50), app::FrameStats::percentile(values, 10),
            app::FrameStats::percentile(values, 90), values.size()};
}

void Spread::report(benchmark::State& state, const std::string& name) const {
    state.counters[name] = median;
    state.counters[name + "_p10"] = p10;
    state.counters[name + "_p90"] = p90;
}
