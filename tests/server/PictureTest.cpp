// Players' pictures through the match server: announced, checked and passed to the opponent only.

#include <gtest/gtest.h>

#include "support/TestPictures.h"
#include "tests/server/ServerFixture.h"

namespace {

using server_test::Player;

// Checks the way of a picture from one player to the other. A search announces the picture's size
// in bytes under "pic", and the bytes follow as one binary frame; the && keeps them back if the
// announcement could not be sent. The test pairs a real PNG with a fake and looks at what each
// side receives.
bool searchWithPicture(Player& p, const std::string& picture, const std::string& name) {
    return p.send({{"t", "search"},
                   {"court", 1},
                   {"rate", 50},
                   {"ball", 0},
                   {"rim", 0},
                   {"bonus", 0},
                   {"name", name},
                   {"country", "us"},
                   {"pic", picture.size()}}) &&
           p.sendBinary(picture);
}

TEST(PictureTest, APictureThatLooksLikeAPngReachesTheOpponentAndNothingElseDoes) {
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{redis.url(), server_test::quickArgs()};
    REQUIRE_MATCH_SERVERS(redis, matchd);
    const std::string png = testing_support::pngBytes(40, 30, 200, 200, 200);
    ASSERT_FALSE(png.empty());
    Player a, b;
    ASSERT_TRUE(a.join(matchd.port()));
    ASSERT_TRUE(b.join(matchd.port()));
    ASSERT_TRUE(searchWithPicture(a, png, "Alice"));
    ASSERT_TRUE(a.next("waiting"));
    // Refusing the picture does not end the search: b is still paired below.
    ASSERT_TRUE(searchWithPicture(b, "GIF89a not a png at all, but long enough to be read", "Bob"));
    auto refused = b.next("refused");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["why"], "not-png");
    auto seenByB = b.next("opponent"), seenByA = a.next("opponent");
    ASSERT_TRUE(seenByB && seenByA);
    EXPECT_EQ((*seenByB)["pic"], png.size());
    // Read right after "opponent", so the picture must be the very next frame.
    auto frame = b.read(2);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->binary);
    EXPECT_EQ(frame->data, png);
    EXPECT_EQ((*seenByA)["pic"], 0);  // b's was refused: a is sent none
    // Some frame has to arrive within 2 seconds, and it must be text.
    auto next = a.read(2);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->binary);
}

}  // namespace
