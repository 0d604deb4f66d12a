#pragma once
// RedisNode: the address of one Redis server, "HOST:PORT" ("[::1]:PORT" for an IPv6 address), as
// seed lists, CLUSTER SLOTS and MOVED/ASK redirections name it.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct RedisNode {
    std::string host;
    int port = 6379;

    // "HOST:PORT"; nullopt for a malformed text (no port, a port outside 1-65535, an empty host).
    static std::optional<RedisNode> parse(std::string_view text);
    std::string text() const;

    auto operator<=>(const RedisNode&) const = default;
};

}  // namespace server
