// The --redis setting: one Redis or a cluster's seed nodes, with the login, parsed and checked;
// its log form never shows the password.

#include <gtest/gtest.h>

#include "server/RedisUrl.h"

namespace {

using matchd::RedisUrl;

TEST(RedisUrlTest, OneNodeOrSeedNodesWithOneLogin) {
    struct Case {
        const char* text;
        std::vector<std::string> seeds;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {"redis://127.0.0.1:6390", {"127.0.0.1:6390"}, "", ""},
        {"redis://redis.internal", {"redis.internal:6379"}, "", ""},
        {"redis://matchd:p%40ss@10.0.0.1:7000,10.0.0.2:7001,10.0.0.3",
         {"10.0.0.1:7000", "10.0.0.2:7001", "10.0.0.3:6379"},
         "matchd",
         "p@ss"},
        {"redis://[::1]:7000,[::1]:7001/", {"[::1]:7000", "[::1]:7001"}, "", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto url = RedisUrl::parse(c.text, &error);
        ASSERT_TRUE(url) << c.text << ": " << error;
        std::vector<std::string> seeds;
        for (const auto& node : url->seeds()) seeds.push_back(node.text());
        EXPECT_EQ(seeds, c.seeds) << c.text;
        EXPECT_EQ(url->user, c.user) << c.text;
        EXPECT_EQ(url->password, c.password) << c.text;
    }
}

TEST(RedisUrlTest, AMalformedNodeAnywhereInTheListIsRefusedWithoutThePassword) {
    for (const char* text : {"redis://secret@a:1,,b:2", "redis://secret@a:1,b:99999", "redis://secret@a:1,b c:2",
                             "redis://secret@a:1,", "redis://secret@,a:1", "redis://secret@a:1,[::1"}) {
        std::string error;
        EXPECT_FALSE(RedisUrl::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    }
}

TEST(RedisUrlTest, TheLogFormListsEveryNodeAndHidesThePassword) {
    auto url = RedisUrl::parse("redis://matchd:secret@a:7000,b:7001");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->redacted(), "redis://matchd:***@a:7000,b:7001");
}

}  // namespace
