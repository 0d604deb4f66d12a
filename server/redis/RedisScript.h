#pragma once
// RedisScript: a Lua script and its SHA1, run by EVALSHA; a node that lacks it (a new node, a
// promoted replica, a restart, SCRIPT FLUSH) gets it by SCRIPT LOAD once and the call is sent again.
// A script names every key it touches through KEYS, all in one slot (one hash tag).

#include <string>

namespace server {

class RedisScript {
public:
    explicit RedisScript(std::string lua);

    const std::string& lua() const { return lua_; }
    // Lower-case hex SHA1 of the body, as Redis names a loaded script.
    const std::string& sha() const { return sha_; }

private:
    std::string lua_;
    std::string sha_;
};

}  // namespace server
