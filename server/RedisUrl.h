#pragma once
// RedisUrl: where the match server's Redis is, redis://[user:password@]HOST:PORT, or a Redis
// Cluster's seed nodes, redis://[user:password@]HOST:PORT,HOST:PORT,..., parsed and checked. The
// password is only ever handed to the connections; log lines use redacted().

#include <optional>
#include <string>
#include <vector>

#include "server/redis/RedisNode.h"

namespace matchd {

struct RedisUrl {
    std::string host;
    int port = 6379;
    std::string user;      // empty: the server's default user
    std::string password;  // empty: no login
    std::vector<server::RedisNode> more;  // a cluster's further seed nodes (same login)

    // Parses a setting; nullopt (and `error` set, never with the password) when it is malformed.
    static std::optional<RedisUrl> parse(const std::string& text, std::string* error = nullptr);
    // The address for log lines: "redis://HOST:PORT", with "user:***@" when a login is set.
    std::string redacted() const;
    // Every node given, the first one first.
    std::vector<server::RedisNode> seeds() const;
};

}  // namespace matchd
