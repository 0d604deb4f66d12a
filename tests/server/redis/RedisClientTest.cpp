// RedisClient against one real redis-server: every command goes there, scripts load themselves,
// keys of two slots are refused as a cluster would, the login is never shown, and what happens to
// a command whose answer is late or lost.

#include <gtest/gtest.h>

#include "server/redis/RedisClient.h"
#include "server/redis/RedisScript.h"
#include "support/RedisServer.h"

namespace {

using server::RedisClient;
using server::RedisClientOptions;
using server::RedisCommand;
using server::RedisNode;
using server::RedisReply;
using testing_support::RedisServer;

#define REQUIRE_REDIS(server)                                         \
    do {                                                              \
        if (!(server).installed()) GTEST_SKIP() << (server).whyNot(); \
        ASSERT_TRUE((server).available()) << (server).whyNot();       \
    } while (0)

RedisNode nodeOf(const RedisServer& s) {
    return RedisNode{"127.0.0.1", s.port()};
}

RedisCommand on(std::string key, std::vector<std::string> args) {
    RedisCommand c;
    c.args = std::move(args);
    c.keys = {std::move(key)};
    return c;
}

RedisClientOptions quick() {
    RedisClientOptions o;
    o.timeouts.connectSeconds = 0.5;
    o.timeouts.commandSeconds = 0.2;
    o.outageSeconds = 3;
    o.retryPauseSeconds = 0.02;
    return o;
}

TEST(RedisClientTest, OneRedisTakesEveryCommandInOrder) {
    RedisServer redis;
    REQUIRE_REDIS(redis);
    RedisClient client({nodeOf(redis)}, quick());
    EXPECT_EQ(client.run(on("greeting", {"SET", "greeting", "hello"})).text, "OK");
    EXPECT_EQ(client.mode(), RedisClient::Mode::Single);
    EXPECT_EQ(client.run(on("greeting", {"GET", "greeting"})).text, "hello");
    EXPECT_EQ(client.run(RedisCommand{{"PING"}}).text, "PONG");  // no key: any node
    // One pipeline over many keys: answers in the order asked, each counter counting up.
    std::vector<RedisCommand> batch;
    for (int i = 0; i < 300; ++i) {
        const std::string key = "count:" + std::to_string(i % 7);
        batch.push_back(on(key, {"INCR", key}));
    }
    const auto replies = client.pipeline(batch);
    ASSERT_EQ(replies.size(), batch.size());
    for (int i = 0; i < 300; ++i) EXPECT_EQ(replies[static_cast<std::size_t>(i)].integer, i / 7 + 1) << i;
    EXPECT_EQ(client.stats().moved + client.stats().resent + client.stats().failed, 0);
}

TEST(RedisClientTest, RefusesKeysOfTwoSlotsAsAClusterWould) {
    RedisServer redis;
    REQUIRE_REDIS(redis);
    RedisClient client({nodeOf(redis)}, quick());
    RedisCommand both{{"MSET", "left", "1", "right", "2"}, {"left", "right"}};
    const RedisReply refused = client.run(both);
    EXPECT_TRUE(refused.isError("CROSSSLOT")) << refused.text;
    EXPECT_EQ(redis.call({"EXISTS", "left"}).integer, 0);  // never sent
    // One hash tag: one slot, accepted.
    RedisCommand tagged{{"MSET", "{q}left", "1", "{q}right", "2"}, {"{q}left", "{q}right"}};
    EXPECT_EQ(client.run(tagged).text, "OK");
    EXPECT_TRUE(client.run(RedisCommand{}).isError("ERR"));  // an empty command
}

TEST(RedisClientTest, ScriptsLoadWhereTheyAreMissing) {
    RedisServer redis;
    REQUIRE_REDIS(redis);
    RedisClient client({nodeOf(redis)}, quick());
    const server::RedisScript script("return redis.call('INCRBY', KEYS[1], ARGV[1])");
    EXPECT_EQ(client.runScript(script, {"{q}total"}, {"5"}).integer, 5);  // NOSCRIPT, loaded, run
    EXPECT_EQ(redis.call({"SCRIPT", "LOAD", script.lua()}).text, script.sha());
    EXPECT_EQ(client.runScript(script, {"{q}total"}, {"2"}).integer, 7);
    EXPECT_EQ(redis.call({"SCRIPT", "FLUSH"}).text, "OK");  // as after a restart or a failover
    EXPECT_EQ(client.runScript(script, {"{q}total"}, {"1"}).integer, 8);
    const server::RedisScript broken("return redis.error_reply('BAD the script says no')");
    EXPECT_TRUE(client.runScript(broken, {"{q}total"}, {}).isError("BAD"));
    const server::RedisScript crossing("return 1");
    EXPECT_TRUE(client.runScript(crossing, {"{q}a", "{r}b"}, {}).isError("CROSSSLOT"));
    EXPECT_EQ(client.stats().failed, 0);
}

TEST(RedisClientTest, LogsInAndNeverShowsThePassword) {
    const std::string password = "pw-7f3a9c1e-never-logged";
    RedisServer redis({"--requirepass", password});
    REQUIRE_REDIS(redis);
    std::string log;  // every client's log lines
    RedisClientOptions options = quick();
    options.log = [&log](server::RedisLogLevel, const std::string& line) { log += line + "\n"; };
    options.login.password = password;
    RedisClient good({nodeOf(redis)}, options);
    EXPECT_EQ(good.run(on("k", {"SET", "k", "v"})).text, "OK");

    options.login.password = "wrong-" + password;
    RedisClient wrong({nodeOf(redis)}, options);
    const RedisReply refused = wrong.run(on("k", {"GET", "k"}));
    options.login.password.clear();
    RedisClient none({nodeOf(redis)}, options);
    const RedisReply unauthenticated = none.run(on("k", {"GET", "k"}));

    EXPECT_EQ(refused.type, RedisReply::Type::Failed);
    EXPECT_EQ(unauthenticated.type, RedisReply::Type::Failed);
    EXPECT_EQ(wrong.stats().resent, 0);  // a refused login is not waited out
    EXPECT_NE(log.find("login refused"), std::string::npos) << log;
    EXPECT_NE(log.find("NOAUTH"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
}

TEST(RedisClientTest, ALoginWithoutClusterRightsIsServedAsOneRedis) {
    RedisServer redis({"--user", "matchd", "on", ">pw-matchd", "~hf:*", "+@all", "-cluster"});
    REQUIRE_REDIS(redis);
    RedisClientOptions options = quick();
    options.login = {"matchd", "pw-matchd"};
    RedisClient client({nodeOf(redis)}, options);
    EXPECT_EQ(client.run(on("hf:k", {"SET", "hf:k", "v"})).text, "OK");
    EXPECT_EQ(client.mode(), RedisClient::Mode::Single);
    EXPECT_TRUE(client.run(on("other", {"SET", "other", "v"})).isError("NOPERM"));  // its rights still hold
}

TEST(RedisClientTest, ALateAnswerIsAskedAgainOnlyWhenThatIsHarmless) {
    RedisServer redis;
    REQUIRE_REDIS(redis);
    RedisClient client({nodeOf(redis)}, quick());
    ASSERT_EQ(client.run(on("count", {"SET", "count", "0"})).text, "OK");

    // Writes held for 600 ms: INCR outlasts its 0.2 s timeout and may yet run, so it is not sent again.
    ASSERT_EQ(redis.call({"CLIENT", "PAUSE", "600", "WRITE"}).text, "OK");
    const RedisReply incr = client.run(on("count", {"INCR", "count"}));
    EXPECT_EQ(incr.type, RedisReply::Type::Failed);
    EXPECT_EQ(client.stats().lostAnswers, 1);
    EXPECT_EQ(client.stats().resent, 0);

    // Everything held: a GET is harmless to ask again, and gets its answer once the pause ends.
    ASSERT_EQ(redis.call({"CLIENT", "PAUSE", "600", "ALL"}).text, "OK");
    RedisCommand get = on("count", {"GET", "count"});
    get.repeatable = true;
    const RedisReply value = client.run(get);
    ASSERT_TRUE(value.isString());
    EXPECT_LE(std::stoi(value.text), 1);  // the lost INCR ran at most once
    EXPECT_GE(client.stats().resent, 1);
}

TEST(RedisClientTest, ABlockingReadWaitsPastTheCommandTimeout) {
    RedisServer redis;
    REQUIRE_REDIS(redis);
    RedisClient client({nodeOf(redis)}, quick());
    RedisCommand read = on("{m}log", {"XREAD", "BLOCK", "500", "STREAMS", "{m}log", "$"});
    read.waitSeconds = 0.5;
    EXPECT_EQ(client.run(read).type, RedisReply::Type::Nil);  // nothing came in 500 ms: an answer, not a timeout
    read.waitSeconds = 0;
    EXPECT_EQ(client.run(read).type, RedisReply::Type::Failed);  // 0.2 s is too short for it
}

TEST(RedisClientTest, NobodyThereFailsOnceTheOutageTimeIsOver) {
    int port = 0;
    {
        RedisServer gone;  // a port that was just free
        REQUIRE_REDIS(gone);
        port = gone.port();
    }
    std::string log;
    RedisClientOptions options = quick();
    options.outageSeconds = 0.3;
    options.log = [&log](server::RedisLogLevel, const std::string& line) { log += line + "\n"; };
    RedisClient client({RedisNode{"127.0.0.1", port}}, options);
    EXPECT_EQ(client.run(on("k", {"GET", "k"})).type, RedisReply::Type::Failed);
    EXPECT_EQ(client.mode(), RedisClient::Mode::Unknown);
    EXPECT_EQ(client.stats().failed, 1);
    EXPECT_NE(log.find("failed (Connection refused)"), std::string::npos) << log;
}

}  // namespace
