// Node addresses as seed lists and cluster answers give them.

#include <gtest/gtest.h>

#include "server/redis/RedisNode.h"

namespace {

using server::RedisNode;

// Each address is parsed and then written back. Brackets belong to the text, not the host:
// "[::1]:7001" gives host "::1", and text() puts them back.
TEST(RedisNodeTest, ReadsAndWritesAddresses) {
    const struct {
        const char* text;
        RedisNode node;
        const char* written;
    } cases[] = {
        {"127.0.0.1:6379", {"127.0.0.1", 6379}, "127.0.0.1:6379"},
        {"redis.local:7000", {"redis.local", 7000}, "redis.local:7000"},
        {"[::1]:7001", {"::1", 7001}, "[::1]:7001"},
    };
    for (const auto& c : cases) {
        const auto node = RedisNode::parse(c.text);
        ASSERT_TRUE(node) << c.text;
        EXPECT_EQ(*node, c.node);
        EXPECT_EQ(node->text(), c.written);
    }
    // Refused whole: an empty host, even in brackets, a missing port, and trailing letters as in
    // "12ab". Ports 0 and 65536 stand just outside 1 to 65535.
    for (const char* bad : {"", ":6379", "host", "host:", "host:0", "host:65536", "host:12ab", "[]:7000", "host:-1"})
        EXPECT_FALSE(RedisNode::parse(bad)) << bad;
}

}  // namespace
