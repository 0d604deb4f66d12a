// The stage play scene's layout and the challenge start: every button is wired, the questions
// carry the player's language, and a challenge can be started directly from code.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/ChallengeStart.h"
#include "game/play/InGameButton.h"
#include "game/play/ScoreBoard.h"
#include "game/play/StageFixture.h"
#include "game/text/MessageTexts.h"
#include "support/AssetManifest.h"

namespace {

// Loads the real stage scene and checks its wiring, its layout, one scoring throw, its question
// texts and its asset names. The ChallengeStart tests use a plain harness instead of the fixture,
// so that they control what happens before the first frame. In the fixture tests, store fields
// that shape the scene are written before startLevel, which writes the challenge's parameters and
// loads the scene without stepping it.
class InGameSceneTest : public stage_test::StageFixture {};

TEST_F(InGameSceneTest, EveryButtonHasAHandlerAndEveryViewIsWired) {
    startLevel(1);
    // Buttons on closed panels count too, since most popups are shut when the level starts.
    std::vector<hf::Button*> buttons = h.scene().findObjectsOfType<hf::Button>(true);
    // A lower bound, so that the loop below cannot pass on an empty list.
    EXPECT_GE(buttons.size(), 25u);
    for (hf::Button* b : buttons) EXPECT_TRUE(b->hasHandler()) << b->gameObject().name();
    game::InGameButton* c = controller();
    ASSERT_NE(c, nullptr);
    // Pointers to the controller's references, so one loop can check them all. The references
    // tested after the loop stand apart because the list holds a single pointer type.
    for (const auto* ref : {&c->pausePanel, &c->pausePopup, &c->RealExitPopup, &c->RealRetryPopup, &c->resultPanel,
                            &c->failResult, &c->successResult, &c->continueObj, &c->retryObj, &c->ResultNewimage,
                            &c->_DiaLackPanel, &c->_DiaLackPopup, &c->_DiaBuyPopup, &c->_TimeOutPanel})
        EXPECT_TRUE(static_cast<bool>(*ref));
    EXPECT_TRUE(static_cast<bool>(c->_TimeOutImage));
    EXPECT_TRUE(static_cast<bool>(c->_SoundOnOffImg));
    EXPECT_NE(c->scoreBoard(), nullptr);
    // Laid out inside the 720x1280 screen.
    for (auto* rt : h.scene().findObjectsOfType<hf::RectTransform>()) {
        const hf::UiRect r = rt->worldRect();
        // One pixel of slack on each side allows for rounding in the layout.
        EXPECT_GE(r.min.x, -1.0f) << rt->gameObject().name();
        EXPECT_LE(r.max().x, 721.0f) << rt->gameObject().name();
        EXPECT_GE(r.min.y, -1.0f) << rt->gameObject().name();
        EXPECT_LE(r.max().y, 1281.0f) << rt->gameObject().name();
    }
}

TEST_F(InGameSceneTest, AFlickThroughTheMiddleOfTheRimScoresThreeOnTheScoreboard) {
    // Has to be set before startLevel, because the balls left out are settled when the challenge
    // starts; otherwise Ball_4 could be missing.
    store().iBallNumUP = 3;  // all seven balls in play
    startLevel(1);
    openGate();
    hf::GameObject* ball = h.scene().find("Ball_4");
    ASSERT_NE(ball, nullptr);
    hf::Camera* camera = hf::Camera::main(h.scene());
    ASSERT_NE(camera, nullptr);
    // The swipe works in screen pixels, so the ball's world position is projected first to make
    // the finger land on it.
    const hf::Vec3 at = camera->worldToScreenPoint(ball->transform().position());
    const hf::Vec2 from{at.x, at.y};
    const hf::Vec2 screen = h.engine().input().screenSize();
    // On a 720x1280 screen this is (360, 680), straight up the middle and 40 pixels above the
    // centre.
    const hf::Vec2 to{screen.x * 0.5f, screen.y * 0.5f + 40.0f};
    h.swipe(from, to);
    // A little over a second for the ball to fly, drop through the rim and be counted.
    h.step(70);
    EXPECT_EQ(goal().Score, 3);
    EXPECT_EQ(store().iGoalCount, 1);
    EXPECT_EQ(h.scene().find("Canvas/ScoreBoard/ScoreText")->getComponent<hf::Text>()->text(), "003");
    EXPECT_TRUE(controller()->scoreBoard()->bIsGoal);
    EXPECT_EQ(plays("Audio/cheer"), 1);  // the scoreboard's sound on a 3-point basket
}

TEST_F(InGameSceneTest, QuestionsShowThePlayersLanguage) {
    // Set before the scene loads, so the questions are filled in this language.
    store().iLanguageCode = 1;
    startLevel(1);
    h.step();
    ASSERT_TRUE(h.tap("PauseButton"));
    ASSERT_TRUE(h.tap("PausePanel/PausePopup/ExitButton"));
    EXPECT_EQ(h.scene().find("Canvas/PausePanel/RealExitPopup/Text")->getComponent<hf::Text>()->text(),
              *game::MessageTexts::pick(game::MessageTexts::ExitText, 1));
    // The No leads back to the pause popup, where the retry button is; without it the next tap
    // would not reach that button.
    ASSERT_TRUE(h.tap("PausePanel/RealExitPopup/NoButton"));
    ASSERT_TRUE(h.tap("PausePanel/PausePopup/RetryButton"));
    EXPECT_EQ(h.scene().find("Canvas/PausePanel/RealRetryPopup/Text")->getComponent<hf::Text>()->text(),
              *game::MessageTexts::pick(game::MessageTexts::RetryText, 1));
}

TEST(ChallengeStartTest, BeginBeforeTheFirstFrameWritesLevelOneAndOpensStagePlay) {
    testing_support::GameHarness h;
    // Called before any scene is loaded, so the start has to survive the load of the intro and
    // take effect in the one frame stepped after it.
    ASSERT_TRUE(game::ChallengeStart::begin(h.scene(), 4));
    h.load(game::Scene_Intro);  // the program's first scene; the start outlives it
    h.step();
    auto& store = game::hDataManager::getInstance(h.scene());
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_InGame);
    EXPECT_EQ(store.iStageKind, 4);
    EXPECT_EQ(store.iStageLevel, 1);
    // Target 30 and 40 seconds are the first row of the level table.
    EXPECT_EQ(store.iPurposeScore, 30);
    EXPECT_FLOAT_EQ(store.fLeftTime, 40.0f);
    EXPECT_FLOAT_EQ(store.fRimSpeed, 0.4f);
    EXPECT_EQ(store.diaContinueCount, 1);
    EXPECT_EQ(store.iReviewCount, 1);
    EXPECT_EQ(h.engine().channel().reportedStates().back(), 2);
    // The helper object removes itself once the challenge is open, so it cannot start a second one
    // later.
    EXPECT_EQ(h.scene().findIncludingInactive("ChallengeStart"), nullptr);
    // Kind 7 is outside 1 to 6, and begin refuses it by returning false.
    EXPECT_FALSE(game::ChallengeStart::begin(h.scene(), 7));
}

TEST(ChallengeStartTest, BallsLeftOutByBallUpgrade) {
    testing_support::GameHarness h;
    auto& store = game::hDataManager::getInstance(h.scene());
    store.iBallNumUP = 0;
    // Each number must differ from those already taken, so repeats are drawn again. 3 is taken;
    // the next 3 is rejected and 5 taken; then 3 and 5 are rejected and 7 taken. Six draws give
    // three balls.
    h.engine().random().queueDraws({3, 3, 5, 3, 5, 7});
    game::ChallengeStart::BallNumCheck(store, h.engine().random());
    EXPECT_EQ(store.iDestroyBallNum, 3);
    EXPECT_EQ(store.iDestroyBallNum2, 5);
    EXPECT_EQ(store.iDestroyBallNum3, 7);
    store.iBallNumUP = 2;
    // A marker: level 2 leaves out a single ball, so the second field must keep its 9.
    store.iDestroyBallNum2 = 9;
    // The queued 7 lies above the range of level 2 and comes out as 6, its upper end.
    h.engine().random().queueDraws({7});
    game::ChallengeStart::BallNumCheck(store, h.engine().random());
    EXPECT_EQ(store.iDestroyBallNum, 6);  // level 2 draws from 1 to 6
    EXPECT_EQ(store.iDestroyBallNum2, 9);
}

}  // namespace

namespace {

std::vector<std::string> manifestPaths() {
    return testing_support::assetManifest();
}

TEST_F(InGameSceneTest, EveryPictureAndSoundOfTheStageScreensIsInTheAssetManifest) {
    const std::vector<std::string> manifest = manifestPaths();
    // An empty manifest would make each later check fail and hide the real cause.
    ASSERT_FALSE(manifest.empty());
    // Paths must match exactly, letter case included.
    auto has = [&](const std::string& p) { return std::find(manifest.begin(), manifest.end(), p) != manifest.end(); };
    startLevel(1);
    std::vector<hf::Image*> images;
    h.scene().find("Canvas")->getComponentsInChildren<hf::Image>(images, true);
    ASSERT_GT(images.size(), 30u);
    for (hf::Image* image : images)
        EXPECT_TRUE(has(image->sprite())) << image->gameObject().name() << " " << image->sprite();
    // The scoreboard swaps these pictures during play, so they are asked for by kind instead of
    // being looked for on the images in the scene.
    game::ScoreBoard* board = controller()->scoreBoard();
    for (auto kind : {game::eScoreboard_ImageKind::e2PointImage, game::eScoreboard_ImageKind::e3PointImage,
                      game::eScoreboard_ImageKind::eLevelImage, game::eScoreboard_ImageKind::eNewImage,
                      game::eScoreboard_ImageKind::eOverImage, game::eScoreboard_ImageKind::eTargetImage})
        EXPECT_TRUE(has(board->picture(kind)));
    // The controller's sounds and the two pictures of its sound button are constants, checked by
    // name because the sounds sit on no Image.
    for (const char* p : {game::InGameButton::kClickSound, game::InGameButton::kAlertSound,
                          game::InGameButton::kSoundOnPicture, game::InGameButton::kSoundOffPicture})
        EXPECT_TRUE(has(p)) << p;
    EXPECT_TRUE(has(controller()->EndSound.path()));
    EXPECT_TRUE(has(controller()->TimeCountSound.path()));
    EXPECT_TRUE(has(board->scoreboardAudio()->clip.path()));
}

}  // namespace
