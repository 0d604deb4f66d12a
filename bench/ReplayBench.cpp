// The real program replaying a five-minute session headless (`hoopflick --replay FILE --check`,
// the whole process: start, the data folder written, 18000 frames with their recorded inputs and
// host calls, the checksums compared every 60 frames), beside its peer: the same session played
// headless straight through (`--headless --autoplay`, the seeded player choosing its touches),
// run in turn in the same iterations. The session is recorded once before the timing, by the
// program playing itself headless at 1/60 s a frame (five minutes of recorded time). Counters:
// replay_s and played_s (wall seconds a run, median with _p10 and _p90), realtime_x (recorded
// seconds over replay seconds) and ratio (replay over played). What it leaves out: the window
// and the sound device (both runs are headless).
//
//   build/release/bench/hoopflick_bench --benchmark_filter=ReplayFiveMinutes

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Spread.h"

namespace {

constexpr long long kFrames = 5 * 60 * 60;
constexpr double kRecordedSeconds = kFrames / 60.0;

double timed(const std::string& command, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReplayFiveMinutes(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "hoopflick-replay-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string app = "SDL_AUDIODRIVER=dummy '" + std::string(HF_APP_PATH) + "'";
    const std::string quiet = " >/dev/null 2>&1";
    const std::string session = (dir / "session.rec").string();
    const std::string play = app + " --headless --autoplay --seed 11 --frames " + std::to_string(kFrames);
    bool ok = true;
    timed(play + " --data-dir '" + (dir / "recorded").string() + "' --record '" + session + "'" + quiet, ok);
    if (!ok) {
        state.SkipWithError("the session could not be recorded");
        return;
    }
    std::vector<double> replay, played;
    int run = 0;
    for (auto _ : state) {
        const std::string n = std::to_string(run++);
        replay.push_back(timed(
            app + " --replay '" + session + "' --check --data-dir '" + (dir / ("replay" + n)).string() + "'" + quiet,
            ok));
        played.push_back(timed(play + " --data-dir '" + (dir / ("played" + n)).string() + "'" + quiet, ok));
        state.SetIterationTime(replay.back());
    }
    if (!ok) state.SkipWithError("a run failed");
    const Spread r = Spread::of(replay), p = Spread::of(played);
    r.report(state, "replay_s");
    p.report(state, "played_s");
    state.counters["realtime_x"] = kRecordedSeconds / r.median;
    state.counters["ratio"] = r.median / p.median;
    state.counters["recording_kb"] = static_cast<double>(std::filesystem::file_size(session)) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReplayFiveMinutes)->UseManualTime()->Iterations(7)->Unit(benchmark::kSecond);

}  // namespace
