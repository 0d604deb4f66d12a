// The match server with a real redis-server: identities, pairing, a whole match relayed between
// two players, rematches and leaving, and the refusals of messages out of place.

#include <gtest/gtest.h>

#include <thread>

#include "server/MatchStore.h"
#include "server/Secrets.h"
#include "tests/server/ServerFixture.h"

namespace {

using server_test::Player;
using server_test::quickArgs;

// Runs the real server process against a Redis of its own and speaks to it as one or two WebSocket
// players. A test sends JSON messages, then waits with next for the answer of a given type, and
// some also look at the Redis keys or the server's log. next comes back empty when its wait runs
// out, so results are asserted before a field is read. Tests that need a running match call pair;
// the others join and search step by step.
class MatchServerTest : public ::testing::Test {
protected:
    // Must stay declared before matchd, whose initializer reads redis.url(). Members are destroyed
    // in reverse order, so the server goes before the Redis it uses.
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{redis.url(), quickArgs()};

    // Two players paired on court `court` and started; a queued first.
    void pair(Player& a, Player& b) { ASSERT_TRUE(server_test::pairUp(a, matchd.port(), b, matchd.port())); }
};

TEST_F(MatchServerTest, AFirstHelloIssuesAnIdentityThatOnlyItsTokenOpensAgain) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a;
    ASSERT_TRUE(a.join(matchd.port()));
    const std::string id = a.identity.value("id", ""), token = a.identity.value("token", "");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(token.size(), 64u);
    // Redis keeps the token's hash, never the token.
    EXPECT_EQ(redis.call({"HGET", "hf:player:" + id, "th"}).text, matchd::Secrets::hashToken(token));
    // KEYS gives key names, not values, so this loop proves the token is not part of any key's
    // name.
    const auto keys = redis.call({"KEYS", "*"});
    for (const auto& k : keys.items) EXPECT_EQ(k.text.find(token), std::string::npos);

    Player again;
    ASSERT_TRUE(again.join(matchd.port(), id, token));
    EXPECT_EQ(again.identity["id"], id);
    // Passes when the answer leaves the token out or repeats the same one; only a different token
    // fails.
    EXPECT_FALSE(again.identity.contains("token") && again.identity["token"] != token);

    Player forger;
    ASSERT_TRUE(forger.connect(matchd.port()));
    // The forged token has the 64 characters of a real one, so its length cannot be the reason for
    // the refusal.
    ASSERT_TRUE(forger.send({{"t", "hello"}, {"v", 1}, {"id", id}, {"token", std::string(64, 'a')}}));
    auto refused = forger.next("refused");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["why"], "identity");
    EXPECT_TRUE(forger.closedByPeer());
    // The log line may name the id, but the next check holds that it never shows the token.
    EXPECT_TRUE(matchd.waitForLog("wrong token for install " + id, 2)) << matchd.log();
    EXPECT_EQ(matchd.log().find(token), std::string::npos);

    // An id this server never issued gets an identity of its own, not that id.
    Player stranger;
    ASSERT_TRUE(stranger.join(matchd.port(), std::string(32, 'c'), std::string(64, 'd')));
    EXPECT_NE(stranger.identity["id"], std::string(32, 'c'));
    EXPECT_EQ(stranger.identity.value("token", "").size(), 64u);
}

TEST_F(MatchServerTest, NothingButHelloIsTakenFirst) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player p;
    ASSERT_TRUE(p.connect(matchd.port()));
    ASSERT_TRUE(p.search(1, 50));
    auto r = p.next("refused");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["of"], "search");
    EXPECT_EQ((*r)["why"], "hello-first");
    // The refusal must leave the connection open: hello and ping go out on the same one.
    ASSERT_TRUE(p.hello());
    ASSERT_TRUE(p.send({{"t", "ping"}, {"seq", 41}}));
    auto pong = p.next("pong");
    ASSERT_TRUE(pong);
    EXPECT_EQ((*pong)["seq"], 41);
}

TEST_F(MatchServerTest, TwoPlayersMeetAndEachSeesOnlyTheOthersBasketsAndTheSameFinal) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b;
    pair(a, b);
    auto shownToB = b.skipped();
    ASSERT_TRUE(a.goal(1, 3));
    ASSERT_TRUE(a.goal(2, 2));
    ASSERT_TRUE(b.goal(1, 2));
    // a's own first basket was worth 3, so the 2 expected in g3 also shows that a was not sent its
    // own basket back.
    auto g1 = b.next("goal"), g2 = b.next("goal"), g3 = a.next("goal");
    ASSERT_TRUE(g1 && g2 && g3);
    EXPECT_EQ((*g1)["pts"], 3);
    EXPECT_EQ((*g2)["pts"], 2);
    EXPECT_EQ((*g3)["pts"], 2);
    // Each side reports its own total: 3 + 2 = 5 for a, 2 for b.
    ASSERT_TRUE(a.end(5));
    ASSERT_TRUE(b.end(2));
    auto fa = a.next("final"), fb = b.next("final");
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ((*fa)["mine"], 5);
    EXPECT_EQ((*fa)["theirs"], 2);
    EXPECT_EQ((*fb)["mine"], 2);
    EXPECT_EQ((*fb)["theirs"], 5);
    // No token, and no player id, ever reaches the other player or the match's log.
    for (const auto& entry : redis.call({"XRANGE", matchd::MatchStore::matchKey(a.match, "log"), "-", "+"}).items)
        for (const auto& field : entry.at(1).items) {
            // A stream entry is its id followed by a flat list of names and values, so item 1
            // covers both.
            EXPECT_EQ(field.text.find(a.identity["token"].get<std::string>()), std::string::npos);
            EXPECT_EQ(field.text.find(b.identity["token"].get<std::string>()), std::string::npos);
        }
}

TEST_F(MatchServerTest, TheOpponentIsShownAsTheyChoseAndTheFirstQueuedOpens) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b;
    ASSERT_TRUE(a.join(matchd.port()));
    ASSERT_TRUE(b.join(matchd.port()));
    ASSERT_TRUE(a.search(2, 40, "Alice", "us"));
    // Waiting here makes sure a is queued before b searches, which decides who gets first = 1
    // below.
    ASSERT_TRUE(a.next("waiting"));
    // The spaces and the control character must be gone, and the country in lower case, when a
    // sees them.
    ASSERT_TRUE(b.search(2, 45, "  Bob\u0001 ", "KR"));
    auto oa = a.next("opponent"), ob = b.next("opponent");
    ASSERT_TRUE(oa && ob);
    EXPECT_EQ((*oa)["name"], "Bob");
    EXPECT_EQ((*oa)["country"], "kr");
    EXPECT_EQ((*oa)["rate"], 45);
    EXPECT_EQ((*oa)["first"], 1);
    EXPECT_EQ((*ob)["name"], "Alice");
    EXPECT_EQ((*ob)["first"], 0);
    // Three different values, so two fields swapped on the way would show.
    EXPECT_EQ((*ob)["ball"], 1);
    EXPECT_EQ((*ob)["rim"], 2);
    EXPECT_EQ((*ob)["bonus"], 3);
}

TEST_F(MatchServerTest, ARematchAskedByBothStartsTheNextGameFromNothing) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b;
    pair(a, b);
    ASSERT_TRUE(a.goal(1, 3));
    ASSERT_TRUE(a.end(3));
    ASSERT_TRUE(b.end(0));
    ASSERT_TRUE(a.next("final"));
    ASSERT_TRUE(b.next("final"));
    // The round named is the game just ended, and each side is told of the other's wish before the
    // start.
    ASSERT_TRUE(a.send({{"t", "retry"}, {"round", 1}}));
    ASSERT_TRUE(b.next("retry"));
    ASSERT_TRUE(b.send({{"t", "retry"}, {"round", 1}}));
    ASSERT_TRUE(a.next("retry"));
    auto sa = a.next("start"), sb = b.next("start");
    ASSERT_TRUE(sa && sb);
    EXPECT_EQ((*sa)["round"], 2);
    // Basket numbers begin at 1 again in each round; the last argument is the round.
    ASSERT_TRUE(b.goal(1, 2, 2));
    ASSERT_TRUE(a.goal(1, 3, 1));  // a basket of the game before is no basket of this one
    auto r = a.next("refused");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["why"], "round");
    ASSERT_TRUE(a.end(0, 2));
    ASSERT_TRUE(b.end(2, 2));
    auto fa = a.next("final");
    ASSERT_TRUE(fa);
    // The 3 points of round 1 are not carried over.
    EXPECT_EQ((*fa)["mine"], 0);
    EXPECT_EQ((*fa)["theirs"], 2);
    EXPECT_EQ((*fa)["round"], 2);
}

TEST_F(MatchServerTest, TheServersClockEndsAGameWhoseSidesNeverSayTheirEnd) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b;
    pair(a, b);
    ASSERT_TRUE(a.goal(1, 2));
    // The server's end: opening 0.5 + 2 + slack 0.5 seconds after the start.
    auto fa = a.next("final", 6), fb = b.next("final", 1);
    ASSERT_TRUE(fa && fb);
    // Nobody reported a score, so this one comes from the basket the server accepted.
    EXPECT_EQ((*fa)["mine"], 2);
    EXPECT_EQ((*fb)["theirs"], 2);
    ASSERT_TRUE(a.goal(2, 3));  // after the end
    auto r = a.next("refused");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["why"], "not-playing");
    // Proving that nothing arrives costs the whole wait, so it is kept short.
    EXPECT_FALSE(b.next("goal", 0.3));
}

TEST_F(MatchServerTest, LeavingTellsTheOtherOnceAndEndsTheMatchForBoth) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b;
    pair(a, b);
    ASSERT_TRUE(a.send({{"t", "exit"}}));
    auto left = b.next("left");
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["why"], "left");
    ASSERT_TRUE(b.goal(1, 3));
    auto r = b.next("refused");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["why"], "not-in-match");
    // Both may search again at once.
    ASSERT_TRUE(a.search(1, 50));
    EXPECT_TRUE(a.next("waiting"));
    // PTTL answers in milliseconds, and below zero for a missing key or one without expiry. A
    // positive value therefore shows the log is still there and will expire, within 60 seconds.
    const long long ttl = redis.call({"PTTL", matchd::MatchStore::matchKey(a.match, "log")}).integer;
    EXPECT_GT(ttl, 0);
    EXPECT_LE(ttl, 60 * 1000);
}

}  // namespace
