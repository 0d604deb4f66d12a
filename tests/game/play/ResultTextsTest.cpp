// The result popup's number texts: coins and bonus, best score, level and next target.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/play/ResultBonusCoin.h"
#include "game/play/ResultCoin.h"
#include "game/play/ResultMaxScoreText.h"
#include "game/play/ResultNextLevel.h"
#include "game/play/ResultScore.h"
#include "game/play/StageFixture.h"
#include "game/play/TestCurrentLevel.h"

namespace {

class ResultTextsTest : public stage_test::StageFixture {
protected:
    // A text object carrying component T, shown now.
    template <class T>
    hf::Text& textWith(const std::string& layoutText = {}) {
        hf::GameObject& o = h.scene().createObject("T");
        hf::Text& t = o.addComponent<hf::Text>(layoutText);
        o.addComponent<T>();
        return t;
    }
};

TEST_F(ResultTextsTest, CoinsAndBonusOfFifteenBasketsOnStageFiveWithBonusLevelTwo) {
    store().iStageKind = 5;
    store().iGoalCount = 15;
    store().iBonusCoinUP = 2;
    hf::Text& coins = textWith<game::ResultCoin>();
    hf::Text& bonus = textWith<game::ResultBonusCoin>();
    h.step();
    EXPECT_EQ(coins.text(), "105");
    EXPECT_EQ(bonus.text(), "+ 7");
    store().iBonusCoinUP = 9;
    store().iStageKind = 0;
    h.step();
    EXPECT_EQ(coins.text(), "0");
    EXPECT_EQ(bonus.text(), "+ 0");
}

TEST_F(ResultTextsTest, BestScoreOfTheStageKindOr999) {
    store().iStageFourMaxScore = 321;
    const std::pair<int, const char*> cases[] = {{4, "321"}, {0, "999"}, {7, "999"}};
    for (const auto& [kind, shown] : cases) {
        store().iStageKind = kind;
        hf::Text& best = textWith<game::ResultMaxScoreText>();
        h.step();
        EXPECT_EQ(best.text(), shown) << kind;
    }
}

// The best score is read each time the result opens: after a paid continue beats the record set
// on the first time-out, the second result shows the new best beside its new-record badge.
TEST_F(ResultTextsTest, BestScoreAfterAContinueIsTheRaisedOne) {
    startLevel(1);
    store().iDiamond = 1000;
    openGate();
    for (int basket = 0; basket < 6; ++basket) goal().AddScore(3);
    runToResult();
    h.step();  // the popup's texts take their values on its first frame
    const std::string best = "ResultPanel/FailResult/Best";
    ASSERT_TRUE(h.shown(best));
    EXPECT_EQ(h.onCanvas(best)->getComponent<hf::Text>()->text(), "18");
    ASSERT_TRUE(h.tap("ResultPanel/FailResult/ContinueObj/ContinueButton"));
    h.step();
    goal().AddScore(2);
    runToResult();
    h.step();
    ASSERT_TRUE(h.shown(best));
    EXPECT_TRUE(h.shown("ResultPanel/ResultNewimage"));
    EXPECT_EQ(store().iStageOneMaxScore, 20);
    EXPECT_EQ(h.onCanvas(best)->getComponent<hf::Text>()->text(), "20");
}

TEST_F(ResultTextsTest, NextTargetOnlyAfterATimeOut) {
    store().iStageLevel = 7;
    store().iPurposeScore = 340;
    store().iSaveScore = 100;
    store().fLeftTime = 3.0f;
    EXPECT_EQ(textWith<game::ResultNextLevel>("layout").text(), "layout");
    store().fLeftTime = 0.0f;
    EXPECT_EQ(textWith<game::ResultNextLevel>().text(), "340");  // failed level 7
    store().iStageLevel = 6;
    store().iPurposeScore = 280;
    store().iSaveScore = 280;
    EXPECT_EQ(textWith<game::ResultNextLevel>().text(), "340");  // cleared level 6
}

TEST_F(ResultTextsTest, ScoreAndDebugLevel) {
    store().iSaveScore = 77;
    store().iStageLevel = 3;
    hf::Text& score = textWith<game::ResultScore>();
    hf::Text& level = textWith<game::TestCurrentLevel>();
    h.step();
    EXPECT_EQ(score.text(), "77");
    EXPECT_EQ(level.text(), "StageLevel : 3");
}

}  // namespace
