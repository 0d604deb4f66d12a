// A level's start as a new player meets it: its goal (level, target, seconds) over the start
// gate until the gate opens, and balls that a flick throws throughout, the gate's swing included.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/play/StageFixture.h"
#include "game/play/StartBlockPad.h"

namespace {

class StageStartTest : public stage_test::StageFixture {
protected:
    std::string number(const char* which) {
        return h.scene().find(std::string("Canvas/StageStartBanner/") + which)->getComponent<hf::Text>()->text();
    }
};

TEST_F(StageStartTest, TheLevelsGoalShowsOverTheGateUntilItOpens) {
    struct Level {
        int level, target;
        float seconds;
        const char *levelText, *targetText, *timeText;
    };
    for (const Level l : {Level{1, 30, 40, "1", "30", "40"}, Level{7, 340, 20, "7", "340", "20"}}) {
        SCOPED_TRACE(l.level);
        startLevel(1);
        store().iStageLevel = l.level;
        store().iPurposeScore = l.target;
        store().fLeftTime = l.seconds;
        h.step();
        ASSERT_TRUE(shown("Canvas/StageStartBanner"));
        EXPECT_EQ(number("LEVELNumber"), l.levelText);
        EXPECT_EQ(number("TARGETNumber"), l.targetText);
        EXPECT_EQ(number("TIMENumber"), l.timeText);
        h.step(110);
        EXPECT_TRUE(shown("Canvas/StageStartBanner"));  // the whole wait
        openGate();
        EXPECT_FALSE(shown("Canvas/StageStartBanner"));
    }
}

TEST_F(StageStartTest, TheGateIsSeeThroughAndAFlickDuringItsSwingThrows) {
    startLevel(1);
    hf::GameObject* panel = h.scene().find("StartBlockPad/GatePanel");
    ASSERT_NE(panel, nullptr);
    const auto* look = panel->getComponent<hf::MeshRenderer>();
    EXPECT_EQ(look->material.texture, "Courts/gate");  // its own picture, not the court's wall
    EXPECT_TRUE(look->material.doubleSided);           // drawn blended: the balls show through
    auto* gate = h.scene().findObjectOfType<game::StartBlockPad>();
    for (int i = 0; i < 200 && gate->m_iIsMoveState != -1; ++i) h.step();
    h.step(30);  // the gate stands up in front of the balls now
    ASSERT_EQ(gate->m_iIsMoveState, -1);
    ASSERT_FALSE(store().bTimeCountStart);
    hf::GameObject* ball = ballInReach();
    ASSERT_NE(ball, nullptr);
    h.engine().input().fingerDown(screenOf(ball->transform().position()));
    h.step();
    EXPECT_TRUE(ball->getComponent<game::BallScript>()->isHeld());
}

}  // namespace
