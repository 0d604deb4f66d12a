// The match-server setting: what parses, what is refused, and that logs never show a password.

#include <gtest/gtest.h>

#include "host/online/MatchServerUrl.h"

namespace {

using host::MatchServerUrl;

TEST(MatchServerUrlTest, ParsesTheForms) {
    const struct {
        const char* text;
        const char* host;
        int port;
        const char* user;
        const char* password;
        const char* redacted;
    } cases[] = {
        {"redis://127.0.0.1:6400", "127.0.0.1", 6400, "", "", "redis://127.0.0.1:6400"},
        {"redis://localhost", "localhost", 6379, "", "", "redis://localhost:6379"},
        {"redis://match.example:7000/", "match.example", 7000, "", "", "redis://match.example:7000"},
        {"redis://secret@h:1", "h", 1, "", "secret", "redis://***@h:1"},
        {"redis://game:p%40ss:w@h:6379", "h", 6379, "game", "p@ss:w", "redis://game:***@h:6379"},
        {"redis://[::1]:6380", "::1", 6380, "", "", "redis://[::1]:6380"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = MatchServerUrl::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->user, c.user);
        EXPECT_EQ(url->password, c.password);
        EXPECT_EQ(url->redacted(), c.redacted);
    }
}

TEST(MatchServerUrlTest, RefusesMalformedSettingsWithoutRepeatingThePassword) {
    for (const char* text : {"", "127.0.0.1:6379", "http://h:1", "redis://", "redis://h:0", "redis://h:65536",
                             "redis://h:12x", "redis://h:1/2", "redis://h:1?db=2", "redis://user:@h:1",
                             "redis://u:p%4@h:1", "redis://h;rm -rf:1", "redis://[::1:6379"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(MatchServerUrl::parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(MatchServerUrl::parse("redis://u:hunter2@h:99999", &error));
    EXPECT_EQ(error.find("hunter2"), std::string::npos);
}

}  // namespace
