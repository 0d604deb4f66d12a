#pragma once
// RedisScript: a Lua script the server runs on Redis, with the SHA-1 that EVALSHA names it by.

#include <string>

namespace matchd {

struct RedisScript {
    explicit RedisScript(std::string body);
    std::string lua;
    std::string sha;  // lowercase hex
};

}  // namespace matchd
