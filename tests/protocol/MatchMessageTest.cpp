// The match protocol's messages: each kind round-trips through its text, and every field a
// hostile sender could bend is refused or cleaned.

#include <gtest/gtest.h>

#include <string>

#include "protocol/MatchMessage.h"

namespace {

using protocol::DecodedMessage;
using protocol::Direction;
using protocol::Kind;
using protocol::MatchMessage;

// Decodes as the server does. The direction matters because a kind that only a server sends is
// refused here.
DecodedMessage up(const std::string& text) {
    return MatchMessage::decode(text, Direction::ToServer);
}
// Decodes as a game does when it hears from the server.
DecodedMessage down(const std::string& text) {
    return MatchMessage::decode(text, Direction::ToClient);
}

// Encodes each message, decodes the text and encodes the result again. The numbers sit at or near
// their upper limits, such as court 6, where the refusal test below has court 7 turned away.
TEST(MatchMessageTest, EveryKindRoundTripsInItsDirection) {
    MatchMessage search = MatchMessage::make(Kind::Search);
    search.court = 6;
    search.rate = 100;
    search.ball = 3;
    search.rim = 3;
    search.bonus = 5;
    search.name = "Kim";
    search.country = "kr";
    // The largest picture size allowed must itself pass, so the limit is inclusive.
    search.pic = static_cast<int>(protocol::kMaxPictureBytes);
    MatchMessage hello = MatchMessage::make(Kind::Hello);
    hello.v = protocol::kVersion;
    hello.id = std::string(32, 'a');
    hello.token = std::string(64, 'f');
    MatchMessage goal = MatchMessage::make(Kind::Goal);
    goal.n = 12;
    goal.pts = 3;
    goal.round = 1;
    // Set for both directions, but it is written only when the basket goes down to a client.
    goal.at = "1700000000000-12";
    MatchMessage opponent = MatchMessage::make(Kind::Opponent);
    opponent.match = "00112233445566778899aabbccddeeff";
    opponent.name = "Bob";
    opponent.country = "none";
    opponent.rate = 48;
    opponent.first = 1;
    // The word final is special only in class and virtual function declarations, so it can name a
    // variable.
    MatchMessage final = MatchMessage::make(Kind::Final);
    final.mine = 30;
    final.theirs = 27;
    final.round = 2;
    final.at = "5-0";
    const struct {
        MatchMessage message;
        Direction direction;
    } cases[] = {
        {search, Direction::ToServer},
        {hello, Direction::ToServer},
        {goal, Direction::ToServer},
        {goal, Direction::ToClient},
        {opponent, Direction::ToClient},
        {final, Direction::ToClient},
        {MatchMessage::refusal("goal", "rate"), Direction::ToClient},
    };
    for (const auto& c : cases) {
        const std::string text = c.message.encode(c.direction);
        SCOPED_TRACE(text);
        const DecodedMessage d = MatchMessage::decode(text, c.direction);
        ASSERT_TRUE(d.ok) << d.why;
        // Compares the texts, not the structs, because a field that is not sent in this direction,
        // like the mark of a basket going up, is rightly lost on the way.
        EXPECT_EQ(d.message.encode(c.direction), text);
        EXPECT_EQ(d.message.kind, c.message.kind);
    }
    // A basket sent up carries no mark; one sent down does.
    EXPECT_EQ(goal.encode(Direction::ToServer), R"({"n":12,"pts":3,"round":1,"t":"goal"})");
}

// The reason tells which check failed: size, JSON, kind, or "field-" and the field's name. Size
// comes before parsing, since a frame of spaces one byte over the limit is "too-large" and not
// "not-json". An array is valid JSON but still "not-json", because a message must be an object. A
// missing field gets the same reason as a bad one. Numbers are not converted: "3" and 2.5 are both
// refused as points, and 18446744073709551615, which would wrap to -1 in a signed 64-bit integer,
// is refused as n.
TEST(MatchMessageTest, MalformedAndOutOfRangeMessagesAreRefusedWithAReason) {
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {std::string(protocol::kMaxFrameBytes + 1, ' '), "too-large"},
        {"", "not-json"},
        {"[1,2]", "not-json"},
        {R"({"t":"goal","n":1,"pts":3)", "not-json"},
        {"{\"t\":\"hello\",\"v\":1,\"id\":\"\xff\"}", "not-json"},  // not UTF-8
        {R"({"n":1,"pts":3})", "kind"},
        {R"({"t":"payout","coins":1000000})", "kind"},
        {R"({"t":"welcome","id":"00000000000000000000000000000000"})", "kind"},  // a server's kind
        {R"({"t":"goal","n":1,"pts":4,"round":1})", "field-pts"},
        {R"({"t":"goal","n":1,"pts":"3","round":1})", "field-pts"},
        {R"({"t":"goal","n":1,"pts":2.5,"round":1})", "field-pts"},
        {R"({"t":"goal","n":0,"pts":2,"round":1})", "field-n"},
        {R"({"t":"goal","n":18446744073709551615,"pts":2,"round":1})", "field-n"},
        {R"({"t":"goal","pts":2,"round":1})", "field-n"},
        {R"({"t":"end","score":-1,"round":1})", "field-score"},
        {R"({"t":"search","court":7,"rate":5,"ball":0,"rim":0,"bonus":0,"name":"a","country":"us","pic":0})",
         "field-court"},
        {R"({"t":"search","court":1,"rate":5,"ball":0,"rim":0,"bonus":0,"name":"a","country":"us","pic":262145})",
         "field-pic"},
        {R"({"t":"search","court":1,"rate":5,"ball":0,"rim":0,"bonus":0,"name":")" + std::string(65, 'x') +
             R"(","country":"us","pic":0})",
         "field-name"},
        {R"({"t":"hello","v":1,"id":"0123456789abcdef0123456789abcdef"})", "field-token"},
        {R"({"t":"hello","v":1,"id":"0123456789ABCDEF0123456789ABCDEF","token":")" + std::string(64, '0') + "\"}",
         "field-id"},
        {R"({"t":"resume","match":"../../etc/passwd"})", "field-match"},
        {R"({"t":"resume","match":"00112233445566778899aabbccddeeff","at":"1-2-3"})", "field-at"},
        {R"({"t":"score","board":5,"value":1,"name":"a"})", "field-board"},
    };
    for (const auto& c : cases) {
        // The first case is longer than a whole frame, so the trace shows only the start of each
        // text.
        SCOPED_TRACE(c.text.substr(0, 120));
        const DecodedMessage d = up(c.text);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.why, c.why);
    }
}

TEST(MatchMessageTest, NamesAndCountriesAreCleanedNotRefused) {
    const auto d = up(R"({"t":"score","board":1,"value":5,"name":"  Ma\u0001l\nlory  "})");
    ASSERT_TRUE(d.ok) << d.why;
    EXPECT_EQ(d.message.name, "Mallory");
    const auto e = down(R"({"t":"opponent","match":"00112233445566778899aabbccddeeff","name":"\u0007",)"
                        R"("country":"../x","ball":0,"rim":0,"bonus":0,"rate":0,"first":0,"pic":0})");
    ASSERT_TRUE(e.ok) << e.why;
    EXPECT_EQ(e.message.name, "Player");
    EXPECT_EQ(e.message.country, "none");
    // Unknown fields are left for later versions, not refused.
    EXPECT_TRUE(up(R"({"t":"ping","seq":1,"later":true})").ok);
}

// Both arguments are replaced when they are not plain lower-case words: the first has capitals, a
// line break and a quote, the second a space and an exclamation mark. Text from a sender is
// therefore not echoed in a refusal, and the result still decodes on the client.
TEST(MatchMessageTest, RefusalsCarryOnlyWordsOfTheirOwn) {
    const MatchMessage r = MatchMessage::refusal("GOAL\n\"x", "too fast!");
    EXPECT_EQ(r.of, "unknown");
    EXPECT_EQ(r.why, "refused");
    EXPECT_TRUE(down(r.encode(Direction::ToClient)).ok);
}

TEST(MatchMessageTest, BoardsAreNamedByNumberOrMessageKind) {
    // Must come first and stop the test: two null results would compare equal on the next line and
    // hide a missing board.
    ASSERT_NE(protocol::boardOf(1), nullptr);
    // Compares pointers, so the board number and the message kind must lead to the very same
    // entry, not to two equal ones.
    EXPECT_EQ(protocol::boardOf(1), protocol::boardOf(301));
    EXPECT_STREQ(protocol::boardOf(304)->key, "challenge");
    EXPECT_EQ(protocol::boardOf(305), nullptr);
    EXPECT_EQ(protocol::boardOf(0), nullptr);
}

}  // namespace
