/*
 * Turns a MOVED or ASK error into kind, slot and node, reading the text from left to right and
 * giving nullopt at the first part that doesn't fit.
 */
#include "server/redis/RedisRedirect.h"

#include <charconv>
#include <string_view>

#include "server/redis/ClusterSlot.h"

namespace server {

std::optional<RedisRedirect> RedisRedirect::parse(const RedisReply& reply, const RedisNode& from) {
    RedisRedirect out;
    std::string_view code;
    if (reply.isError("MOVED")) {
        out.kind = Kind::Moved;
        code = "MOVED ";
    } else if (reply.isError("ASK")) {
        out.kind = Kind::Ask;
        code = "ASK ";
    } else {
        return std::nullopt;
    }
    // A bare "MOVED" passes isError but is shorter than the code with its space, and substr would
    // throw.
    if (reply.text.size() <= code.size()) return std::nullopt;
    const std::string_view rest = std::string_view(reply.text).substr(code.size());
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view slotText = rest.substr(0, space);
    const auto [end, ec] = std::from_chars(slotText.data(), slotText.data() + slotText.size(), out.slot);
    if (ec != std::errc() || end != slotText.data() + slotText.size() || out.slot < 0 || out.slot >= kClusterSlots)
        return std::nullopt;
    std::string address(rest.substr(space + 1));
    // An IPv6 host goes in without brackets: "::1" makes "::1:6381", which parse still splits at
    // the last colon.
    if (!address.empty() && address.front() == ':') address = from.host + address;
    auto node = RedisNode::parse(address);
    if (!node) return std::nullopt;
    out.node = std::move(*node);
    return out;
}

}  // namespace server
