/*
 * Sends a log line to one place, the sink or standard error.
 */
#include "server/redis/RedisLogSink.h"

#include <cstdio>

namespace server {

void writeRedisLog(const RedisLogSink& sink, RedisLogLevel level, const std::string& line) {
    if (sink) {
        sink(level, line);
        return;
    }
    // Indexed by the level's value, so the order must match RedisLogLevel.
    static const char* names[] = {"debug", "info", "warn", "error"};
    std::fprintf(stderr, "[%s] redis: %s\n", names[static_cast<int>(level)], line.c_str());
}

}  // namespace server
