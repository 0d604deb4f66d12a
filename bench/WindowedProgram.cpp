/*
 * Runs programs as child processes side by side and follows their memory until all have ended.
 * runAll starts each one, then polls them in turn about every 20 ms; sample both reads /proc and
 * reaps the child, which leaves the exit status ready for the final check. Sample times count from
 * the child's own start on the monotonic clock.
 */
#include "bench/WindowedProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

double monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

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

}  // namespace

WindowedProgram::WindowedProgram(std::vector<std::string> args, std::string output)
    : args_(std::move(args)), output_(std::move(output)) {}

bool WindowedProgram::start(std::string& error) {
    std::vector<char*> argv;
    for (std::string& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=1"};
    // The parent's values of these three are left out, since a name listed twice could give the
    // child either one.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0 &&
            std::strncmp(*e, "LP_NUM_THREADS=", 15) != 0)
            env.emplace_back(*e);
    // Pointers are taken once env is complete, because growing it could move the strings.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_.empty() ? "/dev/null" : output_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Read before the spawn, so times measured from it include creating the process and its exec.
    startedAt_ = monotonicMs();
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "cannot start " + args_[0];
        return false;
    }
    running_ = true;
    return true;
}

bool WindowedProgram::sample() {
    if (!running_) return false;
    // An ended but unreaped child has no Vm lines, so both give -1 and the last good figures stay.
    const long hwm = statusKilobytes(pid_, "VmHWM"), rss = statusKilobytes(pid_, "VmRSS");
    if (hwm > 0) peakKb_ = std::max(peakKb_, static_cast<double>(hwm));
    if (rss > 0) samples_.emplace_back(monotonicMs() - startedAt_, static_cast<double>(rss) / 1024.0);
    // 0 means still running.
    if (waitpid(pid_, &status_, WNOHANG) == 0) return true;
    running_ = false;
    return false;
}

bool WindowedProgram::runAll(const std::vector<WindowedProgram*>& programs, std::string& error) {
    for (WindowedProgram* p : programs)
        if (!p->start(error)) return false;
    for (bool any = true; any;) {
        any = false;
        // sample() comes first so that || cannot skip it for later programs.
        for (WindowedProgram* p : programs) any = p->sample() || any;
        if (any) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (WindowedProgram* p : programs)
        if (!WIFEXITED(p->status_) || WEXITSTATUS(p->status_) != 0) {
            error = p->args_[0] + " failed";
            return false;
        }
    return true;
}

// The latest sample at or before ms: with samples at 0, 20 and 40, asking for 30 gives the one at
// 20. 0 if none is that early.
double WindowedProgram::residentAtMb(double ms) const {
    double at = 0;
    for (const auto& [t, mb] : samples_) {
        if (t > ms) break;
        at = mb;
    }
    return at;
}
