// The routing rules on their own, without a server: where a command goes, and what each answer
// (or its absence) makes of it.

#include <gtest/gtest.h>

#include "server/redis/ClusterRouter.h"
#include "server/redis/ClusterSlot.h"
#include "server/redis/RedisScript.h"
#include "support/RedisReplies.h"

namespace {

using testing_support::arrayReply;
using testing_support::integerReply;
using testing_support::stringReply;

using server::ClusterRouter;
using server::RedisCommand;
using server::RedisDelivery;
using server::RedisNode;
using server::RedisReply;
using Next = ClusterRouter::Next;

// Feeds ClusterRouter made-up slot maps, replies and delivery outcomes, and checks which node a
// command goes to and which Next step follows; nothing is sent anywhere. The fixture loads a map
// of three masters in its constructor, so its tests start in cluster mode. A Route taken from
// routeOf is then passed through the answers to one command and carries what they changed, while
// the router's map, node states and counters are shared by all routes. The last test needs routers
// that have no map yet, so it builds its own.
const RedisNode kA{"127.0.0.1", 7000}, kB{"127.0.0.1", 7001}, kC{"127.0.0.1", 7002};

// One entry of a CLUSTER SLOTS answer: first slot, last slot (inclusive), then the master as
// [host, port, id], with no replicas.
RedisReply range(int first, int last, const RedisNode& n) {
    return arrayReply({integerReply(first), integerReply(last),
                       arrayReply({stringReply(n.host), integerReply(n.port), stringReply("id")})});
}

// A router that has read a map of three masters: A 0-5460, B 5461-10922, C 10923-16383.
class ClusterRouterTest : public ::testing::Test {
protected:
    // The 3 is the number of redirections one command may follow; RedirectionsAreBounded counts on
    // it.
    ClusterRouterTest() : router({kA}, 3, [this](server::RedisLogLevel, const std::string& l) { log += l + "\n"; }) {
        const RedisReply slots = arrayReply({range(0, 5460, kA), range(5461, 10922, kB), range(10923, 16383, kC)});
        // ASSERT_* cannot be used in a constructor, so a map that is not taken is reported here
        // and the test body still runs.
        EXPECT_EQ(router.takeMap(kA, RedisDelivery::Answered, slots, ""), ClusterRouter::MapAnswer::Taken);
    }
    // A refused command fails the test with the refusal's text, yet a default Route comes back so
    // that the test can go on. Tests that expect a refusal call router.route themselves.
    ClusterRouter::Route routeOf(const RedisCommand& c) {
        RedisReply refusal;
        auto r = router.route(c, refusal);
        EXPECT_TRUE(r) << refusal.text;
        return r.value_or(ClusterRouter::Route{});
    }
    // The key is given twice: among the arguments that would be sent, and in the list of keys that
    // decides the slot. `repeatable` marks a command that may go again after its answer was lost.
    static RedisCommand on(const std::string& key, bool repeatable = false) {
        return RedisCommand{{"GET", key}, {key}, repeatable};
    }

    // Declared before the router, whose log callback appends to it, so it is built first and
    // destroyed last.
    std::string log;
    ClusterRouter router;
};

TEST_F(ClusterRouterTest, ACommandGoesToTheMasterOfItsSlot) {
    EXPECT_EQ(router.mode(), ClusterRouter::Mode::Cluster);
    EXPECT_EQ(*router.target(routeOf(on("bar"))), kA);                   // slot 5061
    EXPECT_EQ(*router.target(routeOf(on("hf:{queue:3}:byrate"))), kB);   // slot 8915
    EXPECT_EQ(*router.target(routeOf(on("foo"))), kC);                   // slot 12182
    EXPECT_NE(router.target(routeOf(RedisCommand{{"PING"}})), nullptr);  // no key: any node
    RedisReply refusal;
    // "foo" is slot 12182 and "bar" slot 5061: no single slot holds both, so no route is given and
    // the refusal carries the error a cluster would send.
    EXPECT_FALSE(router.route(RedisCommand{{"MGET", "foo", "bar"}, {"foo", "bar"}}, refusal));
    EXPECT_TRUE(refusal.isError("CROSSSLOT"));
    EXPECT_FALSE(router.route(RedisCommand{}, refusal));
}

TEST_F(ClusterRouterTest, MovedPatchesTheMapAndAsksForANewOne) {
    auto route = routeOf(on("foo"));
    // Slot 12182 was C's by the map and the answer names port 7001, which is B. The route taken
    // before the answer follows the change as well, so the same command can simply be sent again.
    EXPECT_EQ(router.answered(route, RedisReply::error("MOVED 12182 127.0.0.1:7001"), kC, on("foo")), Next::Send);
    EXPECT_EQ(*router.target(route), kB);
    EXPECT_EQ(*router.target(routeOf(on("foo"))), kB);        // for every command of that slot
    // This key is slot 12739, also in C's range 10923-16383, so it would move too if the whole
    // range were patched.
    EXPECT_EQ(*router.target(routeOf(on("123456789"))), kC);  // only that slot
    EXPECT_EQ(router.stats().moved, 1);
}

TEST_F(ClusterRouterTest, AskSendsOneCommandElsewhereAndLeavesTheMap) {
    auto route = routeOf(on("foo"));
    EXPECT_EQ(router.answered(route, RedisReply::error("ASK 12182 127.0.0.1:7001"), kC, on("foo")), Next::Send);
    // The detour is kept in this route alone: a new route for the same key, on the next line,
    // still leads to C.
    EXPECT_EQ(*router.target(route), kB);
    EXPECT_EQ(*router.target(routeOf(on("foo"))), kC);
    EXPECT_EQ(router.answered(route, stringReply("value"), kB, on("foo")), Next::Done);
    EXPECT_EQ(*router.target(route), kC);  // the ASK was for once
    EXPECT_EQ(router.stats().asked, 1);
    // An ASK leaves the slot's owner as it was, so the map is not out of date.
    EXPECT_FALSE(router.wantsMap());
}

TEST_F(ClusterRouterTest, RedirectionsAreBounded) {
    auto route = routeOf(on("foo"));
    const RedisReply moved = RedisReply::error("MOVED 12182 127.0.0.1:7001");
    // One route goes through all four answers. The first three use up the limit of 3, so the next
    // MOVED is handed to the caller as the command's result instead of being followed, and two
    // nodes pointing at each other cannot keep a command going forever.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(router.answered(route, moved, kC, on("foo")), Next::Send);
    EXPECT_EQ(router.answered(route, moved, kC, on("foo")), Next::Done);  // the fourth is its answer
}

TEST_F(ClusterRouterTest, BusyAnswersWaitAndOthersAreFinal) {
    // The first four errors tell of a state that can pass, so the same command is worth sending
    // again after a pause. The rest would come back the same each time.
    const struct {
        const char* error;
        Next next;
    } cases[] = {
        {"TRYAGAIN Multiple keys request during rehashing of slot", Next::SendAfterPause},
        {"CLUSTERDOWN The cluster is down", Next::SendAfterPause},
        {"LOADING Redis is loading the dataset in memory", Next::SendAfterPause},
        {"MASTERDOWN Link with MASTER is down", Next::SendAfterPause},
        {"ERR wrong number of arguments", Next::Done},
        {"WRONGTYPE Operation against a key holding the wrong kind of value", Next::Done},
        {"NOSCRIPT No matching script", Next::Done},  // not a script call: nothing to load
    };
    for (const auto& c : cases) {
        auto route = routeOf(on("foo"));
        EXPECT_EQ(router.answered(route, RedisReply::error(c.error), kC, on("foo")), c.next) << c.error;
    }
}

TEST_F(ClusterRouterTest, AMissingScriptIsLoadedOncePerNode) {
    const server::RedisScript script("return 1");
    RedisCommand call{{"EVALSHA", script.sha(), "1", "foo"}, {"foo"}};
    // The command only points to the script, so the script must outlive it. Without this pointer a
    // NOSCRIPT is final, as in the table of the test above.
    call.script = &script;
    auto route = routeOf(call);
    const RedisReply missing = RedisReply::error("NOSCRIPT No matching script. Please use EVAL.");
    EXPECT_EQ(router.answered(route, missing, kC, call), Next::LoadScript);
    // Loads are remembered per node: a second NOSCRIPT from C ends the command rather than loading
    // in a loop, while B, which has not been tried, still gets its load.
    EXPECT_EQ(router.answered(route, missing, kC, call), Next::Done);        // loaded there, still missing
    EXPECT_EQ(router.answered(route, missing, kB, call), Next::LoadScript);  // a promoted replica
}

TEST_F(ClusterRouterTest, WhatGoesAgainWhenNoAnswerCame) {
    // A command that was never sent cannot have run, so it goes again even if it is not
    // repeatable. A lost one may have run, so only a repeatable one does. A refused login ends
    // even a repeatable command, since sending it again would meet the same refusal.
    const struct {
        const char* what;
        RedisDelivery delivery;
        bool repeatable;
        Next next;
    } cases[] = {
        {"never sent", RedisDelivery::NotSent, false, Next::SendAfterPause},
        {"lost, repeatable", RedisDelivery::Lost, true, Next::SendAfterPause},
        {"lost, may have run", RedisDelivery::Lost, false, Next::Done},
        {"login refused", RedisDelivery::LoginRefused, true, Next::Done},
    };
    for (const auto& c : cases) {
        auto route = routeOf(on("foo", c.repeatable));
        EXPECT_EQ(router.unanswered(route, c.delivery, kC, on("foo", c.repeatable), "gone"), c.next) << c.what;
    }
    // The router is shared by the four cases, so these are totals: resent counts the first two,
    // lostAnswers the third alone, and failed the last two.
    EXPECT_EQ(router.stats().resent, 2);
    EXPECT_EQ(router.stats().lostAnswers, 1);
    EXPECT_EQ(router.stats().failed, 2);
    EXPECT_NE(log.find("not sent again"), std::string::npos) << log;
}

TEST_F(ClusterRouterTest, AFailedNodeIsAskedForTheMapLast) {
    // A is both the only seed and the first master. A failure moves it to the back of the list
    // without dropping it, and one answer restores its place.
    EXPECT_EQ(router.mapSources().front(), kA);
    router.nodeFailed(kA, "Connection refused");
    EXPECT_EQ(router.mapSources().back(), kA);
    EXPECT_NE(log.find("127.0.0.1:7000 failed (Connection refused)"), std::string::npos) << log;
    router.nodeAnswered(kA);
    EXPECT_EQ(router.mapSources().front(), kA);
}

TEST(ClusterRouterMapTest, OneRedisAndARefusedLogin) {
    // Taken with Single means the node is used as one Redis, even when only the CLUSTER command is
    // forbidden. Refused is kept for logins; anything else that yields no map leaves the mode
    // Unknown and another node to be asked.
    const struct {
        const char* what;
        RedisDelivery delivery;
        RedisReply answer;
        ClusterRouter::MapAnswer result;
        ClusterRouter::Mode mode;
    } cases[] = {
        {"cluster support disabled", RedisDelivery::Answered,
         RedisReply::error("ERR This instance has cluster support disabled"), ClusterRouter::MapAnswer::Taken,
         ClusterRouter::Mode::Single},
        {"no rights to CLUSTER", RedisDelivery::Answered,
         RedisReply::error("NOPERM this user has no permissions to run the 'cluster|slots' command"),
         ClusterRouter::MapAnswer::Taken, ClusterRouter::Mode::Single},
        {"no login", RedisDelivery::Answered, RedisReply::error("NOAUTH Authentication required."),
         ClusterRouter::MapAnswer::Refused, ClusterRouter::Mode::Unknown},
        {"wrong login", RedisDelivery::LoginRefused, RedisReply(), ClusterRouter::MapAnswer::Refused,
         ClusterRouter::Mode::Unknown},
        {"unreachable", RedisDelivery::NotSent, RedisReply(), ClusterRouter::MapAnswer::AskAnother,
         ClusterRouter::Mode::Unknown},
        {"a broken map", RedisDelivery::Answered, stringReply("garbage"), ClusterRouter::MapAnswer::AskAnother,
         ClusterRouter::Mode::Unknown},
    };
    for (const auto& c : cases) {
        // A new router for each case, since takeMap changes the mode and the next case must start
        // from Unknown.
        ClusterRouter router({kA}, 3, [](server::RedisLogLevel, const std::string&) {});
        EXPECT_EQ(router.takeMap(kA, c.delivery, c.answer, "why"), c.result) << c.what;
        EXPECT_EQ(router.mode(), c.mode) << c.what;
        ClusterRouter::Route route;
        // Filled in by hand, as most of these cases have no node to route to. In Single mode slot
        // 12182 leads to A although no map names an owner for it.
        route.slot = server::clusterSlot("foo");
        if (c.mode == ClusterRouter::Mode::Single) {
            EXPECT_EQ(*router.target(route), kA) << c.what;
        } else {
            // No node for it: failed at once after a refused login, else waited for.
            const Next expected = c.result == ClusterRouter::MapAnswer::Refused ? Next::Done : Next::SendAfterPause;
            EXPECT_EQ(router.unrouted(route), expected) << c.what;
        }
    }
}

}  // namespace
