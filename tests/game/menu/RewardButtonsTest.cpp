// The rewarded-video buttons' pictures and taps, and the short player code beside them.

#include "MenuFixture.h"
#include "game/menu/RewardADBt.h"
#include "game/menu/RewardText.h"

namespace menu_test {

namespace {
// These tests check the static lookups on their own and then the same results on the opened menu.
// The store is filled before open(), so the screen shows the values under test.
const std::string kVideoBt = "SafeArea/BottomBar/RewardADBt_Main";
}

using RewardButtons = MenuFixture;

TEST_F(RewardButtons, PictureFollowsTheLanguage) {
    EXPECT_EQ(game::RewardADBt::pictureFor(0), "UI/2_result/RewardAD/ad_reward_result_en");
    EXPECT_EQ(game::RewardADBt::pictureFor(9), "UI/2_result/RewardAD/ad_reward_result_zh-hans");
    EXPECT_EQ(game::RewardADBt::pictureFor(16), "");
    store.iLanguageCode = 9;
    open();
    EXPECT_EQ(sprite(kVideoBt), "UI/2_result/RewardAD/ad_reward_result_zh-hans");
    // Code 16 has no picture, so the button keeps the one the screen was built with, which is the
    // English one.
    store.iLanguageCode = 16;
    open();
    EXPECT_EQ(sprite(kVideoBt), "UI/2_result/RewardAD/ad_reward_result_en");  // the screen's own
}

// Unlike the shop's video, a completed one pays nothing here, and the file's saveCount must not
// move either.
TEST_F(RewardButtons, EachTapAsksForAVideoThatGrantsNothing) {
    store.iMaxCoin = 1000000000;
    open();
    const int diamonds = store.iDiamond, coins = store.iCoin;
    const std::string file = saved("saveCount");
    h.click(kVideoBt);
    h.click(kVideoBt);
    channel().reportVideoCompleted();
    EXPECT_EQ(store.iDiamond, diamonds);
    EXPECT_EQ(store.iCoin, coins);
    EXPECT_EQ(saved("saveCount"), file);
}

// Fewer than five pieces give no code at all, while "a-b-c-d-" has an empty fifth piece and gives
// an empty code.
TEST_F(RewardButtons, ShortCodeIsTheFifthPieceOfTheUuid) {
    EXPECT_EQ(game::RewardText::shortCode("123e4567-e89b-12d3-a456-426614174000"), "426614174000");
    EXPECT_EQ(game::RewardText::shortCode("a-b-c"), std::nullopt);
    EXPECT_EQ(game::RewardText::shortCode("x"), std::nullopt);
    EXPECT_EQ(game::RewardText::shortCode("a-b-c-d-"), "");
    store.uuid = "123e4567-e89b-12d3-a456-426614174000";
    open();
    EXPECT_EQ(text("SafeArea/BottomBar/RewardText"), "426614174000");
}

}  // namespace menu_test
