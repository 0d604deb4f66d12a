// A paired match through a real redis-server: baskets, rematch, leaving, silence, pictures, and a
// hostile peer whose messages must be refused.

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"
#include "host/online/MatchChannel.h"
#include "host/online/Matchmaker.h"
#include "host/online/OpponentProfile.h"
#include "host/online/RedisConnection.h"
#include "tests/host/online/OnlineHosts.h"

namespace {

using host::RedisMatchService;
using online_test::Host;
using online_test::pump;
using online_test::pumpFor;
using online_test::quickOptions;
using Phase = RedisMatchService::Phase;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Plays whole matches between hosts that one thread polls against a redis-server, and judges them
// by the calls each host's game receives. startMatch brings two hosts to Playing; a test then
// feeds game messages to send, and pump polls the listed hosts until a condition holds or its time
// runs out. To show that something does not happen, a test polls on for a fixed time with pumpFor.
// FakePeer takes the place of one host and writes raw entries to the match's stream, so it can
// choose every value and their order. REQUIRE_REDIS comes first in each test, before any host is
// made.
class MatchFlowTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so this object is made anew each time; the cases
    // looped over inside one test share it.
    testing_support::RedisServer server;

    // Two hosts paired and started; a opens the match.
    void startMatch(Host& a, Host& b) {
        // The helper returns void because a failing ASSERT macro returns from the function it
        // stands in.
        a.search(48);
        // b may search only once a has been answered; if both searched together, either could get
        // the older ticket.
        ASSERT_TRUE(pump({&a}, [&] { return a.count("NativeMultiMsg") == 1; }));  // a's ticket is older
        b.search(52);
        // Both hosts must be in the list, since each start waits for messages from the other side.
        ASSERT_TRUE(pump({&a, &b}, [&] {
            return a.count("NativeMultiMsg", "502|yes") == 1 && b.count("NativeMultiMsg", "502|yes") == 1;
        }));
        ASSERT_EQ(a.service->phase(), Phase::Playing);
        ASSERT_EQ(b.service->phase(), Phase::Playing);
    }
};

TEST_F(MatchFlowTest, EveryBasketOfOneSideReachesTheOtherInOrder) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 1), "A"), b(quickOptions(server, 1), "B");
    startMatch(a, b);
    // All four go out with no polling between them, so the order b sees is the order of sending. b
    // must get three calls, not four.
    for (const char* m : {"505|3|0", "505|2|0", "505|7|0", "505|3|0"}) a.send(m);
    b.send("505|2|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("NativeAddScore") == 3 && a.count("NativeAddScore") == 1; }));
    // The wait above ends at the third basket; a 7 let through by mistake would still have time to
    // show up here.
    pumpFor({&a, &b}, 0.2);
    EXPECT_EQ(b.texts("NativeAddScore"), (std::vector<std::string>{"3", "2", "3"}));  // 7 is no basket
    EXPECT_EQ(a.texts("NativeAddScore"), std::vector<std::string>{"2"});
}

TEST_F(MatchFlowTest, BothSidesGetTheSameFinalScoresOnceBothHaveEnded) {
    REQUIRE_REDIS(server);
    auto options = quickOptions(server, 1);
    options.endSilenceSeconds = 2;  // b is heard while a waits: only b's end settles a's game
    Host a(options, "A"), b(options, "B");
    startMatch(a, b);
    a.send("505|3|0");
    a.send("505|2|0");
    b.send("505|2|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("NativeAddScore") == 2 && a.count("NativeAddScore") == 1; }));
    // The number after 510 is the sender's own score, here 3 + 2 = 5.
    a.send("510|5|0");  // a's clock runs out first
    a.send("505|3|0");  // a basket after its own end is no basket
    // 0.3 s is well inside the 2 s allowance, so a result seen here could not come from b's
    // silence.
    pumpFor({&a, &b}, 0.3);
    EXPECT_EQ(a.count("NativeMultiMsg", "510|5|2"), 0) << "a's result must wait for b's end";
    b.send("505|3|0");  // b's last basket, after a's end but before b's own: it counts on both sides
    b.send("510|5|0");
    // The result reads 510, own score, opponent's score. b's late basket makes its total 2 + 3 =
    // 5, so both sides see 5 and 5.
    ASSERT_TRUE(pump({&a, &b}, [&] {
        return a.count("NativeMultiMsg", "510|5|5") == 1 && b.count("NativeMultiMsg", "510|5|5") == 1;
    }));
    // Leaves time for a's refused basket to reach b, or for a late NativeOppExit, before the lists
    // are compared.
    pumpFor({&a, &b}, 0.2);
    EXPECT_EQ(a.texts("NativeAddScore"), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(b.texts("NativeAddScore"), (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(a.count("NativeOppExit") + b.count("NativeOppExit"), 0);
    // The next game ends on its own baskets only.
    a.send("508|0|0");
    b.send("508|0|0");
    // The baskets below belong to the second game, so both hosts must have reached it before any
    // is sent.
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.service->round() == 2 && b.service->round() == 2; }));
    b.send("505|2|0");
    // b's total is 2 again; had the first game's 5 been carried over, a would be told 7.
    b.send("510|2|0");
    a.send("510|0|0");
    ASSERT_TRUE(pump({&a, &b}, [&] {
        return a.count("NativeMultiMsg", "510|0|2") == 1 && b.count("NativeMultiMsg", "510|2|0") == 1;
    }));
}

TEST_F(MatchFlowTest, AnOpponentSilentAtTheEndIsSettledOnTheBasketsReceivedAfterTheAllowance) {
    REQUIRE_REDIS(server);
    auto options = quickOptions(server, 1);
    options.silenceSeconds = 5;  // long enough that only the end's allowance settles
    options.endSilenceSeconds = 1;
    Host a(options, "A"), b(options, "B");
    startMatch(a, b);
    b.send("505|3|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("NativeAddScore") == 1; }));
    // a gets no end message from b after this, so it has only the one basket of 3 to settle on.
    b.frozen = true;  // b's program hangs just before its clock runs out
    a.send("510|0|0");
    // Half of the 1 s allowance: a result by now would have come too early.
    pumpFor({&a}, options.endSilenceSeconds / 2);
    EXPECT_EQ(a.count("NativeMultiMsg", "510|0|3"), 0);
    // The 2 s limit leaves room for the rest of the allowance, yet with the half second before it
    // stays under silenceSeconds, so the general silence limit cannot be what ends the wait.
    ASSERT_TRUE(pump(
        {&a}, [&] { return a.count("NativeMultiMsg", "510|0|3") == 1; }, 2));
    // Silence after a's own end settles the score and is not reported as the opponent leaving,
    // unlike silence in the middle of a game.
    EXPECT_EQ(a.count("NativeOppExit"), 0);
    pumpFor({&a}, 0.2);
    EXPECT_EQ(a.count("NativeMultiMsg", "510|0|3"), 1);  // settled once
}

TEST_F(MatchFlowTest, ARematchAskedByBothSidesStartsTheNextGameOnce) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 2), "A"), b(quickOptions(server, 2), "B");
    startMatch(a, b);
    a.send("508|0|0");
    a.send("508|0|0");  // a second press while waiting does nothing
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("RecvMultiRematch") == 1; }));
    // One side's wish does not move the round; b has only been told of it.
    EXPECT_EQ(a.service->round(), 1);
    b.send("508|0|0");  // b accepts: its game starts the next match at once
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.count("RecvMultiRematch") == 1; }));
    pumpFor({&a, &b}, 0.2);
    EXPECT_EQ(a.count("RecvMultiRematch"), 1);
    EXPECT_EQ(b.count("RecvMultiRematch"), 1);
    EXPECT_EQ(a.service->round(), 2);
    EXPECT_EQ(b.service->round(), 2);
    // The two are the first start's, one on each side: a rematch raises the round without sending
    // 502|yes again.
    EXPECT_EQ(a.count("NativeMultiMsg", "502|yes") + b.count("NativeMultiMsg", "502|yes"), 2);  // no second start
    // A basket that arrives in round 2 shows that the match still carries messages after the
    // rematch.
    a.send("505|3|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("NativeAddScore") == 1; }));
}

TEST_F(MatchFlowTest, LeavingTellsTheOpponentOnceAndTheLogExpires) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 1), "A"), b(quickOptions(server, 1), "B");
    startMatch(a, b);
    // Taken while the match runs, because the expiry is checked after both hosts are back to Idle.
    const std::string key = host::MatchChannel::keyOf(a.service->matchId());
    a.send("506|0|0");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.count("NativeOppExit") == 1; }));
    pumpFor({&a, &b}, 0.2);
    EXPECT_EQ(b.count("NativeOppExit"), 1);
    // An opponent who leaves a running match is told as NativeOppExit alone, not as a failed
    // search.
    EXPECT_EQ(b.count("NativeMatchingFail"), 0);
    EXPECT_EQ(a.service->phase(), Phase::Idle);
    EXPECT_EQ(b.service->phase(), Phase::Idle);
    // TTL answers -1 for a key without expiry and -2 for a missing key, so a value above 0 shows
    // both that the log still exists and that it will go.
    const long long ttl = server.call({"TTL", key}).integer;
    EXPECT_GT(ttl, 0);
    EXPECT_LE(ttl, host::MatchChannel::kAfterSeconds);
    b.send("505|3|0");  // after the opponent left, nothing more is sent
    b.send("508|0|0");
    pumpFor({&a, &b}, 0.1);
    EXPECT_EQ(a.count("NativeAddScore") + a.count("RecvMultiRematch"), 0);
}

TEST_F(MatchFlowTest, AnOpponentThatFallsSilentIsReplacedByTheComputer) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 1), "A"), b(quickOptions(server, 1), "B");
    startMatch(a, b);
    a.frozen = true;  // a's program hangs: no heartbeats, no baskets
    b.offset = 2;     // past the heartbeat limit on b's clock
    ASSERT_TRUE(pump({&b}, [&] { return b.count("NativeOppExit") == 1; }));
    EXPECT_EQ(b.service->phase(), Phase::Idle);
}

TEST_F(MatchFlowTest, PicturesTravelOnlyWhenTheyDecode) {
    REQUIRE_REDIS(server);
    Host a(quickOptions(server, 1), "A"), b(quickOptions(server, 1), "B");
    const std::string png = online_test::pngBytes(40, 30);
    ASSERT_FALSE(png.empty());
    // Both files must be there before startMatch, since the pictures pass while the match is being
    // set up.
    ASSERT_TRUE(hf::Files::writeAtomic(a.dir.path() / "myIconTxt.png", png));
    ASSERT_TRUE(hf::Files::writeAtomic(a.dir.path() / "oppIcon.png", std::string("stale")));
    startMatch(a, b);
    // b must hold the very bytes a had. A missing file reads as an empty text here, which cannot
    // equal the picture checked above.
    EXPECT_EQ(hf::Files::readText(b.dir.path() / "oppIcon.png").value_or(""), png);
    EXPECT_FALSE(hf::Files::exists(a.dir.path() / "oppIcon.png"));  // b sent none: no stale picture
}

// A peer that speaks the match protocol by hand, to send what a real host never would.
class FakePeer {
public:
    // The kind must be the number given to the real host's quickOptions, because each kind has its
    // own queue.
    FakePeer(const testing_support::RedisServer& server, int kind) : connection_(online_test::serverOf(server)), kind_(kind) {}

    // Queues and waits until the server pairs this peer (the caller polls the real host meanwhile).
    bool pairWith(Host& other, bool joinFirst) {
        host::Matchmaker mm(connection_, host::QueueTiming{});
        bool first = true;
        // Decides who queues first: with joinFirst false the host searches before the peer's first
        // request, otherwise only after it, further down.
        if (!joinFirst) other.search(50);
        return pump({&other}, [&] {
            // Only one renewal is open at a time. While its answer is awaited, each pass just
            // dispatches, and the callback clears inFlight_.
            if (inFlight_) {
                connection_.dispatch();
                return paired_;
            }
            inFlight_ = true;
            // Any result other than Paired leaves paired_ false, so a later pass renews again
            // under the same token. The callback captures only this, and so touches members and
            // none of the locals here.
            mm.renew(kind_, token_, 50, 0, first, [this](const host::Matchmaker::Result& r) {
                inFlight_ = false;
                if (r.kind == host::Matchmaker::Result::Kind::Paired) {
                    pairing_ = r.pairing;
                    paired_ = true;
                }
            });
            // The peer's request is drained before the host searches, which makes the peer's
            // ticket the older one and gives it role 0.
            if (first && joinFirst) {
                connection_.drain(1);
                other.search(50);
            }
            first = false;
            return false;
        });
    }
    // Appends one entry to the match's stream: from, k, then the given fields in order. An empty
    // `as` means the peer's own token; another token makes the entry a third party's. Needs a
    // successful pairWith first, since the stream's key comes from the match id.
    void say(const std::string& kind, const Fields& fields = {}, const std::string& as = {}) {
        std::vector<std::string> args{
            "XADD", host::MatchChannel::keyOf(pairing_.matchId), "*", "from", as.empty() ? token_ : as, "k", kind};
        for (const auto& [n, v] : fields) {
            args.push_back(n);
            args.push_back(v);
        }
        connection_.command(args);
        // pump drives only hosts, so the peer has to push its own command out before it returns.
        connection_.drain(1);
        connection_.dispatch();
    }
    // A complete identity that a host accepts; tests spoil one field of it to see that field
    // refused or cleaned.
    static Fields hello(std::string name = "Mallory") {
        return {
            {"name", std::move(name)}, {"country", "gb"}, {"ball", "1"}, {"rim", "1"}, {"bonus", "1"}, {"rate", "50"}};
    }
    // Meaningful only after pairWith has returned true, when the callback has filled in the
    // pairing.
    int role() const { return pairing_.role; }

private:
    host::RedisConnection connection_;
    int kind_;
    // Used both for the ticket and as the sender of each entry, so it must stay the same for the
    // peer's whole life.
    std::string token_ = host::Matchmaker::newToken();
    host::Matchmaker::Pairing pairing_;
    bool paired_ = false;
    bool inFlight_ = false;
};

// Replaces the named field where it stands, or appends it when absent, so setting ball to 9 never
// leaves two balls. It works on a copy: a shared base such as `fair` stays as it was.
Fields with(Fields f, const std::string& name, const std::string& value) {
    for (auto& [n, v] : f)
        if (n == name) {
            v = value;
            return f;
        }
    f.emplace_back(name, value);
    return f;
}

TEST_F(MatchFlowTest, AHostileIdentityIsRefusedAndTheSearchGoesOn) {
    REQUIRE_REDIS(server);
    // Each case has a single fault in an otherwise acceptable identity, so a refusal can only be
    // due to that field.
    const struct {
        const char* what;
        Fields hello;
    } cases[] = {
        {"oversized name", FakePeer::hello(std::string(200, 'x'))},
        {"ball level out of range", with(FakePeer::hello(), "ball", "9")},
        {"negative win rate", with(FakePeer::hello(), "rate", "-1")},
        {"win rate over 100", with(FakePeer::hello(), "rate", "101")},
        {"not a number", with(FakePeer::hello(), "rim", "2; DROP")},
        {"missing bonus", Fields{{"name", "M"}, {"country", "gb"}, {"ball", "1"}, {"rim", "1"}, {"rate", "5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Host b(quickOptions(server, 6), "B");
        FakePeer peer(server, 6);
        ASSERT_TRUE(peer.pairWith(b, false));
        // The peer learns of the pairing on its own connection, perhaps before b does, so b must
        // catch up before the Queued check below can mean a return to the queue.
        ASSERT_TRUE(pump({&b}, [&] { return b.service->phase() == Phase::Paired; }));
        peer.say("hello", c.hello);
        // Sent right behind the identity: had b accepted that, this would let the match begin.
        peer.say("start");
        // Refused before anything was shown: b searches on for someone else.
        ASSERT_TRUE(pump({&b}, [&] { return b.service->phase() == Phase::Queued; }));
        pumpFor({&b}, 0.1);
        EXPECT_EQ(b.count("OppName"), 0);
        // The expected list is as long as the real one, so 501| may come any number of times, but
        // one other message, such as 510|agree, fails the check.
        EXPECT_EQ(b.texts("NativeMultiMsg"), std::vector<std::string>(b.count("NativeMultiMsg"), "501|"));  // no stake
        EXPECT_EQ(b.count("NativeMatchingFail"), 0);
    }
}

TEST_F(MatchFlowTest, AnIdentityIsCleanedAndAHugePictureIsDropped) {
    REQUIRE_REDIS(server);
    Host b(quickOptions(server, 6), "B");
    // Stands for an earlier opponent's picture; it must go even though the new one is dropped.
    ASSERT_TRUE(hf::Files::writeAtomic(b.dir.path() / "oppIcon.png", online_test::pngBytes(8, 8)));
    FakePeer peer(server, 6);
    ASSERT_TRUE(peer.pairWith(b, true));
    // With the peer in role 0, b has role 1, the number in front of its OppNation below.
    ASSERT_EQ(peer.role(), 0);
    // The name holds two control characters and a byte that is not valid UTF-8, the country is no
    // country code, and the picture is one byte over the limit. None of these stops the match: the
    // name is stripped to Mallory and the country becomes none.
    Fields hello = with(with(FakePeer::hello("Mal\x01lo\nry\xff"), "country", "../../etc"), "pic",
                        std::string(host::OpponentProfile::kMaxPictureBytes + 1, 'p'));
    peer.say("hello", hello);
    peer.say("start");
    ASSERT_TRUE(pump({&b}, [&] { return b.count("NativeMultiMsg", "502|yes") == 1; }));
    EXPECT_EQ(b.texts("OppName"), std::vector<std::string>{"Mallory"});
    EXPECT_EQ(b.texts("OppNation"), std::vector<std::string>{"1|none"});
    EXPECT_FALSE(hf::Files::exists(b.dir.path() / "oppIcon.png"));
}

TEST_F(MatchFlowTest, AHostilePeerCannotStartTwiceScoreOutOfRangeOrForceRematches) {
    REQUIRE_REDIS(server);
    Host b(quickOptions(server, 6), "B");
    FakePeer peer(server, 6);
    ASSERT_TRUE(peer.pairWith(b, true));
    peer.say("start");  // before any identity: not a start
    peer.say("hello", FakePeer::hello());
    peer.say("hello", FakePeer::hello("Second"));
    peer.say("start");
    peer.say("start");
    // Only the 2 counts. 5 and -3 are out of range, 3x has text after its number, the empty one
    // has no number, and the last is far too large.
    for (const char* pts : {"5", "-3", "3x", "", "2", "99999999999"}) peer.say("goal", {{"pts", pts}, {"round", "1"}});
    peer.say("goal", {{"pts", "3"}, {"round", "2"}});                                // a later game's basket
    peer.say("goal", {{"pts", "3"}, {"round", "1"}}, host::Matchmaker::newToken());  // a third party
    peer.say("payout", {{"coins", "1000000"}});
    for (int i = 0; i < 5; ++i) peer.say("retry", {{"round", "1"}});
    // The retries were written last and the stream keeps its order, so once one is reported, b has
    // already read the goals before it.
    ASSERT_TRUE(pump({&b}, [&] { return b.count("RecvMultiRematch") >= 1; }));
    pumpFor({&b}, 0.2);
    EXPECT_EQ(b.texts("OppName"), std::vector<std::string>{"Mallory"});
    EXPECT_EQ(b.texts("NativeMultiMsg"), (std::vector<std::string>{"501|", "510|agree", "502|yes"}));  // one stake
    EXPECT_EQ(b.texts("NativeAddScore"), std::vector<std::string>{"2"});
    // Five requests for the same round are told once, and as b never agrees, it stays in the game.
    EXPECT_EQ(b.count("RecvMultiRematch"), 1);
    EXPECT_EQ(b.service->phase(), Phase::Playing);
}

TEST_F(MatchFlowTest, HostileEndMessagesAreRefusedAndTheGameSettlesOnTheBasketsReceived) {
    REQUIRE_REDIS(server);
    // An honest end for baskets of 3 and 2: two goals, score 5, and none of b's seen, because b
    // scores none.
    const Fields fair{{"round", "1"}, {"score", "5"}, {"goals", "2"}, {"seen", "0"}};
    // The peer sends baskets of 3 and 2, its end(s), then a basket of 3: that one counts only
    // when no end of the peer's was taken.
    const struct {
        const char* what;
        // A score is also held against the basket count. Two baskets of 3 make 6, so 6 is possible
        // and the end is taken, though the result keeps the 5 received; 9 cannot be made and the
        // end is refused.
        std::vector<Fields> ends;
        bool asStranger;
        // A part of the log line that names the reason, so a case cannot pass by being refused for
        // another one.
        const char* logged;
        // b scores 0. 510|0|8 is 3 + 2 + 3 with no end taken; 510|0|5 leaves out the basket sent
        // after an end that was.
        const char* settled;
    } cases[] = {
        {"a bad score", {with(fair, "score", "5x")}, false, "has a bad number", "510|0|8"},
        {"a negative score", {with(fair, "score", "-5")}, false, "has a bad number", "510|0|8"},
        {"a score two baskets cannot make", {with(fair, "score", "9")}, false, "cannot make", "510|0|8"},
        {"fewer baskets than it sent",
         {with(with(fair, "goals", "1"), "score", "3")},
         false,
         "fewer baskets",
         "510|0|8"},
        {"baskets of ours it never saw", {with(fair, "seen", "4")}, false, "never sent", "510|0|8"},
        {"another game's end", {with(fair, "round", "2")}, false, "is not of this game", "510|0|8"},
        {"an end from a third party", {fair}, true, "third party", "510|0|8"},
        {"a score that is not its baskets'", {with(fair, "score", "6")}, false, "does not add up", "510|0|5"},
        {"a second end", {fair, with(with(fair, "score", "8"), "goals", "3")}, false, "a second time", "510|0|5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Host b(quickOptions(server, 6), "B");
        FakePeer peer(server, 6);
        ASSERT_TRUE(peer.pairWith(b, true));
        peer.say("hello", FakePeer::hello());
        peer.say("start");
        ASSERT_TRUE(pump({&b}, [&] { return b.count("NativeMultiMsg", "502|yes") == 1; }));
        peer.say("goal", {{"pts", "3"}, {"round", "1"}, {"seq", "1"}});
        peer.say("goal", {{"pts", "2"}, {"round", "1"}, {"seq", "2"}});
        // Capture begins after the set-up, so the log holds only what follows the pairing.
        testing::internal::CaptureStderr();
        for (const Fields& end : c.ends) peer.say("end", end, c.asStranger ? host::Matchmaker::newToken() : "");
        peer.say("goal", {{"pts", "3"}, {"round", "1"}, {"seq", "3"}});
        // Lets b read the ends and the last basket before its own end is sent.
        pumpFor({&b}, 0.1);
        b.send("510|0|0");
        // Three messages came at the start: 501|, 510|agree and 502|yes. The fourth is the result,
        // which may need the whole silence allowance when the peer's end was refused.
        const bool settled = pump(
            {&b}, [&] { return b.count("NativeMultiMsg") == 4; }, 3);
        // The capture is closed before the ASSERT, which could otherwise leave the test with
        // stderr still captured.
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(settled);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(b.texts("NativeMultiMsg").back(), c.settled);
        EXPECT_EQ(b.count("NativeOppExit"), 0);
    }
}

TEST_F(MatchFlowTest, AnEndBeforeTheStartIsRefusedWithALogLine) {
    REQUIRE_REDIS(server);
    Host b(quickOptions(server, 6), "B");
    FakePeer peer(server, 6);
    ASSERT_TRUE(peer.pairWith(b, true));
    peer.say("hello", FakePeer::hello());
    testing::internal::CaptureStderr();
    // Well formed and for the right round; only its place before the start is wrong.
    peer.say("end", {{"round", "1"}, {"score", "0"}, {"goals", "0"}, {"seen", "0"}});
    pumpFor({&b}, 0.2);
    peer.say("start");
    ASSERT_TRUE(pump({&b}, [&] { return b.count("NativeMultiMsg", "502|yes") == 1; }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("came before the start"), std::string::npos) << log;
    // Refused, not remembered: the real end of the game is still taken.
    peer.say("goal", {{"pts", "2"}, {"round", "1"}, {"seq", "1"}});
    // Agrees with the one basket of 2. Had the early end been kept, this would be a second end,
    // and those are refused.
    peer.say("end", {{"round", "1"}, {"score", "2"}, {"goals", "1"}, {"seen", "0"}});
    b.send("510|0|0");
    ASSERT_TRUE(pump({&b}, [&] { return b.count("NativeMultiMsg", "510|0|2") == 1; }));
}

}  // namespace
