// The scoreboard's centre panel (cross-fades, holds, game over) and its number texts.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/ScoreBoard.h"
#include "game/play/StageFixture.h"

using game::eScoreboard_ImageKind;

namespace {

class ScoreBoardTest : public stage_test::StageFixture {
protected:
    // The extra frame lets the board set up its first picture before a test looks at it. A failed
    // ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use `board` without
    // checking it.
    void SetUp() override {
        startLevel(1);
        h.step();
        board = h.scene().findObjectOfType<game::ScoreBoard>();
        ASSERT_NE(board, nullptr);
    }
    // CenterInfo holds the settled picture. During a fade the new one comes in on CenterInfo2; at
    // the end CenterInfo takes it over and CenterInfo2 is switched off.
    const std::string& front() { return board->CenterInfo->sprite(); }
    const std::string& text(const std::string& path) {
        return h.scene().find("Canvas/ScoreBoard/" + path)->getComponent<hf::Text>()->text();
    }
    // The level and target texts both stay in place and are told apart by alpha: 1 for the one on
    // show, 0 for the other.
    float opacity(const std::string& path) {
        return h.scene().find("Canvas/ScoreBoard/" + path)->getComponent<hf::Text>()->color.a;
    }
    game::ScoreBoard* board = nullptr;
};

TEST_F(ScoreBoardTest, StartsOnTheLevelPictureWithTheLevelNumber) {
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_lv");
    EXPECT_FALSE(board->CenterInfo2->gameObject().activeSelf());
    EXPECT_EQ(text("CenterInfo/LvText"), "1");
    EXPECT_EQ(text("CenterInfo/TargetText"), "30");
    EXPECT_EQ(opacity("CenterInfo/LvText"), 1.0f);
    EXPECT_EQ(opacity("CenterInfo/TargetText"), 0.0f);
    EXPECT_EQ(text("ScoreText"), "000");
    EXPECT_EQ(text("TimeText"), "40");
}

TEST_F(ScoreBoardTest, BasketFadesInAQuarterSecondHoldsHalfASecondThenFadesToTheTarget) {
    board->ShowGoalImage(eScoreboard_ImageKind::e3PointImage);
    h.step(7);
    EXPECT_TRUE(board->bChangeImage);
    // A quarter second is 15 frames, so after 7 of them the new picture stands at 7/15, about
    // 0.47.
    EXPECT_NEAR(board->CenterInfo2->color.a, 7.0f / 15.0f, 0.01f);
    h.step(9);  // 16 frames: the quarter second is over
    EXPECT_FALSE(board->bChangeImage);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_3point");
    EXPECT_FALSE(board->CenterInfo2->gameObject().activeSelf());
    // 16 + 29 = 45 frames, which is the 15 of the fade plus the 30 of the hold: the last moment
    // before the return may start.
    h.step(29);
    EXPECT_FALSE(board->bChangeImage);
    h.step(2);  // the half-second hold is over: the fade to the target starts
    EXPECT_TRUE(board->bChangeImage);
    h.step(16);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_target");
    EXPECT_TRUE(board->bIsFinish);
    EXPECT_FALSE(board->bIsGoal);
    EXPECT_EQ(opacity("CenterInfo/TargetText"), 1.0f);
    EXPECT_EQ(opacity("CenterInfo/LvText"), 0.0f);
    // Two more seconds, to show that the target picture is where the sequence ends.
    h.step(120);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_target");
}

TEST_F(ScoreBoardTest, SecondBasketDuringTheHoldRestartsAndTheReturnFollowsTheSecondFade) {
    board->ShowGoalImage(eScoreboard_ImageKind::e2PointImage);
    h.step(18);  // 0.3 s: in the hold
    board->ShowGoalImage(eScoreboard_ImageKind::eNewImage);
    EXPECT_TRUE(board->newImage->activeSelf());
    h.step(16);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_new");
    // Frame 62 in all. The second basket came at frame 18, so its fade ends near 33 and its hold
    // near 63.
    h.step(28);  // the first basket's return would have come by now
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_new");
    EXPECT_FALSE(board->bChangeImage);
    // Frame 82: the return starts near frame 63 and needs another 15 for its fade.
    h.step(20);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_target");
}

TEST_F(ScoreBoardTest, GameOverDuringTheHoldOrAFadeStaysOnTheGameOverPicture) {
    board->ShowGoalImage(eScoreboard_ImageKind::e2PointImage);
    h.step(20);
    board->GameOver();
    // Read without a step in between: game over replaces the picture at once, with no fade.
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_over");
    // A second and a half outlasts what is left of the hold and the fade after it, so a return
    // that was still pending would have shown.
    h.step(90);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_over");

    // A basket picture can still start a fade after game over, which sets up the second case.
    board->ShowGoalImage(eScoreboard_ImageKind::e3PointImage);
    h.step(5);  // mid-fade
    board->GameOver();
    h.step(90);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_over");
    EXPECT_EQ(opacity("CenterInfo/LvText"), 0.0f);
}

TEST_F(ScoreBoardTest, ScoreAndClockDigits) {
    // Padded to at least three digits; longer scores are not cut.
    const std::pair<int, const char*> scores[] = {{7, "007"}, {42, "042"}, {1234, "1234"}};
    for (const auto& [score, shown] : scores) {
        goal().Score = score;
        board->ScoreReText();
        EXPECT_EQ(text("ScoreText"), shown);
    }
    // The fraction is dropped, not rounded: 9.7 shows as 09. Slightly below zero shows 00, without
    // a minus sign.
    store().fLeftTime = 9.7f;
    h.step();
    EXPECT_EQ(text("TimeText"), "09");
    store().fLeftTime = -0.01f;
    h.step();
    EXPECT_EQ(text("TimeText"), "00");
}

}  // namespace
