// Redirections read from a cluster node's error answers, and anything else left alone.

#include <gtest/gtest.h>

#include "server/redis/RedisRedirect.h"

namespace {

using server::RedisNode;
using server::RedisRedirect;
using server::RedisReply;

TEST(RedisRedirectTest, ReadsMovedAndAsk) {
    const RedisNode from{"10.0.0.5", 7000};
    const struct {
        const char* text;
        RedisRedirect::Kind kind;
        int slot;
        RedisNode node;
    } cases[] = {
        {"MOVED 3999 127.0.0.1:6381", RedisRedirect::Kind::Moved, 3999, {"127.0.0.1", 6381}},
        {"ASK 0 127.0.0.1:30002", RedisRedirect::Kind::Ask, 0, {"127.0.0.1", 30002}},
        {"MOVED 16383 :6390", RedisRedirect::Kind::Moved, 16383, {"10.0.0.5", 6390}},  // same host as `from`
        {"ASK 12 [::1]:7001", RedisRedirect::Kind::Ask, 12, {"::1", 7001}},
    };
    for (const auto& c : cases) {
        const auto r = RedisRedirect::parse(RedisReply::error(c.text), from);
        // Ends the test on a failed parse, before `r` is dereferenced below.
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->kind, c.kind) << c.text;
        EXPECT_EQ(r->slot, c.slot) << c.text;
        EXPECT_EQ(r->node, c.node) << c.text;
    }
}

TEST(RedisRedirectTest, LeavesOtherAndMalformedAnswersAlone) {
    const RedisNode from{"127.0.0.1", 7000};
    // Slot 16384 is one past the last, 16383. "MOVEDX" and "ERR MOVED" show that the kind must be
    // a whole word and come first; a missing or out-of-range port refuses the whole answer.
    for (const char* text : {"MOVED", "MOVED 3999", "MOVED 16384 127.0.0.1:6381", "MOVED -1 127.0.0.1:6381",
                             "MOVED x 127.0.0.1:6381", "ASK 5 127.0.0.1", "ASK 5 127.0.0.1:0", "ASK 5 127.0.0.1:99999",
                             "MOVEDX 5 127.0.0.1:6381", "ERR MOVED 5 127.0.0.1:6381", "NOSCRIPT No matching script"})
        EXPECT_FALSE(RedisRedirect::parse(RedisReply::error(text), from)) << text;
    RedisReply status;
    status.type = RedisReply::Type::Status;
    // The same text parses as an error in the test above, so the type alone makes the difference
    // here.
    status.text = "MOVED 3999 127.0.0.1:6381";  // only an error answer redirects
    EXPECT_FALSE(RedisRedirect::parse(status, from));
}

}  // namespace
