// Slot maps read from CLUSTER SLOTS answers, whole or broken.

#include <gtest/gtest.h>

#include "server/redis/ClusterSlotMap.h"
#include "support/RedisReplies.h"

namespace {

using testing_support::arrayReply;
using testing_support::integerReply;
using testing_support::stringReply;

using server::ClusterSlotMap;
using server::RedisNode;
using server::RedisReply;

// [address, port, id, {}] as Redis 7 names a node.
RedisReply node(const std::string& host, long long port) {
    // Nothing is checked here, so tests can pass hosts such as "" and "?" or port 0 and leave the
    // judgement to the parser.
    return arrayReply(
        {stringReply(host), integerReply(port), stringReply("id-" + std::to_string(port)), arrayReply({})});
}
// The first of `nodes` is the range's master and the others its replicas. The bounds go in
// unchecked, so a range can be made backwards or negative on purpose.
RedisReply range(long long first, long long last, std::vector<RedisReply> nodes) {
    std::vector<RedisReply> items{integerReply(first), integerReply(last)};
    for (auto& n : nodes) items.push_back(std::move(n));
    return arrayReply(std::move(items));
}

// The node the answer is said to come from; its host stands in where an entry leaves the host
// empty.
const RedisNode kAsked{"127.0.0.1", 7000};

TEST(ClusterSlotMapTest, ReadsOwnersAndReplicas) {
    const RedisReply answer = arrayReply({
        range(0, 5460, {node("127.0.0.1", 7000), node("127.0.0.1", 7003)}),
        range(5461, 10922, {node("", 7001), node("127.0.0.1", 7004)}),    // "": the node asked
        range(10923, 16383, {node("127.0.0.1", 7002), node("?", 7005)}),  // "?": unknown, skipped
    });
    const auto map = ClusterSlotMap::parse(answer, kAsked);
    ASSERT_TRUE(map);
    // Both ends of a range count: 5461 + 5462 + 5461 = 16384.
    EXPECT_EQ(map->coveredSlots(), 16384);
    EXPECT_EQ(*map->owner(0), (RedisNode{"127.0.0.1", 7000}));
    // The host is taken from kAsked but the port from the entry, so this is 7001 and not 7000.
    EXPECT_EQ(*map->owner(5461), (RedisNode{"127.0.0.1", 7001}));
    EXPECT_EQ(*map->owner(16383), (RedisNode{"127.0.0.1", 7002}));
    // Slots end at 16383; one past that gives null, like a slot nobody serves.
    EXPECT_EQ(map->owner(16384), nullptr);
    EXPECT_EQ(map->masters().size(), 3u);
    // Six nodes are listed and the "?" one is left out, so index 3 is the first replica.
    ASSERT_EQ(map->nodes().size(), 5u);  // three masters first, then the two known replicas
    EXPECT_EQ(map->nodes()[3], (RedisNode{"127.0.0.1", 7003}));
}

TEST(ClusterSlotMapTest, AMovedSlotChangesHands) {
    auto map = ClusterSlotMap::parse(arrayReply({range(0, 16383, {node("127.0.0.1", 7000)})}), kAsked);
    ASSERT_TRUE(map);
    // Port 7009 is not in the map before this. Assigning a slot to it makes it a second master,
    // and the neighbouring slot 43 keeps its owner.
    map->assign(42, RedisNode{"127.0.0.1", 7009});
    EXPECT_EQ(*map->owner(42), (RedisNode{"127.0.0.1", 7009}));
    EXPECT_EQ(*map->owner(43), (RedisNode{"127.0.0.1", 7000}));
    EXPECT_EQ(map->masters().size(), 2u);
}

TEST(ClusterSlotMapTest, HolesStayUnserved) {
    // A map with gaps is still a valid map: 100 to 199 covers 100 slots, and the others have a
    // null owner, which callers must check before using it.
    const auto map = ClusterSlotMap::parse(arrayReply({range(100, 199, {node("127.0.0.1", 7000)})}), kAsked);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->coveredSlots(), 100);
    EXPECT_EQ(map->owner(99), nullptr);
    EXPECT_NE(map->owner(150), nullptr);
}

TEST(ClusterSlotMapTest, RefusesBrokenAnswers) {
    // Each answer breaks one rule. 16384 is one past the last slot, and in the "no master
    // reachable" case port 0 and host "?" both make a master unusable, which leaves no range to
    // serve.
    const struct {
        const char* what;
        RedisReply answer;
    } cases[] = {
        {"an error", RedisReply::error("ERR This instance has cluster support disabled")},
        {"no answer", RedisReply()},
        {"no ranges", arrayReply({})},
        {"a range past the last slot", arrayReply({range(0, 16384, {node("127.0.0.1", 7000)})})},
        {"a range backwards", arrayReply({range(10, 5, {node("127.0.0.1", 7000)})})},
        {"a negative slot", arrayReply({range(-1, 5, {node("127.0.0.1", 7000)})})},
        {"a range of texts", arrayReply({arrayReply({stringReply("0"), stringReply("5"), node("127.0.0.1", 7000)})})},
        {"no master reachable", arrayReply({range(0, 16383, {node("127.0.0.1", 0)}), range(0, 5, {node("?", 7000)})})},
        {"a range that is not a list", arrayReply({integerReply(3)})},
    };
    for (const auto& c : cases) {
        // New for each case, so a text found in it can only come from this parse. The argument is
        // optional; the other tests leave it out.
        std::string error;
        EXPECT_FALSE(ClusterSlotMap::parse(c.answer, kAsked, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
