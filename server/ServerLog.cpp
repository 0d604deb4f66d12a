/*
 * Writes one timed line to standard error for each call that is let through. info and warn go
 * straight to write; debug asks the shared verbose flag first, which is off until setVerbose turns
 * it on.
 */
#include "server/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace matchd {

namespace {

bool verbose = false;

void write(const char* level, const char* subsystem, const std::string& line) {
    using namespace std::chrono;
    // One clock reading gives both the seconds and the milliseconds, so the two parts cannot come
    // from different moments.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm parts{};
    localtime_r(&t, &parts);
    std::fprintf(stderr, "%02d:%02d:%02d.%03d %-5s %s: %s\n", parts.tm_hour, parts.tm_min, parts.tm_sec, ms, level,
                 subsystem, line.c_str());
}

}  // namespace

void ServerLog::info(const char* subsystem, const std::string& line) {
    write("info", subsystem, line);
}
void ServerLog::warn(const char* subsystem, const std::string& line) {
    write("warn", subsystem, line);
}
void ServerLog::debug(const char* subsystem, const std::string& line) {
    if (verbose) write("debug", subsystem, line);
}
void ServerLog::setVerbose(bool on) {
    verbose = on;
}

}  // namespace matchd
