/*
 * Converts node addresses between text and host plus port; text() puts back the IPv6 brackets that
 * parse() strips, so its result parses to the same node.
 */
#include "server/redis/RedisNode.h"

#include <charconv>

namespace server {

std::optional<RedisNode> RedisNode::parse(std::string_view text) {
    // The last colon splits, since an IPv6 host has its own: "[::1]:6379" gives "[::1]" and
    // "6379".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int port = 0;
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The number must fill the whole port text, so "6379x" fails.
    if (host.empty() || portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port < 1 ||
        port > 65535)
        return std::nullopt;
    return RedisNode{std::string(host), port};
}

std::string RedisNode::text() const {
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace server
