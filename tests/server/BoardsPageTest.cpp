// The leaderboards: each player's best figure per board, served as JSON and as a page on the match
// server's own port.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "tests/server/ServerFixture.h"

namespace {

using server_test::Player;

// Scores go in over the players' match connections and are read back over HTTP from the same port,
// first as JSON, then as a page.
TEST(BoardsPageTest, EachPlayersBestIsKeptAndServedAsJsonAndAsAPage) {
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{redis.url(), server_test::quickArgs()};
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player ace, bee;
    ASSERT_TRUE(ace.join(matchd.port()));
    ASSERT_TRUE(bee.join(matchd.port()));
    auto score = [](Player& p, int board, int value, const std::string& name) {
        return p.send({{"t", "score"}, {"board", board}, {"value", value}, {"name", name}});
    };
    ASSERT_TRUE(score(ace, 2, 7, "Ace"));
    ASSERT_TRUE(score(ace, 2, 3, "Ace"));  // a lower figure never replaces a higher one
    // Markup in a name, to follow it through both outputs below.
    ASSERT_TRUE(score(bee, 2, 5, "<b>Bee</b>"));
    ASSERT_TRUE(score(ace, 1, 5000, "Ace"));
    ASSERT_TRUE(score(ace, 1, 9000, "Ace"));
    // No answer to a score is awaited, so the pong serves as the sign that the scores sent before
    // it on this connection were handled. Each player needs a ping of its own, because order holds
    // only within one connection.
    ASSERT_TRUE(ace.send({{"t", "ping"}, {"seq", 1}}));
    ASSERT_TRUE(ace.next("pong"));
    ASSERT_TRUE(bee.send({{"t", "ping"}, {"seq", 1}}));
    ASSERT_TRUE(bee.next("pong"));

    httplib::Client http("127.0.0.1", matchd.port());
    auto wins = http.Get("/boards/2?top=5");
    ASSERT_TRUE(wins);
    EXPECT_EQ(wins->status, 200);
    // With false as the last argument, bad JSON gives a discarded value instead of an exception,
    // and the next check then prints the body.
    auto j = nlohmann::json::parse(wins->body, nullptr, false);
    ASSERT_TRUE(j.is_object()) << wins->body;
    ASSERT_EQ(j["top"].size(), 2u);
    EXPECT_EQ(j["top"][0]["name"], "Ace");
    EXPECT_EQ(j["top"][0]["score"], 7);
    // JSON carries the name as it was sent; escaping belongs to the HTML page, which is checked
    // further down.
    EXPECT_EQ(j["top"][1]["name"], "<b>Bee</b>");
    EXPECT_EQ(j["top"][1]["rank"], 2);
    EXPECT_EQ(wins->body.find(ace.identity["id"].get<std::string>()), std::string::npos);  // no install ids
    // 301 is another number for board 1, where 9000 has replaced 5000.
    auto coins = http.Get("/boards/301");
    ASSERT_TRUE(coins);
    EXPECT_EQ(nlohmann::json::parse(coins->body)["top"][0]["score"], 9000);

    auto page = http.Get("/boards");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Versus wins"), std::string::npos);
    EXPECT_NE(page->body.find("&lt;b&gt;Bee&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page->body.find("<b>Bee"), std::string::npos);
    EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);

    // An unknown board or path is 404, while a known board with a bad count, too large or not a
    // number, is 400.
    const struct {
        const char* path;
        int status;
    } refused[] = {{"/boards/5", 404},
                   {"/boards/0", 404},
                   {"/boards/1?top=500", 400},
                   {"/boards/1?top=x", 400},
                   {"/nothing", 404}};
    for (const auto& r : refused) {
        auto res = http.Get(r.path);
        ASSERT_TRUE(res) << r.path;
        EXPECT_EQ(res->status, r.status) << r.path;
    }
    auto health = http.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

}  // namespace
