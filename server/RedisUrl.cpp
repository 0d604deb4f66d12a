#include "server/RedisUrl.h"

#include <cctype>

namespace matchd {

namespace {

constexpr const char* kScheme = "redis://";

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Percent-decodes a user or password ("p%40ss" is "p@ss"); false on a broken escape.
bool decode(const std::string& in, std::string& out) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 2 >= in.size()) return false;
        const int hi = hex(in[i + 1]), lo = hex(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

}  // namespace

std::optional<RedisUrl> RedisUrl::parse(const std::string& text, std::string* error) {
    RedisUrl url;
    const std::string scheme = kScheme;
    if (text.compare(0, scheme.size(), scheme) != 0) {
        fail(error, "the Redis server must be written redis://[user:password@]HOST:PORT");
        return std::nullopt;
    }
    std::string rest = text.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.find('/') != std::string::npos || rest.find('?') != std::string::npos) {
        fail(error, "the Redis address takes no path or query");
        return std::nullopt;
    }
    if (auto at = rest.rfind('@'); at != std::string::npos) {
        std::string login = rest.substr(0, at);
        rest = rest.substr(at + 1);
        std::string user, password;
        if (auto colon = login.find(':'); colon != std::string::npos) {
            user = login.substr(0, colon);
            password = login.substr(colon + 1);
        } else {
            password = login;  // redis://secret@HOST:PORT, the default user's password
        }
        if (!decode(user, url.user) || !decode(password, url.password)) {
            fail(error, "the Redis login has a broken %-escape");
            return std::nullopt;
        }
        if (url.password.empty()) {
            fail(error, "the Redis login has no password");
            return std::nullopt;
        }
    }
    // An IPv6 address is written in brackets: redis://[::1]:6379.
    const bool bracketed = !rest.empty() && rest.front() == '[';
    auto close = bracketed ? rest.find(']') : std::string::npos;
    if (bracketed && close == std::string::npos) {
        fail(error, "the Redis address has an unclosed [");
        return std::nullopt;
    }
    auto colon = rest.find(':', bracketed ? close : 0);
    url.host = bracketed ? rest.substr(1, close - 1) : rest.substr(0, colon);
    if (bracketed && close + 1 < rest.size() && rest[close + 1] != ':') {
        fail(error, "the Redis address has text after its ]");
        return std::nullopt;
    }
    if (url.host.empty() || url.host.size() > 253) {
        fail(error, "the Redis address has no host");
        return std::nullopt;
    }
    for (char c : url.host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ||
              (c == ':' && bracketed))) {
            fail(error, "the Redis host has characters a host name cannot have");
            return std::nullopt;
        }
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        if (port.empty() || port.size() > 5) {
            fail(error, "the Redis port must be a number from 1 to 65535");
            return std::nullopt;
        }
        int value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                fail(error, "the Redis port must be a number from 1 to 65535");
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) {
            fail(error, "the Redis port must be a number from 1 to 65535");
            return std::nullopt;
        }
        url.port = value;
    }
    return url;
}

std::string RedisUrl::redacted() const {
    std::string out = kScheme;
    if (!password.empty()) out += (user.empty() ? std::string() : user + ":") + "***@";
    out += host.find(':') != std::string::npos ? "[" + host + "]" : host;
    out += ":" + std::to_string(port);
    return out;
}

}  // namespace matchd
