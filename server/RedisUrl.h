#pragma once
// RedisUrl: where the match server's Redis is, redis://[user:password@]HOST:PORT, parsed and
// checked. The password is only ever handed to the connection; log lines use redacted().

#include <optional>
#include <string>

namespace matchd {

struct RedisUrl {
    std::string host;
    int port = 6379;
    std::string user;      // empty: the server's default user
    std::string password;  // empty: no login

    // Parses a setting; nullopt (and `error` set, never with the password) when it is malformed.
    static std::optional<RedisUrl> parse(const std::string& text, std::string* error = nullptr);
    // The address for log lines: "redis://HOST:PORT", with "user:***@" when a login is set.
    std::string redacted() const;
};

}  // namespace matchd
