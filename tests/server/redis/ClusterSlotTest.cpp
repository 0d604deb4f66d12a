// Key slots as Redis Cluster computes them (the figures are CLUSTER KEYSLOT's on Redis 7.0).

#include <gtest/gtest.h>

#include "server/redis/ClusterSlot.h"

namespace {

TEST(ClusterSlotTest, MatchesTheClustersOwnSlots) {
    const struct {
        const char* key;
        int slot;
    } cases[] = {
        {"123456789", 12739},  // the CRC16 (XMODEM) check value 0x31C3
        {"foo", 12182},
        {"bar", 5061},
        {"", 0},
        {"{user1000}.following", 3443},  // the tag alone counts
        {"foo{bar}{zap}", 5061},         // the first tag only: "bar"
        {"foo{}{bar}", 8363},            // an empty first tag: the whole key
        {"foo{{bar}}zap", 4015},         // the tag runs to the first '}': "{bar"
        {"{}", 15257},
        {"hf:{queue:3}:byrate", 8915},  // a queue's keys all land on "queue:3"
        {"queue:3", 8915},
        {"hf:{match:ab-12}:log", 14760},
    };
    for (const auto& c : cases) EXPECT_EQ(server::clusterSlot(c.key), c.slot) << c.key;
}

TEST(ClusterSlotTest, BinaryKeysStayInRange) {
    std::string key;
    for (int i = 0; i < 256; ++i) {
        key.push_back(static_cast<char>(i));
        const int slot = server::clusterSlot(key);
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, server::kClusterSlots);
    }
}

}  // namespace
