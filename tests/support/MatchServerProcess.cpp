/*
 * Runs the server as a child process and learns about it from outside: its port, the reason for a
 * failed start and any sanitizer report come from its log file, its memory and CPU time from
 * /proc. The constructor forks, then polls the log until a port appears. A pid_ above 0 means a
 * child that is still to be reaped; stop() and kill() set it to -1 once they have done so, which
 * makes a second call harmless. port_ keeps its value after that, so available() says the start
 * succeeded, not that the server still runs.
 */
#include "support/MatchServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/ProgramRun.h"

namespace testing_support {

std::string MatchServerProcess::binary() {
    return HF_MATCHD_PATH;
}

MatchServerProcess::MatchServerProcess(const std::string& redisUrl, std::vector<std::string> extraArgs) {
    const std::string exe = binary();
    if (::access(exe.c_str(), X_OK) != 0) {
        whyNot_ = "hoopflick-matchd is not built at " + exe;
        return;
    }
    std::vector<std::string> args{exe, "--listen", "127.0.0.1:0", "--redis", redisUrl};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const std::string logFile = (dir_.path() / "matchd.log").string();
    const pid_t child = ::fork();
    if (child == 0) {
        // Opened after the fork, so only the child's output is redirected. Both streams share this
        // one descriptor's offset and cannot overwrite each other's lines.
        const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
            ::dup2(fd, STDOUT_FILENO);
        }
        // execv needs a null-terminated array of mutable pointers into `args`. If it fails, _exit
        // ends the child without running the exit handlers it inherited from the test.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    if (child < 0) {
        whyNot_ = "fork failed";
        return;
    }
    pid_ = child;
    const std::string listening = "listening on 127.0.0.1:";
    // 500 turns of 10 ms give the server about five seconds to start.
    for (int i = 0; i < 500 && port_ == 0; ++i) {
        int status = 0;
        // A result equal to `child` means it has ended and is now reaped, so pid_ is cleared
        // before anything could signal a reused pid.
        if (::waitpid(child, &status, WNOHANG) == child) {
            pid_ = -1;
            whyNot_ = "hoopflick-matchd ended at start: " + log();
            return;
        }
        const std::string text = log();
        if (const auto at = text.find(listening); at != std::string::npos)
            port_ = std::atoi(text.c_str() + at + listening.size());
        if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (port_ == 0) {
        whyNot_ = "hoopflick-matchd did not start listening: " + log();
        kill();
    }
}

MatchServerProcess::~MatchServerProcess() {
    // Stopping comes first so that what the server writes while shutting down is in the log read
    // below.
    stop();
    // A sanitizer's report in the server (the asan preset builds it too) must not pass unseen.
    const std::string text = log();
    if (text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos)
        std::fprintf(stderr, "hoopflick-matchd reported:\n%s\n", text.c_str());
}

std::string MatchServerProcess::log() const {
    return fileText(dir_.path() / "matchd.log");
}

bool MatchServerProcess::waitForLog(const std::string& text, double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (log().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, for text that came during the final sleep; it also makes a wait of 0 seconds
    // check once.
    return log().find(text) != std::string::npos;
}

long MatchServerProcess::residentKb() const {
    if (pid_ <= 0) return 0;
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

double MatchServerProcess::cpuSeconds() const {
    if (pid_ <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name in parentheses: state is 3rd, utime 14th, stime 15th.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    // The last ')' is used because the command name may contain one itself. From "12 (a) b) S 1
    // ..." the rest starts at "S", field 3.
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    // With 100 ticks per second, utime 150 and stime 50 give 2.0 seconds.
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void MatchServerProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // About three seconds for an orderly end, then SIGKILL.
    for (int i = 0; i < 300; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill();
}

void MatchServerProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace testing_support
