// The stage result screen's rewarded-video button: shown with either result view, its picture by
// language, and each tap asking the channel bridge for a video that grants nothing.

#include "engine/platform/ChannelBridge.h"
#include "engine/ui/Image.h"
#include "game/menu/RewardADBt.h"
#include "game/play/StageFixture.h"

namespace stage_test {

namespace {
const std::string kVideoBt = "ResultPanel/RewardADBt";
}

class ResultRewardButton : public StageFixture {
protected:
    std::string picture() {
        hf::GameObject* bt = h.onCanvas(kVideoBt);
        return bt ? bt->getComponent<hf::Image>()->sprite() : "<none>";
    }
};

struct LanguageCase {
    int code;
    const char* picture;
};

class ResultRewardButtonLanguage : public ResultRewardButton, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ResultRewardButtonLanguage, ShowsWithTheResultInThePlayersLanguage) {
    // The language is stored before the level starts, so the screen is built with it already in
    // place.
    store().iLanguageCode = GetParam().code;
    startLevel(1);
    EXPECT_FALSE(h.shown(kVideoBt));
    openGate();
    runToResult();
    h.step();
    EXPECT_TRUE(h.shown(kVideoBt));
    EXPECT_EQ(picture(), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(Codes, ResultRewardButtonLanguage,
                         ::testing::Values(LanguageCase{9, "UI/2_result/RewardAD/ad_reward_result_zh-hans"},
                                           LanguageCase{15, "UI/2_result/RewardAD/ad_reward_result_tr"},
                                           // no picture for the code: the screen's own stays
                                           LanguageCase{16, "UI/2_result/RewardAD/ad_reward_result_en"}));

TEST_F(ResultRewardButton, EachTapAsksForAVideoThatGrantsNothing) {
    startLevel(1);
    openGate();
    runToResult();
    // Taken after the result has opened, so that anything the stage itself paid out is not
    // mistaken for a reward from the video.
    const int diamonds = store().iDiamond, coins = store().iCoin;
    for (int tap = 0; tap < 2; ++tap) {
        int earlier = 0;
        // A probe request goes in ahead of the tap. If the tap asks for its own video, that
        // request takes the probe's place and the completion leaves `earlier` at 0; if the tap
        // does nothing, the completion reaches the probe and `earlier` becomes 1. The second round
        // shows that a finished video does not use the button up.
        h.engine().channel().showRewardedVideo([&earlier] { ++earlier; });
        ASSERT_TRUE(h.tap(kVideoBt));
        h.engine().channel().reportVideoCompleted();
        EXPECT_EQ(earlier, 0) << "the tap did not ask for its own video";
    }
    EXPECT_EQ(store().iDiamond, diamonds);
    EXPECT_EQ(store().iCoin, coins);
    EXPECT_TRUE(h.shown("ResultPanel"));
}

}  // namespace stage_test
