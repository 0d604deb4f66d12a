// Leaderboard messages reach the server's sorted sets.

#include <gtest/gtest.h>

#include "host/online/Leaderboard.h"
#include "tests/host/online/OnlineHosts.h"

namespace {

// Sends the game's figure messages through online hosts and reads the result back from a real
// Redis server. The number before the first bar picks the board, the next one is the figure, and
// the player id is the member it is stored under. Sending only hands a message over, so a test
// pumps or shuts the service down before it reads.
TEST(LeaderboardTest, TheFourBoardsTakeTheFiguresOfTheirMessages) {
    testing_support::RedisServer server;
    REQUIRE_REDIS(server);
    auto options = online_test::quickOptions(server, 1);
    options.playerId = "0123456789abcdef";
    online_test::Host h(options, "Ace");
    for (const char* m :
         {"301|5000|0", "302|7|0", "303|40|0", "304|900|0", "302|3|0", "301|1200|0", "303|-5|0", "305|7|0"})
        h.send(m);
    h.poll();
    ASSERT_TRUE(online_test::pump({&h}, [&] {
        // Coins follow the latest figure, even downwards: 5000 and then 1200 ends as 1200.
        return server.call({"ZSCORE", "hf:board:coins", "0123456789abcdef"}).text == "1200";
    }));
    const auto score = [&](const char* board) { return server.call({"ZSCORE", board, "0123456789abcdef"}).text; };
    EXPECT_EQ(score("hf:board:multiwins"), "7");  // a lower figure never replaces a higher one
    EXPECT_EQ(score("hf:board:cleanshots"), "40");
    EXPECT_EQ(score("hf:board:challenge"), "900");
    EXPECT_EQ(server.call({"HGET", "hf:board:names", "0123456789abcdef"}).text, "Ace");
    EXPECT_FALSE(host::Leaderboard::boardKey(305));
}

// Each run builds a new service on the same folder and sends a different figure, 100 and then 101.
// A fresh id per run would leave two members in the set.
TEST(LeaderboardTest, ThePlayerIdIsKeptInTheDataFolder) {
    testing_support::RedisServer server;
    REQUIRE_REDIS(server);
    testing_support::TempDir dir;
    auto options = online_test::quickOptions(server, 1);
    options.dataDir = dir.path();
    for (int run = 0; run < 2; ++run) {
        host::RedisMatchService service(options);
        service.onOutbound("301|" + std::to_string(100 + run) + "|0");
        service.shutdown();
    }
    // Read without further pumping, so the figures must have been delivered by the time shutdown
    // returned.
    EXPECT_EQ(server.call({"ZCARD", "hf:board:coins"}).integer, 1);
}

}  // namespace
