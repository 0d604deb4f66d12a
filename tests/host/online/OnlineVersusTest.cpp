// Two whole games in one process play versus matches through a real hoopflick-matchd and
// redis-server: each side has the real desktop host with the match client, one side flicks balls,
// and both result screens must agree, and so must the coins. Also a game that is killed mid-match,
// one whose connection drops and comes back, and a stranger who tries to post into the match.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/StageSelectManager.h"
#include "game/play/BallScript.h"
#include "game/play/GoalInCheck.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "game/versus/MultiManager.h"
#include "game/versus/ResultPanel_m.h"
#include "host/DesktopHost.h"
#include "host/HostSetup.h"
#include "support/GameHarness.h"
#include "support/RawWebSocket.h"
#include "support/ReturningPlayer.h"
#include "tests/host/online/OnlineHosts.h"

namespace {

constexpr long long kStartCoins = 100000;

// The server for games whose frames run faster than real time: the whole 45 s clock, and a basket
// rate the fast-forwarded flicks cannot reach.
std::vector<std::string> harnessServerArgs() {
    return {"--reveal-seconds", "0.3", "--opening-seconds", "3",   "--resume-seconds",     "1",  "--pair-seconds", "1",
            "--retry-seconds",  "0.1", "--basket-burst",    "100", "--baskets-per-second", "100"};
}

// One program: the game on its main menu, its desktop host and the match client.
struct Side {
    testing_support::GameHarness h;
    game::hDataManager& store = game::hDataManager::getInstance(h.scene());
    std::shared_ptr<host::DesktopHost> desktop;
    online_test::CuttableSocket* socket = nullptr;
    host::MatchClient* client = nullptr;
    bool frozen = false;  // a frozen side runs no frames at all (a hung or killed program)

    Side(const testing_support::MatchServerProcess& server, const std::string& name) {
        testing_support::startAsReturningPlayer(h, store);
        store.iCoin = kStartCoins;
        store.iMultiTotalCount = 10;  // past the first four matches, which always get the computer
        store.iMultiPlayWinCount = 5;
        h.engine().settings().setString(host::DesktopHostOptions::kPlayerNameKey, name);
        desktop = host::HostSetup::attachDesktop(h.engine(), nullptr);
        auto options = online_test::clientOptions(server, 0);
        options.dataDir = h.dataDir();
        options.stageKind = [this] { return store.iStageKind; };
        options.makeSocket = [this] {
            auto s = std::make_unique<online_test::CuttableSocket>();
            socket = s.get();
            return s;
        };
        auto c = std::make_unique<host::MatchClient>(std::move(options));
        client = c.get();
        desktop->setMatchService(std::move(c));
        h.load(game::Scene_MainMenu);
        h.step();
    }
    hf::Scene& scene() { return h.scene(); }
    game::MultiManager* manager() { return scene().findObjectOfType<game::MultiManager>(); }
    game::ResultPanel_m* result() { return scene().findObjectOfType<game::ResultPanel_m>(); }
    game::GoalInCheck* goals() { return scene().findObjectOfType<game::GoalInCheck>(true); }
    bool playing() { return manager() && store.bTimeCountStart && !result(); }
    int score() { return goals() ? goals()->Score : -1; }

    // A quick upward flick of the first ball a finger can pick up, towards the middle of the screen.
    void flick() {
        hf::Camera* camera = hf::Camera::main(scene());
        if (!camera) return;
        for (game::BallScript* ball : scene().findObjectsOfType<game::BallScript>()) {
            hf::Vec3 s = camera->worldToScreenPoint(ball->transform().position());
            hf::Vec2 screen = h.engine().input().screenSize();
            if (s.z <= 0 || s.y > screen.y * 0.45f || !ball->CanCatch(s)) continue;
            h.swipe({s.x, s.y}, {screen.x * 0.5f, screen.y * 0.5f + 40.0f});
            return;
        }
    }
};

// Runs both games a frame at a time (a little real time each, for the network) until `done`.
bool run(std::vector<Side*> sides, const std::function<bool()>& done, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        for (Side* s : sides)
            if (!s->frozen) s->h.step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(700));
    }
    return done();
}

class OnlineVersusTest : public ::testing::Test {
protected:
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{redis.url(), harnessServerArgs()};

    // Both press the versus button of court 1 and the match starts on both sides.
    void startMatch(Side& a, Side& b) {
        a.scene().findObjectOfType<game::StageSelectManager>()->Multi_1_Stage();
        b.scene().findObjectOfType<game::StageSelectManager>()->Multi_1_Stage();
        ASSERT_TRUE(run(
            {&a, &b}, [&] { return a.playing() && b.playing(); }, 60 * 30));
        EXPECT_FALSE(a.store.bIsAI);
        EXPECT_FALSE(b.store.bIsAI);
        EXPECT_EQ(a.store.sOppName, "Bob");
        EXPECT_EQ(b.store.sOppName, "Alice");
        EXPECT_EQ(a.store.iCoin, kStartCoins - 500);
        EXPECT_EQ(b.store.iCoin, kStartCoins - 500);
    }
    // a won on both screens: both leave, a is paid twice the stake of court 1, b is not, and only
    // a counts a win.
    void bothLeaveAfterAWin(Side& a, Side& b) {
        a.manager()->ResultExitBt();
        b.manager()->ResultExitBt();
        run(
            {&a, &b}, [] { return false; }, 10);
        EXPECT_EQ(a.store.iCoin, kStartCoins - 500 + 1000);
        EXPECT_EQ(b.store.iCoin, kStartCoins - 500);
        EXPECT_EQ(a.store.iMultiPlayWinCount, 6);
        EXPECT_EQ(b.store.iMultiPlayWinCount, 5);
    }
    // Side a flicks a ball every second and a half until its clock runs out.
    void playOut(Side& a, Side& b, const std::function<void(int)>& each = {}) {
        int frame = 0;
        ASSERT_TRUE(run(
            {&a, &b},
            [&] {
                if (a.playing() && ++frame % 90 == 0) a.flick();
                if (each) each(frame);
                return a.result() && b.result();
            },
            60 * 60));
        run(
            {&a, &b}, [] { return false; }, 30);  // the last messages arrive
    }
    // Both screens show the same match the other way round.
    void resultsAgree(Side& a, Side& b) {
        EXPECT_EQ(b.store.iEnemyScore, a.score());
        EXPECT_EQ(a.store.iEnemyScore, b.score());
        EXPECT_EQ(a.result()->myScore->text(), b.result()->oppScore->text());
        EXPECT_EQ(a.result()->oppScore->text(), b.result()->myScore->text());
        EXPECT_EQ(a.result()->myScoreWin->sprite(), b.result()->oppScoreWin->sprite());
        EXPECT_EQ(a.result()->oppScoreWin->sprite(), b.result()->myScoreWin->sprite());
    }
};

TEST_F(OnlineVersusTest, TwoGamesPairAndPlayToTheSameResultAndTheSameCoins) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Side a(matchd, "Alice"), b(matchd, "Bob");
    startMatch(a, b);
    playOut(a, b);
    ASSERT_GT(a.score(), 0) << "the scripted flicks scored nothing";
    EXPECT_EQ(b.score(), 0);
    resultsAgree(a, b);
    EXPECT_EQ(a.result()->GetCoinText->text(), "1,000");
    EXPECT_EQ(b.result()->GetCoinText->text(), "0");
    bothLeaveAfterAWin(a, b);
}

TEST_F(OnlineVersusTest, ABasketInTheLastFrameReachesTheOtherSideBeforeItsResultAndBothSettleAlike) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Side a(matchd, "Alice"), b(matchd, "Bob");
    startMatch(a, b);
    a.goals()->AddScore(2);
    b.goals()->AddScore(3);
    b.store.fLeftTime -= 1.5f;  // b's clock runs out a second and a half before a's
    ASSERT_TRUE(run(
        {&a, &b}, [&] { return a.playing() && a.store.fLeftTime < 0.017f; }, 60 * 60));
    EXPECT_FALSE(b.store.bTimeCountStart);
    a.goals()->AddScore(3);  // a's last frame: this basket decides the match
    ASSERT_TRUE(run(
        {&a, &b}, [&] { return a.result() && b.result(); }, 60 * 15));
    EXPECT_EQ(a.score(), 5);
    EXPECT_EQ(b.score(), 3);
    resultsAgree(a, b);
    EXPECT_EQ(a.result()->GetCoinText->text(), "1,000");
    EXPECT_EQ(b.result()->GetCoinText->text(), "0");
    run(
        {&a, &b}, [] { return false; }, 30);  // nothing that comes later changes a result
    EXPECT_EQ(b.store.iEnemyScore, 5);
    bothLeaveAfterAWin(a, b);
}

TEST_F(OnlineVersusTest, ARematchAskedByBothStartsOneNewMatchWithOneStakeEach) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Side a(matchd, "Alice"), b(matchd, "Bob");
    startMatch(a, b);
    playOut(a, b);
    const bool aWon = a.score() > b.score();
    a.manager()->ResultRetryBt();
    ASSERT_TRUE(run(
        {&a, &b}, [&] { return b.store.bRecvReMatch; }, 600));
    b.manager()->ResultRetryBt();  // b accepts: settles, pays its stake, reopens the match
    ASSERT_TRUE(run(
        {&a, &b}, [&] { return a.playing() && b.playing(); }, 60 * 20));
    EXPECT_EQ(a.client->round(), 2);
    EXPECT_EQ(b.client->round(), 2);
    // Settled once and staked once more: the winner has its payout, both paid two stakes.
    EXPECT_EQ(a.store.iCoin, kStartCoins - 1000 + (aWon ? 1000 : 500));
    EXPECT_EQ(b.store.iCoin, kStartCoins - 1000 + (aWon ? 0 : 500));
    EXPECT_EQ(b.store.iEnemyScore, 0);
    int frame = 0;
    ASSERT_TRUE(run(
        {&a, &b},
        [&] {
            if (a.playing() && ++frame % 90 == 0) a.flick();
            return a.score() > 0;
        },
        60 * 30));
    ASSERT_TRUE(run(
        {&a, &b}, [&] { return b.store.iEnemyScore == a.score(); }, 600));
}

TEST_F(OnlineVersusTest, AGameKilledMidMatchGivesItsOpponentTheComputer) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Side a(matchd, "Alice"), b(matchd, "Bob");
    startMatch(a, b);
    b.goals()->AddScore(3);
    ASSERT_TRUE(run(
        {&a, &b}, [&] { return a.store.iEnemyScore == 3; }, 600));
    b.socket->cut();
    b.frozen = true;
    // The server keeps b's seat for its resume window (1 s here), then tells a.
    ASSERT_TRUE(run(
        {&a}, [&] { return a.store.bIsAI; }, 60 * 60));
    EXPECT_TRUE(a.manager()->_isOppExit);
    ASSERT_TRUE(run(
        {&a}, [&] { return a.result() != nullptr; }, 60 * 60));
    EXPECT_GE(a.store.iEnemyScore, 3);  // the computer went on from the opponent's score
}

TEST_F(OnlineVersusTest, ADroppedConnectionComesBackAndAStrangerCannotPostIntoTheMatch) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Side a(matchd, "Alice"), b(matchd, "Bob");
    startMatch(a, b);
    // A stranger with an identity of its own names the match and tries to score in it.
    testing_support::RawWebSocket stranger;
    ASSERT_TRUE(stranger.connect(matchd.port()));
    ASSERT_TRUE(stranger.hello());
    ASSERT_TRUE(stranger.send({{"t", "resume"}, {"match", a.client->matchId()}}));
    auto refused = stranger.next("refused");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["why"], "not-yours");
    for (int n = 1; n <= 5; ++n) stranger.send({{"t", "goal"}, {"n", n}, {"pts", 3}, {"round", 1}});
    bool cut = false;
    playOut(a, b, [&](int frame) {
        if (frame == 600 && !cut) {
            cut = true;
            a.socket->cut();  // a's network drops for a moment, mid-match
        }
    });
    EXPECT_TRUE(cut);
    EXPECT_FALSE(a.store.bIsAI);
    EXPECT_FALSE(b.store.bIsAI);
    resultsAgree(a, b);
    EXPECT_EQ(b.score(), 0);
}

}  // namespace
