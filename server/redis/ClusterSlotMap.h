#pragma once
// ClusterSlotMap: which master serves each of the 16384 slots, read from a CLUSTER SLOTS answer,
// and every node that answer named (masters and replicas), where a new map can be asked for when
// a node has gone away.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/redis/RedisNode.h"
#include "server/redis/RedisReply.h"

namespace server {

class ClusterSlotMap {
public:
    // From a CLUSTER SLOTS answer given by `answeredBy` (whose host stands for an empty address);
    // nullopt, with `error` set, for a malformed answer or one that names no master for any slot.
    static std::optional<ClusterSlotMap> parse(const RedisReply& reply, const RedisNode& answeredBy,
                                               std::string* error = nullptr);

    // The master that serves `slot`; nullptr when none does.
    const RedisNode* owner(int slot) const;
    // After a MOVED: `slot` is served by `node` from now on.
    void assign(int slot, const RedisNode& node);
    // Every node named, masters first.
    const std::vector<RedisNode>& nodes() const { return nodes_; }
    // The masters, in the order first named.
    std::vector<RedisNode> masters() const;
    int coveredSlots() const;

private:
    int indexOf(const RedisNode& node);

    std::vector<RedisNode> nodes_;
    std::vector<bool> master_;         // per node
    std::vector<std::int16_t> owner_;  // per slot: index into nodes_, -1 for none
};

}  // namespace server
