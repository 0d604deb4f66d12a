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
        // Both digits must lie inside the text: in "a%4" the % is at 1, and 1 + 2 reaches the size
        // 3, so it is refused before in[i + 2] is read.
        if (i + 2 >= in.size()) return false;
        const int hi = hex(in[i + 1]), lo = hex(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// One HOST:PORT of the list (the port 6379 when left out); false, with `error` set, when malformed.
bool parseNode(const std::string& rest, server::RedisNode& node, std::string* error) {
    // An IPv6 address is written in brackets: redis://[::1]:6379.
    const bool bracketed = !rest.empty() && rest.front() == '[';
    auto close = bracketed ? rest.find(']') : std::string::npos;
    if (bracketed && close == std::string::npos) {
        fail(error, "the Redis address has an unclosed [");
        return false;
    }
    // An IPv6 address has colons of its own, so the search for the port's colon starts at the ].
    // For [::1]:6379, close is 4 and colon is 5, and the host is the 3 characters from index 1.
    auto colon = rest.find(':', bracketed ? close : 0);
    node.host = bracketed ? rest.substr(1, close - 1) : rest.substr(0, colon);
    if (bracketed && close + 1 < rest.size() && rest[close + 1] != ':') {
        fail(error, "the Redis address has text after its ]");
        return false;
    }
    if (node.host.empty() || node.host.size() > 253) {
        fail(error, "the Redis address has no host");
        return false;
    }
    for (char c : node.host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ||
              (c == ':' && bracketed))) {
            fail(error, "the Redis host has characters a host name cannot have");
            return false;
        }
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        // With at most 5 digits, value stays at or below 99999 and cannot overflow before the
        // range test.
        if (port.empty() || port.size() > 5) {
            fail(error, "the Redis port must be a number from 1 to 65535");
            return false;
        }
        int value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                fail(error, "the Redis port must be a number from 1 to 65535");
                return false;
            }
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) {
            fail(error, "the Redis port must be a number from 1 to 65535");
            return false;
        }
        node.port = value;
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
    // One closing slash is dropped. Any other / or ? is refused, in the login too, so a password
    // holding one must write it as %2F or %3F.
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.find('/') != std::string::npos || rest.find('?') != std::string::npos) {
        fail(error, "the Redis address takes no path or query");
        return std::nullopt;
    }
    // The last @ ends the login, so a raw @ in a password still parses; parseNode accepts none in
    // a host or port.
    if (auto at = rest.rfind('@'); at != std::string::npos) {
        std::string login = rest.substr(0, at);
        rest = rest.substr(at + 1);
        std::string user, password;
        // Split at the first colon and before decoding, so a password may hold colons and a %3A in
        // the user name does not split it.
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
        // An @ promises a login, so user:@HOST is an error and not a connection without a
        // password.
        if (url.password.empty()) {
            fail(error, "the Redis login has no password");
            return std::nullopt;
        }
    }
    // One node, or the seed nodes of a cluster: HOST:PORT,HOST:PORT,...
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = rest.find(',', from);
        server::RedisNode node;
        // An empty entry, from two commas in a row or one at the end, reaches parseNode as an
        // empty text and fails there for want of a host.
        if (!parseNode(rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from), node, error))
            return std::nullopt;
        if (from == 0) {
            url.host = node.host;
            url.port = node.port;
        } else {
            url.more.push_back(node);
        }
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return url;
}

std::string RedisUrl::redacted() const {
    std::string out = kScheme;
    if (!password.empty()) out += (user.empty() ? std::string() : user + ":") + "***@";
    out += host.find(':') != std::string::npos ? "[" + host + "]" : host;
    out += ":" + std::to_string(port);
    for (const server::RedisNode& node : more) out += "," + node.text();
    return out;
}

std::vector<server::RedisNode> RedisUrl::seeds() const {
    std::vector<server::RedisNode> out{server::RedisNode{host, port}};
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

}  // namespace matchd
