// The computer opponent's scoring measured over many checks with a fixed seed: the chance and
// the share of 3-pointers by stage kind, the beginner table of a player's first matches, the lead
// rule of kinds 4 to 6, the check intervals; the host's points for a human opponent.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/GoalInCheck.h"
#include "game/scenes/HostBindings.h"
#include "game/state/hDataManager.h"
#include "game/versus/EnemyScoreView_m.h"
#include "support/GameHarness.h"

namespace {

using game::EnemyScoreView_m;

// Rates are within this many percentage points of the table over these many checks.
constexpr double kTolerance = 4.0;
constexpr int kChecks = 2000;

struct Measured {
    double chance = 0;      // percent of checks that scored
    double threeShare = 0;  // percent of baskets worth 3
    double interval = 0;    // seconds between checks
};

class ComputerOpponent : public ::testing::Test {
protected:
    ComputerOpponent() {
        store.LoadData();
        h.step();
    }

    // A bare scene with the player's goal counter and the opponent's score view; `lead`, when
    // set, is held by resetting the computer's score after each basket.
    Measured measure(int kind, int totalMatches, int playerScore = 0, int enemyScore = 0, bool holdLead = false) {
        store.iStageKind = kind;
        store.iMultiTotalCount = totalMatches;
        store.bIsAI = true;
        store.fLeftTime = 45;  // the clock is not running
        store.iSaveScore = 0;
        store.iEnemyScore = enemyScore;
        hf::GameObject& counter = h.scene().createObject("GoalInCheck");
        counter.addComponent<game::GoalInCheck>().Score = playerScore;
        hf::GameObject& label = h.scene().createObject("EnemyScore");
        label.addComponent<hf::Text>();
        auto& view = label.addComponent<EnemyScoreView_m>();
        int twos = 0, threes = 0, last = enemyScore, firstCheckFrame = -1, frames = 0;
        while (view.checks() < kChecks) {
            h.step();
            if (view.checks() > 0 && firstCheckFrame < 0) firstCheckFrame = frames;
            ++frames;
            const int gained = store.iEnemyScore - last;
            if (gained == 2) ++twos;
            if (gained == 3) ++threes;
            EXPECT_TRUE(gained == 0 || gained == 2 || gained == 3) << gained;
            if (holdLead) store.iEnemyScore = enemyScore;
            last = store.iEnemyScore;
        }
        Measured m;
        m.chance = 100.0 * (twos + threes) / view.checks();
        m.threeShare = twos + threes > 0 ? 100.0 * threes / (twos + threes) : 0;
        m.interval = (frames - firstCheckFrame) / 60.0 / (view.checks() - 1);
        h.scene().destroyImmediate(counter);
        h.scene().destroyImmediate(label);
        return m;
    }

    testing_support::GameHarness h;
    game::hDataManager& store = game::hDataManager::getInstance(h.scene());
};

}  // namespace

TEST_F(ComputerOpponent, SkillTableByStageKindAfterThreeMatches) {
    struct Row {
        int kind;
        double chance, threeShare, interval;
    };
    // Kinds 2 and 4 draw their interval once per match between two; the harness seed gives
    // one of them (checked against both).
    for (Row r : {Row{1, 50, 20, 0.8}, Row{2, 50, 30, 0.75}, Row{3, 60, 40, 0.7}, Row{4, 60, 50, 0.65},
                  Row{5, 60, 60, 0.6}, Row{6, 65, 60, 0.5}}) {
        Measured m = measure(r.kind, 4);
        EXPECT_NEAR(m.chance, r.chance, kTolerance) << "kind " << r.kind;
        EXPECT_NEAR(m.threeShare, r.threeShare, kTolerance + 1) << "kind " << r.kind;
        EXPECT_NEAR(m.interval, r.interval, r.kind == 2 || r.kind == 4 ? 0.051 : 0.02) << "kind " << r.kind;
    }
}

TEST_F(ComputerOpponent, BeginnerTableForTheFirstMatches) {
    for (int total : {0, 1, 3}) {
        Measured m = measure(6, total);
        EXPECT_NEAR(m.chance, 40, kTolerance) << total;
        EXPECT_NEAR(m.threeShare, 10, kTolerance) << total;
        EXPECT_NEAR(m.interval, 0.5, 0.02);
    }
}

TEST_F(ComputerOpponent, LeadOfTenRaisesTheChanceOnKindsFourToSix) {
    struct Row {
        int kind, player, enemy;
        double chance;
    };
    for (Row r : {Row{6, 40, 25, 85}, Row{6, 40, 30, 85}, Row{6, 40, 31, 65}, Row{5, 40, 30, 70}, Row{5, 39, 30, 60},
                  Row{4, 20, 5, 65}, Row{3, 40, 0, 60}, Row{1, 40, 0, 50}}) {
        Measured m = measure(r.kind, 10, r.player, r.enemy, true);
        EXPECT_NEAR(m.chance, r.chance, kTolerance) << r.kind << " " << r.player << ":" << r.enemy;
    }
    // The beginner table knows no lead rule.
    EXPECT_NEAR(measure(6, 2, 40, 0, true).chance, 40, kTolerance);
}

TEST_F(ComputerOpponent, SkillTableAsAFunction) {
    EXPECT_EQ(EnemyScoreView_m::SkillFor(7, 5, 0).chance, 50);
    EXPECT_EQ(EnemyScoreView_m::SkillFor(7, 5, 0).threeThreshold, 90);
    EXPECT_EQ(EnemyScoreView_m::SkillFor(0, 5, 20).chance, 50);
    EXPECT_FLOAT_EQ(EnemyScoreView_m::CheckInterval(2, 1), 0.8f);
    EXPECT_FLOAT_EQ(EnemyScoreView_m::CheckInterval(2, 2), 0.7f);
    EXPECT_FLOAT_EQ(EnemyScoreView_m::CheckInterval(4, 1), 0.7f);
    EXPECT_FLOAT_EQ(EnemyScoreView_m::CheckInterval(4, 2), 0.6f);
    EXPECT_FLOAT_EQ(EnemyScoreView_m::CheckInterval(9, 1), 0.8f);
}

TEST_F(ComputerOpponent, ChecksStopBelowOnePointOneSecondsAndNeverAfterTimeOut) {
    store.iStageKind = 6;
    store.iMultiTotalCount = 10;
    store.bIsAI = true;
    store.fLeftTime = 1.15f;
    hf::GameObject& label = h.scene().createObject("EnemyScore");
    label.addComponent<hf::Text>();
    auto& view = label.addComponent<EnemyScoreView_m>();
    h.stepSeconds(3.55f);  // the first check, with 1.15 s on the (stopped) clock: it may score
    EXPECT_EQ(view.checks(), 1);
    store.fLeftTime = 1.05f;
    h.stepSeconds(0.5f);  // the second finds 1.05 s: it may score, and no check follows
    EXPECT_EQ(view.checks(), 2);
    h.stepSeconds(5);
    EXPECT_EQ(view.checks(), 2);

    // A chain started after time-out (the opponent left during the banner) scores nothing.
    hf::GameObject& late = h.scene().createObject("LateScore");
    late.addComponent<hf::Text>();
    auto& lateView = late.addComponent<EnemyScoreView_m>();
    store.fLeftTime = 0;
    store.iEnemyScore = 0;
    h.step();
    lateView.StartAI();
    h.stepSeconds(10);
    EXPECT_EQ(store.iEnemyScore, 0);
    EXPECT_EQ(lateView.checks(), 0);
}

TEST_F(ComputerOpponent, HostPointsOfAHumanOpponent) {
    store.bIsAI = false;
    store.iEnemyScore = 9;
    hf::GameObject& label = h.scene().createObject("EnemyScore");
    auto& text = label.addComponent<hf::Text>();
    label.addComponent<EnemyScoreView_m>();
    game::hNetworkMessage& bridge = game::hNetworkMessage::getInstance(h.scene());
    h.step();
    EXPECT_EQ(text.text(), "009");
    auto add = [&](const char* points) {
        return bridge.entryPoints().invoke(h.scene(), {"EnemyScoreView_m", "NativeAddScore", std::string(points)});
    };
    game::HostBindings::install(h.scene());  // as every scene build does
    EXPECT_EQ(add("3"), game::EntryPoints::Result::Ran);
    h.step();
    EXPECT_EQ(text.text(), "012");
    for (const char* bad : {"x", "", "3.5", "99999999999"}) add(bad);
    h.step();
    EXPECT_EQ(store.iEnemyScore, 12);
    store.iEnemyScore = 1234;
    h.step();
    EXPECT_EQ(text.text(), "1234");
    h.stepSeconds(10);
    EXPECT_EQ(store.iEnemyScore, 1234);  // a human opponent: no computer checks
}
