// The figures a player feels, from the real program in a window beside the floor program run at
// the same time (WindowedProgram: SDL's offscreen window, one rasterizer thread each), both
// paced at 60 frames a second and writing --frame-stats. The two sides of each ratio come from
// the same seconds on the same loaded machine. Every counter is a median over the frames (or
// the runs) picked, with its 10th and 90th percentiles (_p10, _p90): never a best of several.
//
//   BM_WindowedPlay/court/seconds: `hoopflick --autoplay` in a challenge. cpu_ms: the whole
//     process's CPU time a frame in steady play (frames drawn over the kept picture); floor_ms
//     the floor program's; ratio their medians'. all_ratio: every frame after the first second.
//     interval_p50/_p90: the game's frame intervals; late_pct: intervals over 17.5 ms;
//     floor_interval_p90 and floor_late_pct the floor program's, in the same seconds.
//   BM_WindowedCameraFlight: the versus court's opening camera flight (`hoopflick --scene 5`),
//     the frames drawn whole while the camera moves, three runs pooled; the same counters.
//   BM_WindowedStartup: from exec to the first frame of each (first_ms, floor_first_ms,
//     first_ratio), and to the game's first main-menu frame after the intro's 1.5 s wait
//     (menu_ms, menu_over_wait_ms), over five runs.
//
//   build/release/bench/hoopflick_bench --benchmark_filter=Windowed

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/FrameRecord.h"
#include "bench/WindowedProgram.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMainMenuScene = 3;
constexpr double kIntroWaitMs = 1500;

fs::path benchDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the game with `gameArgs` beside the floor program for `frames` frames; false (and the
// benchmark skipped) when either failed.
bool runBeside(benchmark::State& state, const fs::path& dir, std::vector<std::string> gameArgs, long long frames,
               FrameRecord& game, FrameRecord& floor, double* gameStart = nullptr, double* floorStart = nullptr) {
    const std::string gameStats = (dir / "game.txt").string(), floorStats = (dir / "floor.txt").string();
    std::vector<std::string> args = {HF_APP_PATH, "--frames", std::to_string(frames), "--frame-stats", gameStats,
                                     "--data-dir", (dir / "data").string()};
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    WindowedProgram g(args);
    WindowedProgram f({HF_FLOOR_PATH, "--frames", std::to_string(frames), "--frame-stats", floorStats});
    std::string error;
    if (!WindowedProgram::runAll({&g, &f}, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    game = FrameRecord::read(gameStats);
    floor = FrameRecord::read(floorStats);
    if (gameStart) *gameStart = g.startedAt();
    if (floorStart) *floorStart = f.startedAt();
    return true;
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The floor's frames once it runs steadily (its first second holds its start).
std::vector<double> floorCpu(const FrameRecord& floor) {
    return floor.values(&FrameRow::cpu, [](const FrameRow& r) { return r.frame >= 60; });
}

// Share of frame intervals over 17.5 ms (a frame late for 60 a second), percent.
double latePercent(const std::vector<double>& intervals) {
    std::size_t late = 0;
    for (double v : intervals) late += v > 17.5 ? 1 : 0;
    return intervals.empty() ? 0 : 100.0 * static_cast<double>(late) / static_cast<double>(intervals.size());
}

void ratioCounters(benchmark::State& state, const std::vector<double>& game, const std::vector<double>& floor) {
    const Spread g = Spread::of(game), f = Spread::of(floor);
    g.report(state, "cpu_ms");
    f.report(state, "floor_ms");
    state.counters["ratio"] = f.median > 0 ? g.median / f.median : 0;
    state.counters["frames"] = static_cast<double>(g.count);
}

void BM_WindowedPlay(benchmark::State& state) {
    const int court = static_cast<int>(state.range(0));
    const long long frames = state.range(1) * 60;
    const fs::path dir = benchDir("hoopflick-windowed-play");
    FrameRecord game, floor;
    for (auto _ : state)
        if (!runBeside(state, dir, {"--autoplay", "--seed", "3", "--challenge", std::to_string(court)}, frames, game,
                       floor))
            return;
    const std::vector<double> floorFrames = floorCpu(floor);
    ratioCounters(state, game.values(&FrameRow::cpu, [](const FrameRow& r) {
        return startsWith(r.doing, "3D over the kept picture");
    }),
                  floorFrames);
    const Spread all = Spread::of(game.values(&FrameRow::cpu, [](const FrameRow& r) { return r.frame >= 60; }));
    state.counters["all_ratio"] = all.median / std::max(1e-9, Spread::of(floorFrames).median);
    const std::vector<double> intervals = game.values(&FrameRow::interval, [](const FrameRow& r) { return r.frame >= 60; });
    const Spread iv = Spread::of(intervals);
    state.counters["interval_p50"] = iv.median;
    state.counters["interval_p90"] = iv.p90;
    state.counters["late_pct"] = latePercent(intervals);
    // The floor's own pacing on the same machine in the same seconds.
    const std::vector<double> floorIntervals =
        floor.values(&FrameRow::interval, [](const FrameRow& r) { return r.frame >= 60; });
    state.counters["floor_interval_p90"] = Spread::of(floorIntervals).p90;
    state.counters["floor_late_pct"] = latePercent(floorIntervals);
    fs::remove_all(dir);
}
BENCHMARK(BM_WindowedPlay)->Args({1, 60})->Unit(benchmark::kSecond)->Iterations(1);

void BM_WindowedCameraFlight(benchmark::State& state) {
    const fs::path dir = benchDir("hoopflick-windowed-flight");
    std::vector<double> moving, floorFrames;
    for (auto _ : state) {
        FrameRecord game, floor;
        fs::remove_all(dir / "data");
        if (!runBeside(state, dir, {"--scene", "5"}, 180, game, floor)) return;
        for (double v : game.values(&FrameRow::cpu, [](const FrameRow& r) {
                 return r.scene == 5 && r.frame >= 2 && startsWith(r.doing, "3D drawn whole");
             }))
            moving.push_back(v);
        for (double v : floorCpu(floor)) floorFrames.push_back(v);
    }
    ratioCounters(state, moving, floorFrames);
    fs::remove_all(dir);
}
BENCHMARK(BM_WindowedCameraFlight)->Unit(benchmark::kSecond)->Iterations(3);

void BM_WindowedStartup(benchmark::State& state) {
    const fs::path dir = benchDir("hoopflick-windowed-startup");
    std::vector<double> first, floorFirst, ratio, menu;
    for (auto _ : state) {
        FrameRecord game, floor;
        fs::remove_all(dir / "data");  // a first start: no save file, the intro opens the menu
        double gameStart = 0, floorStart = 0;
        if (!runBeside(state, dir, {}, 150, game, floor, &gameStart, &floorStart)) return;
        const FrameRow* g = game.first([](const FrameRow&) { return true; });
        const FrameRow* f = floor.first([](const FrameRow&) { return true; });
        const FrameRow* m = game.first([](const FrameRow& r) { return r.scene == kMainMenuScene; });
        if (!g || !f || !m) {
            state.SkipWithError("no first frame, or the main menu never showed");
            return;
        }
        first.push_back(g->end - gameStart);
        floorFirst.push_back(f->end - floorStart);
        ratio.push_back(first.back() / floorFirst.back());
        menu.push_back(m->end - gameStart);
    }
    Spread::of(first).report(state, "first_ms");
    Spread::of(floorFirst).report(state, "floor_first_ms");
    Spread::of(ratio).report(state, "first_ratio");
    Spread::of(menu).report(state, "menu_ms");
    state.counters["menu_over_wait_ms"] = Spread::of(menu).median - kIntroWaitMs;
    fs::remove_all(dir);
}
BENCHMARK(BM_WindowedStartup)->Unit(benchmark::kSecond)->Iterations(5);

}  // namespace
