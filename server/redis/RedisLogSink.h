#pragma once
// RedisLogSink: where the Redis client's log lines go (never a password), so a program puts them
// with its own; without one they go to standard error as "[level] redis: line".

#include <functional>
#include <string>

namespace server {

enum class RedisLogLevel { Debug, Info, Warn, Error };

using RedisLogSink = std::function<void(RedisLogLevel level, const std::string& line)>;

// Hands `line` to `sink`, or writes it on standard error when there is none.
void writeRedisLog(const RedisLogSink& sink, RedisLogLevel level, const std::string& line);

}  // namespace server
