// Memory of the real program in a window beside the floor program run at the same time
// (WindowedProgram: SDL's offscreen window, one rasterizer thread each; the same Mesa libraries
// in both): `hoopflick --autoplay` playing itself in real time from the start of a challenge, the
// floor program drawing its one picture a frame as long. Resident sizes are sampled every 20 ms
// from outside; the game's own report line gives the heap in use and its resident size at a
// third of the run (after warm-up) and at the end. Arguments: court, frames (60 a second).
// Counters, megabytes: peak_rss (the most resident at any time), end_rss, warm_rss (a third of
// the way), growth (end_rss - warm_rss), heap_warm and heap_end; floor_peak and floor_end the
// floor program's, peak_over_floor and end_over_floor the differences.
//
//   build/release/bench/hoopflick_bench --benchmark_filter=WindowedMemory

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/WindowedProgram.h"
#include "support/ProgramRun.h"

namespace {

// The number after `key` in the report line, or 0.
double reportField(const std::string& report, const std::string& key) {
    auto at = report.find(" " + key + " ");
    return at == std::string::npos ? 0 : std::atof(report.c_str() + at + key.size() + 2);
}

void BM_WindowedMemory(benchmark::State& state) {
    const int court = static_cast<int>(state.range(0));
    const long long frames = state.range(1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hoopflick-memory-bench";
    double peakMb = 0, endMb = 0, floorPeakMb = 0, floorEndMb = 0;
    std::string report;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string out = (dir / "out.txt").string();
        WindowedProgram game({HF_APP_PATH, "--autoplay", "--seed", "3", "--challenge", std::to_string(court),
                              "--frames", std::to_string(frames), "--data-dir", (dir / "data").string()},
                             out);
        WindowedProgram floor({HF_FLOOR_PATH, "--frames", std::to_string(frames)});
        std::string error;
        if (!WindowedProgram::runAll({&game, &floor}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        report = testing_support::fileText(out);
        peakMb = game.peakMb();
        endMb = game.residentMb().empty() ? 0 : game.residentMb().back().second;
        floorPeakMb = floor.peakMb();
        floorEndMb = floor.residentMb().empty() ? 0 : floor.residentMb().back().second;
    }
    std::filesystem::remove_all(dir);
    // The program's own figures at its end beat the last sample taken from outside.
    const double reportEnd = reportField(report, "rss-end-kb"), reportPeak = reportField(report, "rss-peak-kb");
    if (reportEnd > 0) endMb = reportEnd / 1024;
    peakMb = std::max(peakMb, reportPeak / 1024);
    const double warmMb = reportField(report, "rss-start-kb") / 1024;
    state.counters["peak_rss"] = peakMb;
    state.counters["end_rss"] = endMb;
    state.counters["warm_rss"] = warmMb;
    state.counters["growth"] = endMb - warmMb;
    state.counters["heap_warm"] = reportField(report, "heap-start") / (1024 * 1024);
    state.counters["heap_end"] = reportField(report, "heap-end") / (1024 * 1024);
    state.counters["floor_peak"] = floorPeakMb;
    state.counters["floor_end"] = floorEndMb;
    state.counters["peak_over_floor"] = peakMb - floorPeakMb;
    state.counters["end_over_floor"] = endMb - floorEndMb;
}
// Half a minute of a challenge on court 1; six minutes over the courts, from court 2; the long
// run of thirty minutes is BM_WindowedMemory/2/108000 (asked for by name).
BENCHMARK(BM_WindowedMemory)->Args({1, 1800})->Args({2, 21600})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WindowedMemory)->Name("BM_WindowedMemoryLong")->Args({2, 108000})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
