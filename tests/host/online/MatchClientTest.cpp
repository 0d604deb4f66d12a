// The game's match client against a real hoopflick-matchd and redis-server: what the game hears
// at each step of a match (the entry-point calls a phone's native layer would make), pictures,
// leaving, the reconnect, the identity, wss with the server's certificate checked, and no server.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "host/online/MatchIdentity.h"
#include "support/TestPictures.h"
#include "support/TlsProxy.h"
#include "tests/host/online/OnlineHosts.h"

namespace {

using host::MatchClient;
using online_test::clientOptions;
using online_test::Host;
using online_test::pump;
using online_test::pumpFor;
using Phase = MatchClient::Phase;

// Runs game clients against a real match server and Redis, and checks the entry point calls each
// client delivers. The fixture owns both servers, and its helper brings two hosts from searching
// to playing. Each host logs the calls it receives, and tests pump the hosts until an expected
// call is counted. Those counts run over the whole test, so a later wait includes calls from
// earlier steps.
class MatchClientTest : public ::testing::Test {
protected:
    testing_support::RedisServer redis;
    // Must stay below redis: its initialiser uses the Redis address, and reverse destruction ends
    // this server before the Redis it depends on.
    testing_support::MatchServerProcess matchd{redis.url(), online_test::quickServerArgs()};

    // Two clients paired and started; a queued first.
    void startMatch(Host& a, Host& b) {
        a.search(40);
        // b may search only once a has been told it is waiting; this fixes the queue order that
        // the 0 and 1 in OppNation depend on.
        ASSERT_TRUE(pump({&a}, [&] { return a.count("NativeMultiMsg", "501|") == 1; }));
        b.search(45);
        ASSERT_TRUE(pump({&a, &b}, [&] {
            return a.count("NativeMultiMsg", "502|yes") == 1 && b.count("NativeMultiMsg", "502|yes") == 1;
        }));
        ASSERT_EQ(a.client->phase(), Phase::Playing);
        ASSERT_EQ(a.client->matchId(), b.client->matchId());
    }
};

TEST_F(MatchClientTest, APairingIsToldToTheGameAsAPhonesLayerWouldTellIt) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Host a(clientOptions(matchd, 1), "Alice", "us"), b(clientOptions(matchd, 1), "Bob", "kr");
    startMatch(a, b);
    EXPECT_EQ(a.count("WaitingRoomShow"), 1);
    EXPECT_EQ(a.texts("OppName"), std::vector<std::string>{"Bob"});
    EXPECT_EQ(b.texts("OppName"), std::vector<std::string>{"Alice"});
    EXPECT_EQ(a.texts("OppNation"), std::vector<std::string>{"0|kr"});  // a queued first
    EXPECT_EQ(b.texts("OppNation"), std::vector<std::string>{"1|us"});
    // The last field is the number the opponent passed to search: b searched with 45 and a with
    // 40.
    EXPECT_EQ(a.texts("NativeOppUpgrade"), std::vector<std::string>{"1|2|3|45"});
    EXPECT_EQ(b.texts("NativeOppUpgrade"), std::vector<std::string>{"1|2|3|40"});
    EXPECT_EQ(a.texts("NativeMultiMsg"), (std::vector<std::string>{"501|", "510|agree", "502|yes"}));
    EXPECT_EQ(a.count("NativeMatchingFail"), 0);
}

TEST_F(MatchClientTest, BasketsReachTheOtherSideAndBothGetTheSameFinal) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Host a(clientOptions(matchd, 1), "A"), b(clientOptions(matchd, 1), "B");
    startMatch(a, b);
    for (const char* m : {"505|3|0", "505|7|0", "505|2|0"}) a.send(m);
    b.send("505|2|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("NativeAddScore") == 2 && a.count("NativeAddScore") == 1; }));
    EXPECT_EQ(b.texts("NativeAddScore"), (std::vector<std::string>{"3", "2"}));  // 7 is no basket
    a.send("510|5|0");
    // Nothing can be waited for when a call must not come, so both hosts run for a fixed time in
    // which an early final would show.
    pumpFor({&a, &b}, 0.2);
    EXPECT_EQ(a.count("NativeMultiMsg", "510|5|2"), 0) << "the final waits for both ends";
    b.send("510|2|0");
    // Each side hears its own score first. a made 3 + 2 = 5 and b made 2, so a gets 5|2 and b gets
    // 2|5.
    ASSERT_TRUE(pump({&a, &b}, [&] {
        return a.count("NativeMultiMsg", "510|5|2") == 1 && b.count("NativeMultiMsg", "510|2|5") == 1;
    }));
    // A rematch asked by both: the next game counts from nothing.
    a.send("508|0|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("RecvMultiRematch") == 1; }));
    b.send("508|0|0");
    // The round number is awaited too, so the next basket is sent only after a has moved on to the
    // second game.
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("RecvMultiRematch") == 1 && a.client->round() == 2; }));
    b.send("505|3|0");
    // The count still holds the basket from the first game, so the new one makes it two.
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("NativeAddScore") == 2; }));
    b.send("510|3|0");
    a.send("510|0|0");
    // Had the first game's 5 and 2 been carried over, this final would not be 0 to 3.
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("NativeMultiMsg", "510|0|3") == 1; }));
}

TEST_F(MatchClientTest, LeavingGivesTheOtherTheComputer) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Host a(clientOptions(matchd, 2), "A"), b(clientOptions(matchd, 2), "B");
    startMatch(a, b);
    a.send("506|0|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("NativeOppExit") == 1; }));
    // The client returns to idle by itself; b sent nothing to end the match.
    EXPECT_EQ(b.client->phase(), Phase::Idle);
    b.send("505|3|0");  // after the opponent left, nothing goes out
    pumpFor({&a, &b}, 0.2);
    EXPECT_EQ(a.count("NativeAddScore"), 0);
}

TEST_F(MatchClientTest, PicturesTravelOnlyWhenTheyDecode) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Host a(clientOptions(matchd, 1), "A"), b(clientOptions(matchd, 1), "B");
    const std::string png = testing_support::pngBytes(40, 30, 200, 200, 200);
    ASSERT_TRUE(hf::Files::writeAtomic(a.dir.path() / "myIconTxt.png", png));
    // Stands for a picture left over from an earlier opponent.
    ASSERT_TRUE(hf::Files::writeAtomic(a.dir.path() / "oppIcon.png", std::string("stale")));
    startMatch(a, b);
    // Checked straight after the start with no more pumping, so the picture has to be in place
    // before the game hears 502|yes.
    EXPECT_EQ(hf::Files::readText(b.dir.path() / "oppIcon.png").value_or(""), png);
    EXPECT_FALSE(hf::Files::exists(a.dir.path() / "oppIcon.png"));  // b sent none: no stale picture
}

TEST_F(MatchClientTest, ACutConnectionIsMadeAgainAndTheMatchResumesWithNothingMissed) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Host a(clientOptions(matchd, 1), "A"), b(clientOptions(matchd, 1), "B");
    startMatch(a, b);
    b.send("505|3|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("NativeAddScore") == 1; }));
    a.socket->cut();
    // Lets a's client run once on the cut connection before b scores, so that b's basket falls
    // into the gap.
    a.poll();
    b.send("505|2|0");  // while a is away
    a.send("505|3|0");  // a's basket while it reconnects goes out once it has resumed
    ASSERT_TRUE(pump(
        {&a, &b}, [&] { return a.count("NativeAddScore") == 2 && b.count("NativeAddScore") == 1; }, 5));
    // Exactly 3 and then 2: the basket from before the cut is not delivered again, and the one
    // from the gap is not lost.
    EXPECT_EQ(a.texts("NativeAddScore"), (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(a.count("NativeOppExit") + b.count("NativeOppExit"), 0);
    a.send("510|3|0");
    b.send("510|5|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("NativeMultiMsg", "510|3|5") == 1; }));
}

TEST_F(MatchClientTest, AGameThatHangsLeavesItsOpponentToTheComputerAfterTheWindow) {
    auto args = online_test::quickServerArgs();
    // A one second resume window keeps the wait short; this second server shares the fixture's
    // Redis.
    args.insert(args.end(), {"--resume-seconds", "1"});
    testing_support::MatchServerProcess quick{redis.url(), args};
    REQUIRE_MATCH_SERVERS(redis, quick);
    Host a(clientOptions(quick, 1), "A"), b(clientOptions(quick, 1), "B");
    startMatch(a, b);
    a.socket->cut();
    a.frozen = true;  // killed: it never comes back
    const auto from = std::chrono::steady_clock::now();
    ASSERT_TRUE(pump(
        {&b}, [&] { return b.count("NativeOppExit") == 1; }, 5));
    // The lower bound shows that b was not given up on at the first sign of the cut. It sits a
    // little under the one second window to allow for timing.
    EXPECT_GT(std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count(), 0.8);
}

TEST_F(MatchClientTest, AServerThatIsGoneOrWhoseRedisIsGoneGivesTheComputerAtOnce) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    auto nowhere = clientOptions(matchd, 1);
    nowhere.server.port = 1;  // nothing listens there
    Host lost(nowhere, "Lost");
    lost.search();
    ASSERT_TRUE(pump(
        {&lost}, [&] { return lost.count("NativeMatchingFail") == 1; }, 5));
    EXPECT_EQ(lost.client->phase(), Phase::Idle);

    Host a(clientOptions(matchd, 3), "A");
    a.search();
    // a has to be waiting in the queue before Redis is killed, so the failure hits a search
    // already under way.
    ASSERT_TRUE(pump({&a}, [&] { return a.count("NativeMultiMsg", "501|") == 1; }));
    const auto killed = std::chrono::steady_clock::now();
    redis.kill();
    ASSERT_TRUE(pump(
        {&a}, [&] { return a.count("NativeMatchingFail") == 1; }, 5));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count(), 3.0);
}

TEST_F(MatchClientTest, TheIdentityIsKeptAndLeaderboardFiguresReachTheServer) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    testing_support::TempDir data;
    for (int run = 0; run < 2; ++run) {
        auto o = clientOptions(matchd, 1);
        o.dataDir = data.path();
        MatchClient client(std::move(o));
        client.setLocalPlayer({"Ace", "us"});
        client.onOutbound("302|" + std::to_string(5 + run) + "|0");
        client.onOutbound("301|1200|0");
        client.ping();
        const double until = online_test::realSeconds() + 5;
        // The round trip stays negative until the ping is answered. The ping is asked for after
        // both figures, and each run must see its answer before its client is destroyed.
        while (client.lastRoundTrip() < 0 && online_test::realSeconds() < until)
            client.poll(online_test::realSeconds(), [](game::HostCall) {});
        ASSERT_GE(client.lastRoundTrip(), 0);
    }
    const auto players = redis.call({"KEYS", "hf:player:*"});
    EXPECT_EQ(players.items.size(), 1u);  // one install, one identity, both runs
    httplib::Client http("127.0.0.1", matchd.port());
    auto wins = http.Get("/boards/2");
    ASSERT_TRUE(wins);
    auto j = nlohmann::json::parse(wins->body);
    ASSERT_EQ(j["top"].size(), 1u);
    EXPECT_EQ(j["top"][0]["name"], "Ace");
    // The runs sent 5 and then 6 wins; one identity gives a single entry holding the higher
    // figure.
    EXPECT_EQ(j["top"][0]["score"], 6);
}

TEST_F(MatchClientTest, AWssServerIsTrustedOnlyWhenItsCertificateChecks) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    testing_support::TempDir certs;
    testing_support::TlsProxy proxy(matchd.port(), certs.path());
    ASSERT_TRUE(proxy.available());
    auto secure = clientOptions(matchd, 4);
    secure.server = *host::MatchServerUrl::parse("wss://localhost:" + std::to_string(proxy.port()));
    const std::string authority = proxy.authorityFile().string();
    // Both hosts are handed the proxy's own authority file, which is what lets the handshake
    // succeed.
    Host a(secure, "A", "us", authority), b(secure, "B", "us", authority);
    startMatch(a, b);
    a.send("505|3|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("NativeAddScore") == 1; }));
    // The system's authorities do not know the proxy's: the connection is refused, the computer plays.
    testing::internal::CaptureStderr();
    Host c(secure, "C");
    c.search();
    // The result is kept rather than asserted here, so the captured stderr is collected before a
    // failed check can leave the test.
    const bool failed = pump(
        {&c}, [&] { return c.count("NativeMatchingFail") == 1; }, 5);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(failed);
    EXPECT_NE(log.find("TLS handshake failed"), std::string::npos) << log;
    EXPECT_EQ(c.count("OppName"), 0);
}

}  // namespace
