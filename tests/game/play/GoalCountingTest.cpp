// Goal detection and scoring: the two volumes in order, the expected-ball rules, clean and
// unclean baskets, AddScore's effects on the store, sounds, pictures and the host message, and
// the net's shake.

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "game/play/CourtTestSupport.h"
#include "game/play/GoalCheckTop.h"
#include "game/play/GoalScoreboard.h"

namespace {

using court_test::CourtGame;
using game::eGoalImage;

// A scoreboard double for tests that call AddScore. It keeps the pictures in the order they were
// asked for and counts the score refreshes, so a test can check what the counter told the board
// without any real UI. The versus flag is fixed at construction. Its audio source is looked up on
// its own object, so a test that wants the board's sound adds one there.
struct BoardStub : hf::Component, game::GoalScoreboard {
    explicit BoardStub(bool versus) : versus_(versus) {}
    bool isVersusScoreboard() const override { return versus_; }
    void ShowGoalImage(eGoalImage image) override { images.push_back(image); }
    void ScoreReText() override { ++refreshes; }
    hf::AudioSource* scoreboardAudio() override { return getComponent<hf::AudioSource>(); }
    std::vector<eGoalImage> images;
    int refreshes = 0;

private:
    bool versus_;
};

// Records which trigger volumes a ball entered.
struct VolumeLog : hf::Component {
    // Names in order of entry, repeats kept: a ball that passes the lower volume twice is listed
    // twice.
    std::vector<std::string> entered;
    void onTriggerEnter(hf::Collider& other) override { entered.push_back(other.gameObject().name()); }
};

// Ball numbers start at 1, as in CourtGame, which subtracts one to index the court's balls.
hf::Collider& colliderOf(CourtGame& g, int ball) {
    return *g.ballObject(ball).getComponent<hf::SphereCollider>();
}

// The whole path is physical: touch, throw, flight, both triggers. The release at world x 0 lines
// the ball up with the rim, and the log proves that the score came from entering the top volume
// before the lower one.
TEST(GoalCounting, QuickFlickAtTheStillRimIsACleanThreeThroughBothVolumes) {
    CourtGame g;
    auto& log = g.ballObject(4).addComponent<VolumeLog>();
    g.quickFlick(4, 0.0f);
    g.harness.step(60);
    EXPECT_EQ(g.counter().Score, 3);
    EXPECT_EQ(log.entered, (std::vector<std::string>{"GoalCheckTop", "GoalInCheck"}));
    EXPECT_EQ(g.store().iGoalCount, 1);
    EXPECT_EQ(g.store().iToTalCleanShot, 1);
    EXPECT_EQ(g.lastHostMessage(), "505|3|0");
    EXPECT_EQ(g.volumesOf("Audio/5"), std::vector<float>{1.0f});
}

// Calls the trigger handlers directly, so the order of entries is exact and physics has no part in
// it. Ball b replaces ball a as the expected one, so a's entry below scores nothing and must leave
// b still expected.
TEST(GoalCounting, OnlyTheLastBallThatEnteredTheTopCounts) {
    CourtGame g;
    hf::Collider& a = colliderOf(g, 1);
    hf::Collider& b = colliderOf(g, 2);
    auto* top = g.court.topVolume->getComponent<game::GoalCheckTop>();
    top->onTriggerEnter(a);
    top->onTriggerEnter(b);
    g.counter().onTriggerEnter(a);
    EXPECT_EQ(g.counter().Score, 0);
    EXPECT_EQ(g.counter().expected(), &b);
    g.counter().onTriggerEnter(b);
    EXPECT_EQ(g.counter().Score, 2);  // resting ball: not a clean flight
    EXPECT_EQ(g.counter().expected(), nullptr);
    g.counter().onTriggerEnter(b);  // a second entry without the top counts nothing
    EXPECT_EQ(g.counter().Score, 2);
    // Anything not tagged "Ball" is ignored by both volumes.
    top->onTriggerEnter(*g.court.floor->getComponent<hf::Collider>());
    EXPECT_EQ(g.counter().expected(), nullptr);
}

// Moving up from under the net, the ball meets the lower volume first, with no ball expected, so
// that entry scores nothing. The top volume then marks it, and the fall back through the lower one
// counts, for 2 points since this is no clean throw.
TEST(GoalCounting, BallPushedUpThroughTheNetAndFallingBackScores) {
    CourtGame g;
    auto& log = g.ballObject(4).addComponent<VolumeLog>();
    g.ballObject(4).transform().setPosition({0, -1.7f, 0});
    g.body(4).setVelocity({0, 15, 0});
    g.harness.step(60);
    EXPECT_EQ(log.entered, (std::vector<std::string>{"GoalInCheck", "GoalCheckTop", "GoalInCheck"}));
    EXPECT_EQ(g.counter().Score, 2);
}

TEST(GoalCounting, BallThatTouchedTheFloorScoresTwo) {
    CourtGame g;
    // Released far to the left so that the throw misses; the 90 frames let it come down and end
    // its flight.
    g.quickFlick(4, -3.5f);
    g.harness.step(90);
    // Without this the drop below could still belong to the throw and count as a clean 3.
    ASSERT_FALSE(g.ball(4).isThrowing());
    g.ballObject(4).transform().setPosition({0, 2.0f, 0});
    g.body(4).setVelocity({});
    g.harness.step(40);
    EXPECT_EQ(g.counter().Score, 2);
    EXPECT_EQ(g.store().iToTalCleanShot, 0);
    EXPECT_EQ(g.lastHostMessage(), "505|2|0");
    EXPECT_EQ(g.volumesOf("Audio/4"), std::vector<float>{1.0f});
}

TEST(GoalCounting, AddScoreUpdatesTheStoreAndPlaysByPoints) {
    struct Case {
        int points;
        bool sound;
        int clean;
        std::vector<std::string> clips;
    };
    // A 3 plays the board's own clip and then the basket sound, a 2 plays one clip. With sound off
    // nothing plays, but the score and the counts must change just the same.
    const Case cases[] = {
        {3, true, 1, {"Audio/9", "Audio/5"}}, {3, false, 1, {}}, {2, true, 0, {"Audio/4"}}, {2, false, 0, {}}};
    for (const Case& c : cases) {
        // Points and sound in one number: 31, 30, 21 and 20 name the four cases in a failure
        // message.
        SCOPED_TRACE(c.points * 10 + c.sound);
        // The setup runs before the court is built, so the counter starts from the saved 10. The
        // board is created inside the same build, with its clip already set.
        CourtGame g(
            1,
            [&](game::hDataManager& s) {
                s.bIsSound = c.sound;
                s.iSaveScore = 10;
            },
            [](hf::Scene& scene) {
                hf::GameObject& board = scene.createObject("ScoreBoard");
                board.addComponent<hf::AudioSource>().clip = hf::AudioClip("Audio/9");
                board.addComponent<BoardStub>(false);
            });
        // Drops whatever was recorded while the balls settled, so the clip list below holds
        // AddScore's sounds alone.
        g.audio().clear();
        EXPECT_EQ(g.counter().Score, 10);  // carried from the previous level
        g.counter().AddScore(c.points);
        EXPECT_EQ(g.counter().Score, 10 + c.points);
        EXPECT_EQ(g.store().iGoalCount, 1);
        EXPECT_EQ(g.store().iToTalCleanShot, c.clean);
        EXPECT_EQ(g.store().iMainMenuTapCount, c.clean);
        std::vector<std::string> clips;
        for (const auto& p : g.audio().plays()) clips.push_back(p.clip);
        EXPECT_EQ(clips, c.clips);
        auto* board = g.harness.scene().findObjectOfType<BoardStub>();
        EXPECT_EQ(board->refreshes, 1);
        EXPECT_EQ(g.lastHostMessage(), "505|" + std::to_string(c.points) + "|0");
    }
}

TEST(GoalCounting, FirstRecordBasketShowsTheNewPictureLaterOnesRaiseTheBestQuietly) {
    // 39 + 2 = 41 passes the best of 40, so the flag is set and the new-record picture shows. 41 +
    // 3 = 44 raises the best again, but with the flag already set the board gets the plain 3-point
    // picture.
    CourtGame g(
        3,
        [](game::hDataManager& s) {
            s.iStageThreeMaxScore = 40;
            s.iSaveScore = 39;
        },
        [](hf::Scene& scene) { scene.createObject("ScoreBoard").addComponent<BoardStub>(false); });
    auto* board = g.harness.scene().findObjectOfType<BoardStub>();
    g.counter().AddScore(2);
    EXPECT_TRUE(g.store().bHighScoreNew);
    EXPECT_EQ(g.store().iStageThreeMaxScore, 41);
    g.counter().AddScore(3);
    EXPECT_EQ(g.store().iStageThreeMaxScore, 44);
    EXPECT_EQ(board->images, (std::vector<eGoalImage>{eGoalImage::eNewImage, eGoalImage::e3PointImage}));
    // Stage kind 3 has its own best score; the record must not leak into another stage's.
    EXPECT_EQ(g.store().iStageOneMaxScore, 0);
}

// Two threes make 6, past the stored 5, which would be a record in a solo game. With a versus
// board the best score and the flag stay untouched, and both baskets show the plain picture.
TEST(GoalCounting, VersusMatchNeverChangesTheBestScore) {
    CourtGame g(
        2, [](game::hDataManager& s) { s.iStageTwoMaxScore = 5; },
        [](hf::Scene& scene) {
            scene.createObject("EnemyScoreView_m");
            scene.createObject("ScoreBoard_m").addComponent<BoardStub>(true);
        });
    auto* board = g.harness.scene().findObjectOfType<BoardStub>();
    g.counter().AddScore(3);
    g.counter().AddScore(3);
    EXPECT_EQ(g.store().iStageTwoMaxScore, 5);
    EXPECT_FALSE(g.store().bHighScoreNew);
    EXPECT_EQ(board->images, (std::vector<eGoalImage>{eGoalImage::e3PointImage, eGoalImage::e3PointImage}));
}

TEST(GoalCounting, NetShakesAndASecondShakeStartsAtOnce) {
    CourtGame g;
    auto* top = g.court.topVolume->getComponent<game::GoalCheckTop>();
    auto* anim = g.court.net->getComponent<hf::Animator>();
    // Fixes the next two random draws, so the first shake is motion 2 and the second motion 3.
    // They have to be queued before the first trigger.
    g.engine().random().queueDraws({2, 3});
    top->onTriggerEnter(colliderOf(g, 1));
    EXPECT_EQ(anim->getInteger("MotionKind"), 2);
    EXPECT_FALSE(anim->getBool("IsDouble"));
    EXPECT_EQ(anim->currentState(), "Motion2");
    // Five frames on, the first shake is still running, which is what makes the next one a double.
    g.harness.step(5);
    top->onTriggerEnter(colliderOf(g, 2));
    EXPECT_TRUE(anim->getBool("IsDouble"));
    EXPECT_EQ(anim->currentState(), "Motion3");
    // Time zero in the new state shows that the second shake cut the first one off instead of
    // waiting for its end.
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
    g.harness.step(60);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(anim->getInteger("MotionKind"), 0);
}

}  // namespace
