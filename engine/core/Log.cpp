/*
 * Writes messages to standard error, dropping those below a process-wide threshold held in an
 * atomic, so threads can change and read it without a data race.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace hf {

namespace {
std::atomic<LogLevel> gLevel{LogLevel::Info};
}

void Log::setLevel(LogLevel level) {
    gLevel = level;
}
LogLevel Log::level() {
    return gLevel;
}
void Log::debug(std::string_view s, std::string_view t) {
    write(LogLevel::Debug, s, t);
}
void Log::info(std::string_view s, std::string_view t) {
    write(LogLevel::Info, s, t);
}
void Log::warn(std::string_view s, std::string_view t) {
    write(LogLevel::Warn, s, t);
}
void Log::error(std::string_view s, std::string_view t) {
    write(LogLevel::Error, s, t);
}

void Log::write(LogLevel level, std::string_view subsystem, std::string_view text) {
    // With the threshold at Warn (2), Info (1) is dropped and Warn passes.
    if (level < gLevel.load()) return;
    static const char* names[] = {"debug", "info", "warn", "error", "off"};
    // The precision bounds each view, which need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", names[static_cast<int>(level)], static_cast<int>(subsystem.size()),
                 subsystem.data(), static_cast<int>(text.size()), text.data());
}

}  // namespace hf
