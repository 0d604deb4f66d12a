#pragma once
// Process log: one line per message on standard error, "[level] subsystem: text".
// The level is a process setting (like SDL_Log's priority), not game state.

#include <string_view>

namespace hf {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

class Log {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();
    static void debug(std::string_view subsystem, std::string_view text);
    static void info(std::string_view subsystem, std::string_view text);
    static void warn(std::string_view subsystem, std::string_view text);
    static void error(std::string_view subsystem, std::string_view text);
    static void write(LogLevel level, std::string_view subsystem, std::string_view text);
};

}  // namespace hf
