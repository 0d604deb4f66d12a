#pragma once
// RedisRedirect: a cluster node's answer that a slot is served elsewhere. MOVED: for good (the
// client's slot map is out of date). ASK: for this one command, during the slot's migration (sent
// to the new node after ASKING; the map stays).

#include <optional>

#include "server/redis/RedisNode.h"
#include "server/redis/RedisReply.h"

namespace server {

struct RedisRedirect {
    enum class Kind { Moved, Ask };

    Kind kind = Kind::Moved;
    int slot = 0;
    RedisNode node;

    // From an error reply "MOVED 3999 127.0.0.1:6381" or "ASK 3999 127.0.0.1:6381" given by `from`;
    // an empty host (":6381") is `from`'s host. nullopt for any other reply or a malformed one.
    static std::optional<RedisRedirect> parse(const RedisReply& reply, const RedisNode& from);
};

}  // namespace server
