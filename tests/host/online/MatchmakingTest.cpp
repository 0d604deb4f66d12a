// Matchmaking through a real redis-server: who is paired with whom, and when nobody is.

#include <gtest/gtest.h>

#include "host/online/Matchmaker.h"
#include "tests/host/online/OnlineHosts.h"

namespace {

using host::RedisMatchService;
using online_test::Host;
using online_test::pump;
using online_test::pumpFor;
using online_test::quickOptions;
using Phase = RedisMatchService::Phase;

// Queues several hosts on one redis-server and checks who meets whom, by their phase, their match
// ids and the calls their games receive. Most tests first wait for a host's first NativeMultiMsg,
// which shows its ticket is on the server, and only then let the next host search, so the order of
// tickets is known. Where nobody may be paired, they poll on for a while and then look at the
// phases and at the queue's keys in Redis.
class MatchmakingTest : public ::testing::Test {
protected:
    testing_support::RedisServer server;
};

// Playing counts too, because a host can pass through Paired before the test looks. The bool also
// lets a test add up how many hosts are paired.
bool paired(const Host& h) {
    return h.service->phase() == Phase::Paired || h.service->phase() == Phase::Playing;
}

TEST_F(MatchmakingTest, TwoHostsOnOneCourtPlayEachOther) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 1), "Alice", "us"), b(quickOptions(server, 1), "Bob", "kr");
    a.search(40);
    ASSERT_TRUE(pump({&a}, [&] { return a.count("NativeMultiMsg") == 1; }));  // a's ticket is older: a opens
    b.search(45);
    ASSERT_TRUE(pump({&a, &b}, [&] {
        return a.count("NativeMultiMsg", "502|yes") == 1 && b.count("NativeMultiMsg", "502|yes") == 1;
    }));
    EXPECT_EQ(a.service->matchId(), b.service->matchId());
    EXPECT_EQ(a.texts("WaitingRoomShow").size(), 1u);
    EXPECT_EQ(a.texts("OppName"), std::vector<std::string>{"Bob"});
    EXPECT_EQ(b.texts("OppName"), std::vector<std::string>{"Alice"});
    EXPECT_EQ(a.texts("OppNation"), std::vector<std::string>{"0|kr"});
    EXPECT_EQ(b.texts("OppNation"), std::vector<std::string>{"1|us"});
    // ball|rim|bonus|win rate as each side's messages gave them.
    EXPECT_EQ(a.texts("NativeOppUpgrade"), std::vector<std::string>{"1|2|3|45"});
    // Ball 1, rim 2 and bonus 3 are the defaults of search, and 40 is a's win rate: each host is
    // shown the other's values.
    EXPECT_EQ(b.texts("NativeOppUpgrade"), std::vector<std::string>{"1|2|3|40"});
    EXPECT_EQ(a.texts("NativeMultiMsg"), (std::vector<std::string>{"501|", "510|agree", "502|yes"}));
    EXPECT_EQ(b.texts("NativeMultiMsg"), (std::vector<std::string>{"501|", "510|agree", "502|yes"}));
    EXPECT_EQ(a.service->phase(), Phase::Playing);
    EXPECT_EQ(a.count("NativeMatchingFail"), 0);
}

TEST_F(MatchmakingTest, ThreeHostsOnOneCourtGiveOnePairAndOneWaiting) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 3), "A"), b(quickOptions(server, 3), "B"), c(quickOptions(server, 3), "C");
    a.search(50);
    b.search(50);
    c.search(50);
    // The test is >= 2 rather than == 2, so that three paired hosts would end the wait and fail on
    // the sizes below.
    ASSERT_TRUE(pump({&a, &b, &c}, [&] { return paired(a) + paired(b) + paired(c) >= 2; }));
    // Gives the third host time to be drawn into a match by mistake.
    pumpFor({&a, &b, &c}, 0.5);
    std::vector<Host*> inMatch, waiting;
    for (Host* h : {&a, &b, &c}) (paired(*h) ? inMatch : waiting).push_back(h);
    ASSERT_EQ(inMatch.size(), 2u);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(inMatch[0]->service->matchId(), inMatch[1]->service->matchId());
    EXPECT_EQ(waiting[0]->service->phase(), Phase::Queued);
    EXPECT_EQ(waiting[0]->count("OppName"), 0);
    // Both paired tickets must have left the queue; the one entry is the waiting host's.
    EXPECT_EQ(server.call({"ZCARD", host::Matchmaker::queueKey(3, "byrate")}).integer, 1);
}

TEST_F(MatchmakingTest, CancelledTicketIsNeverPaired) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 2), "A"), b(quickOptions(server, 2), "B");
    a.search();
    ASSERT_TRUE(pump({&a}, [&] { return a.count("NativeMultiMsg") == 1; }));  // on the server
    a.send("503|0|0");
    // The cancel takes effect on the server a little later, so b may search only when a's ticket
    // is gone; otherwise the two could rightly be paired.
    ASSERT_TRUE(pump({&a}, [&] {
        return server.call({"HLEN", host::Matchmaker::queueKey(2, "tickets")}).integer == 0;
    }));
    b.search();
    // B's ticket is on the server, then given time to be paired if anything could pair it.
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("NativeMultiMsg") == 1; }));
    // Long enough for several looks at the queue, yet short of the search time, so b is still
    // Queued.
    pumpFor({&a, &b}, 0.8);
    EXPECT_EQ(a.service->phase(), Phase::Idle);
    EXPECT_EQ(b.service->phase(), Phase::Queued);
    EXPECT_EQ(a.count("OppName") + b.count("OppName"), 0);
    EXPECT_EQ(a.count("NativeMatchingFail"), 0);  // cancelling is not a failed search
}

TEST_F(MatchmakingTest, DifferentCourtsNeverPairAndTimeOutToTheComputer) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 1), "A"), b(quickOptions(server, 2), "B");
    a.search(50);
    b.search(50);
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("NativeMultiMsg") == 1 && b.count("NativeMultiMsg") == 1; }));
    pumpFor({&a, &b}, 0.8);
    EXPECT_EQ(a.service->phase(), Phase::Queued);
    EXPECT_EQ(b.service->phase(), Phase::Queued);
    a.offset = b.offset = 10;  // past the search time
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("NativeMatchingFail") && b.count("NativeMatchingFail"); }));
    // Polls on after the first failure, so that a second report would be counted.
    pumpFor({&a, &b}, 0.2);
    EXPECT_EQ(a.count("NativeMatchingFail"), 1);
    EXPECT_EQ(a.service->phase(), Phase::Idle);
    // A search that times out must also take its ticket out of the queue, or a later player could
    // be paired with a host that has gone.
    EXPECT_EQ(server.call({"ZCARD", host::Matchmaker::queueKey(1, "byrate")}).integer, 0);
    EXPECT_EQ(server.call({"ZCARD", host::Matchmaker::queueKey(2, "byrate")}).integer, 0);
}

TEST_F(MatchmakingTest, NearestWinRateIsPairedFirst) {
    REQUIRE_REDIS(server);
    auto slow = [&](int kind) {
        auto o = quickOptions(server, kind);
        o.queue.windowGrowth = 1;  // 10 and 52 stay apart for the test's length
        return o;
    };
    Host far(slow(4), "Far"), near(slow(4), "Near"), me(slow(4), "Me");
    far.search(10);
    near.search(52);
    // Both candidates must be on the server before the third searches, or it would take the only
    // one there. At 50 it is 2 away from 52 and 40 away from 10.
    ASSERT_TRUE(
        pump({&far, &near}, [&] { return far.count("NativeMultiMsg") == 1 && near.count("NativeMultiMsg") == 1; }));
    me.search(50);
    ASSERT_TRUE(pump({&far, &near, &me}, [&] { return paired(me); }));
    pumpFor({&far, &near, &me}, 0.2);
    EXPECT_EQ(me.service->matchId(), near.service->matchId());
    EXPECT_EQ(far.service->phase(), Phase::Queued);
}

TEST_F(MatchmakingTest, TicketOfAHostThatStopsRenewingExpires) {
    REQUIRE_REDIS(server);
    auto o = quickOptions(server, 5);
    o.queue.ticketMilliseconds = 300;
    Host gone(o, "Gone"), b(o, "B");
    gone.search();
    ASSERT_TRUE(pump({&gone}, [&] { return gone.count("NativeMultiMsg") == 1; }));
    // A host that is not polled renews nothing, so its ticket runs out.
    gone.frozen = true;
    // No host is polled; this only lets 0.5 s pass, more than the ticket's 0.3 s.
    pumpFor({}, 0.5);
    b.search();
    ASSERT_TRUE(pump({&b}, [&] { return b.count("NativeMultiMsg") == 1; }));
    pumpFor({&b}, 0.6);
    EXPECT_EQ(b.service->phase(), Phase::Queued);
    EXPECT_EQ(b.count("OppName"), 0);
    // The one entry is b's own, so the expired ticket has left the sorted set as well.
    EXPECT_EQ(server.call({"ZCARD", host::Matchmaker::queueKey(5, "byrate")}).integer, 1);
}

TEST_F(MatchmakingTest, TheSearchWithoutACourtOrAServerGoesToTheComputer) {
    REQUIRE_REDIS(server);
    auto noCourt = quickOptions(server, 0);
    auto noServer = quickOptions(server, 1);
    noServer.server.port = 1;  // nothing listens there
    Host a(noCourt, "A"), b(noServer, "B");
    a.search();
    b.search();
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("NativeMatchingFail") && b.count("NativeMatchingFail"); }));
    // Without a court the search ends before the waiting room is shown.
    EXPECT_EQ(a.count("WaitingRoomShow"), 0);
    EXPECT_EQ(a.service->phase(), Phase::Idle);
    EXPECT_EQ(b.service->phase(), Phase::Idle);
}

TEST(MatchmakingLoginTest, APasswordServerPairsWithTheRightLoginOnlyAndNeverLogsIt) {
    // A plain TEST, since the fixture's server is made without arguments and this one needs a
    // password.
    testing_support::RedisServer server({"--requirepass", "s3cret-Pw"});
    REQUIRE_REDIS(server);
    auto good = quickOptions(server, 1);
    good.server.password = "s3cret-Pw";
    auto bad = quickOptions(server, 1);
    bad.server.password = "wrong-pw";
    ::testing::internal::CaptureStderr();
    {
        // The hosts live in an inner block, so whatever they log while being destroyed is captured
        // too.
        Host a(good, "A"), b(good, "B"), c(bad, "C");
        c.search();
        a.search();
        b.search();
        // EXPECT rather than ASSERT, so the test goes on to end the capture and check the log.
        EXPECT_TRUE(pump({&a, &b, &c}, [&] { return paired(a) && paired(b) && c.count("NativeMatchingFail"); }));
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Only a part of the password is looked for, so a shortened copy in the log is found as well.
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_EQ(log.find("wrong-pw"), std::string::npos);
    EXPECT_NE(log.find("refused the login"), std::string::npos);
}

}  // namespace
