#pragma once
// ServerLog: the match server's log lines on standard error, each with the time, a level and a
// subsystem prefix ("12:00:01.250 warn  session: ..."). Nothing secret is ever passed to it: no
// token, no password, no picture bytes.

#include <string>

namespace matchd {

class ServerLog {
public:
    static void info(const char* subsystem, const std::string& line);
    static void warn(const char* subsystem, const std::string& line);
    // Lines below warn are dropped unless verbose is on (--verbose).
    static void debug(const char* subsystem, const std::string& line);
    static void setVerbose(bool on);
};

}  // namespace matchd
