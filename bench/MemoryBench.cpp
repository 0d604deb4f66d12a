// Memory of the real program in a window: `hoopflick --autoplay` on SDL's offscreen driver (Mesa
// llvmpipe, sound on SDL's dummy driver, so clips load as with a sound card), playing itself in
// real time from the start of a challenge. The process's resident size is sampled every 20 ms
// from outside; the program's own report line gives the heap in use and the resident size at a
// third of the run (after warm-up) and at the end. Arguments: court, frames (60 a second).
// Counters, megabytes: peak_rss (the most resident at any time), end_rss, warm_rss (a third of
// the way), growth (end_rss - warm_rss), heap_warm and heap_end.
//
//   build/release/bench/hoopflick_bench --benchmark_filter=WindowedMemory

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"

extern char** environ;

namespace {

// A "Name:   123 kB" line of /proc/PID/status in kilobytes; -1 when the process is gone.
long statusKilobytes(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    if (!in) return -1;
    std::string line;
    const std::size_t n = std::strlen(name);
    while (std::getline(in, line))
        if (line.compare(0, n, name) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

// The number after `key` in the report line, or 0.
double reportField(const std::string& report, const std::string& key) {
    auto at = report.find(" " + key + " ");
    return at == std::string::npos ? 0 : std::atof(report.c_str() + at + key.size() + 2);
}

void BM_WindowedMemory(benchmark::State& state) {
    const int court = static_cast<int>(state.range(0));
    const long long frames = state.range(1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hoopflick-memory-bench";
    double peakKb = 0, endKb = 0;
    std::string report;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string out = (dir / "out.txt").string();
        std::vector<std::string> args = {HF_APP_PATH,   "--autoplay",           "--seed",   "3",
                                         "--challenge", std::to_string(court),  "--frames", std::to_string(frames),
                                         "--data-dir",  (dir / "data").string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError(("cannot start " + args[0]).c_str());
            return;
        }
        peakKb = endKb = 0;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            const long hwm = statusKilobytes(pid, "VmHWM"), rss = statusKilobytes(pid, "VmRSS");
            if (hwm > 0) peakKb = std::max(peakKb, static_cast<double>(hwm));
            if (rss > 0) endKb = static_cast<double>(rss);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        report = testing_support::fileText(out);
    }
    std::filesystem::remove_all(dir);
    // The program's own figures at its end beat the last sample taken from outside.
    const double reportEnd = reportField(report, "rss-end-kb"), reportPeak = reportField(report, "rss-peak-kb");
    if (reportEnd > 0) endKb = reportEnd;
    peakKb = std::max(peakKb, reportPeak);
    const double warmKb = reportField(report, "rss-start-kb");
    state.counters["peak_rss"] = peakKb / 1024;
    state.counters["end_rss"] = endKb / 1024;
    state.counters["warm_rss"] = warmKb / 1024;
    state.counters["growth"] = (endKb - warmKb) / 1024;
    state.counters["heap_warm"] = reportField(report, "heap-start") / (1024 * 1024);
    state.counters["heap_end"] = reportField(report, "heap-end") / (1024 * 1024);
}
// Half a minute of a challenge on court 1; six minutes over the courts, from court 2.
BENCHMARK(BM_WindowedMemory)->Args({1, 1800})->Args({2, 21600})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
