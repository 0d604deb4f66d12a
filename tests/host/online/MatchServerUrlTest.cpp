// The match-server setting: what parses, what is refused, and that a Redis address is refused with
// a line saying the game talks to a match server.

#include <gtest/gtest.h>

#include "host/online/MatchServerUrl.h"

namespace {

using host::MatchServerUrl;

// Holds the server setting's parser to two tables: texts that must parse, with the parts and
// addresses derived from them, and texts that must be refused with a reason.
TEST(MatchServerUrlTest, ParsesTheForms) {
    const struct {
        const char* text;
        bool secure;
        const char* host;
        // Without a port in the text, ws gets 80 and wss gets 443.
        int port;
        // The port is written out even when it was left to the default, the path is dropped, and
        // an IPv6 host gets back the brackets that `host` does not keep.
        const char* shown;
        const char* boards;
    } cases[] = {
        {"ws://127.0.0.1:7878", false, "127.0.0.1", 7878, "ws://127.0.0.1:7878", "http://127.0.0.1:7878/boards"},
        {"ws://match.example/", false, "match.example", 80, "ws://match.example:80", "http://match.example:80/boards"},
        {"wss://match.example", true, "match.example", 443, "wss://match.example:443",
         "https://match.example:443/boards"},
        {"wss://[::1]:8443", true, "::1", 8443, "wss://[::1]:8443", "https://[::1]:8443/boards"},
        {"wss://play.example.org:8443/match", true, "play.example.org", 8443, "wss://play.example.org:8443",
         "https://play.example.org:8443/boards"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = MatchServerUrl::parse(c.text);
        // Must be fatal, as url is dereferenced below.
        ASSERT_TRUE(url);
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->text(), c.shown);
        EXPECT_EQ(url->boardsPage(), c.boards);
    }
}

TEST(MatchServerUrlTest, RefusesWhatIsNotAMatchServer) {
    for (const char* text :
         {"", "127.0.0.1:7878", "http://h:1", "ws://", "ws://h:0", "ws://h:65536", "ws://h:12x", "ws://h:1/boards",
          "ws://h:1/match?x", "ws://h:1?x=2", "ws://u:p@h:1", "ws://h;rm -rf:1", "ws://[::1:7878"}) {
        SCOPED_TRACE(text);
        // New for each text, so an earlier reason cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(MatchServerUrl::parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(MatchServerUrl::parse("redis://player:hunter2@h:6379", &error));
    EXPECT_NE(error.find("talks to a match server"), std::string::npos) << error;
    // The reason may be shown or logged, so it must not repeat the password from the address.
    EXPECT_EQ(error.find("hunter2"), std::string::npos);
}

}  // namespace
