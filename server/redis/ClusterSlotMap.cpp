/*
 * Turns a slots answer into two tables: the nodes, each stored once, and for each slot the index
 * of its master among them. parse() fills both in one pass and accepts the result only if some
 * slot is served; assign() then patches single slots in place. Nodes are added through indexOf(),
 * and since it only appends, the indexes kept per slot stay good for the life of the map.
 */
#include "server/redis/ClusterSlotMap.h"

#include <algorithm>

#include "server/redis/ClusterSlot.h"

namespace server {

namespace {

// One node of a CLUSTER SLOTS range: [address, port, id, ...]. An empty address is the node that
// answered; "?" (an address the cluster does not know) cannot be reached.
std::optional<RedisNode> rangeNode(const RedisReply& entry, const RedisNode& answeredBy) {
    if (!entry.isArray() || !entry.at(0).isString() || entry.at(1).type != RedisReply::Type::Integer)
        return std::nullopt;
    const std::string& host = entry.at(0).text;
    if (host == "?") return std::nullopt;
    const long long port = entry.at(1).integer;
    if (port < 1 || port > 65535) return std::nullopt;
    return RedisNode{host.empty() ? answeredBy.host : host, static_cast<int>(port)};
}

}  // namespace

std::optional<ClusterSlotMap> ClusterSlotMap::parse(const RedisReply& reply, const RedisNode& answeredBy,
                                                    std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ClusterSlotMap> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!reply.isArray()) return fail(reply.type == RedisReply::Type::Error ? reply.text : "not a list of ranges");
    ClusterSlotMap map;
    map.owner_.assign(kClusterSlots, -1);
    // Replicas wait here until all ranges are read: added at once, the first range's replica would
    // come before the second range's master in nodes_.
    std::vector<std::pair<int, RedisNode>> replicas;
    for (const RedisReply& range : reply.items) {
        const RedisReply& first = range.at(0);
        const RedisReply& last = range.at(1);
        // These checks together keep both ends within 0 to 16383, which the writes to owner_ below
        // rely on.
        if (!range.isArray() || first.type != RedisReply::Type::Integer || last.type != RedisReply::Type::Integer ||
            first.integer < 0 || last.integer >= kClusterSlots || first.integer > last.integer)
            return fail("a slot range is malformed");
        auto master = rangeNode(range.at(2), answeredBy);
        if (!master) continue;  // a master nobody can reach serves nobody
        const int index = map.indexOf(*master);
        map.master_[static_cast<std::size_t>(index)] = true;
        for (long long slot = first.integer; slot <= last.integer; ++slot)
            map.owner_[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(index);
        for (std::size_t i = 3; i < range.items.size(); ++i)
            if (auto replica = rangeNode(range.items[i], answeredBy)) replicas.emplace_back(index, std::move(*replica));
    }
    if (map.coveredSlots() == 0) return fail("no master serves any slot");
    for (auto& [index, replica] : replicas) map.indexOf(replica);
    return map;
}

// The pointer looks into nodes_, so an assign() that adds a node can leave it dangling; copy the
// node to keep it.
const RedisNode* ClusterSlotMap::owner(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(owner_.size())) return nullptr;
    const int index = owner_[static_cast<std::size_t>(slot)];
    return index < 0 ? nullptr : &nodes_[static_cast<std::size_t>(index)];
}

// A promoted replica is already in nodes_ and just gains the master flag; an unknown node is
// added. The previous owner keeps its flag, so masters() can name a node without slots.
void ClusterSlotMap::assign(int slot, const RedisNode& node) {
    if (slot < 0 || slot >= static_cast<int>(owner_.size())) return;
    const int index = indexOf(node);
    master_[static_cast<std::size_t>(index)] = true;
    owner_[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(index);
}

std::vector<RedisNode> ClusterSlotMap::masters() const {
    std::vector<RedisNode> out;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (master_[i]) out.push_back(nodes_[i]);
    return out;
}

int ClusterSlotMap::coveredSlots() const {
    return static_cast<int>(std::count_if(owner_.begin(), owner_.end(), [](std::int16_t i) { return i >= 0; }));
}

int ClusterSlotMap::indexOf(const RedisNode& node) {
    const auto found = std::find(nodes_.begin(), nodes_.end(), node);
    if (found != nodes_.end()) return static_cast<int>(found - nodes_.begin());
    nodes_.push_back(node);
    // Grows together with nodes_, as both are read by the same index.
    master_.push_back(false);
    return static_cast<int>(nodes_.size() - 1);
}

}  // namespace server
