#pragma once
// MatchServerUrl: the match-service setting, redis://[user:password@]HOST:PORT, parsed and
// checked. The password is only ever handed to the connection; logs use redacted().

#include <optional>
#include <string>

namespace host {

struct MatchServerUrl {
    std::string host;
    int port = 6379;
    std::string user;      // empty: the server's default user
    std::string password;  // empty: no login

    // Parses a setting text; nullopt (and `error` set, without the password) when it is malformed.
    static std::optional<MatchServerUrl> parse(const std::string& text, std::string* error = nullptr);
    // The address for log lines: "redis://HOST:PORT", with "user:***@" when a login is set.
    std::string redacted() const;
};

}  // namespace host
