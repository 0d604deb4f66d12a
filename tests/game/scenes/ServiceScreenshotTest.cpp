// The service screens through the GL renderer (screens/services_*.png): the agreement scene, both
// consent pages, the more-games wall with downloaded pictures and the main menu's cross-promotion
// popup. Each must draw its panel or pictures over its own rectangle, on screen.

#include <gtest/gtest.h>

#include <memory>

#include "ScreenshotCamera.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UiEventSystem.h"
#include "game/services/CrossManager.h"
#include "game/services/MoreManager.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/SampleServices.h"

using namespace game;
using screens_test::ScreenshotCamera;

namespace {

// Drives four service screens through a headless game and judges them by pixels. A test puts the
// store or a service into the state that leads to its screen, loads a scene, steps frames until
// the screen is up, then saves a shot. That shot is compared with a second rendering in which one
// element is hidden, so the scene must not advance between the shot and its checks.
class ServiceScreens : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test renders without a context.
    void SetUp() override { ASSERT_TRUE(camera.valid()) << "no GL context: " << camera.error(); }
    // Declared first because svc and camera are both built from its engine; destruction runs in
    // reverse, so the renderer and its context go before the engine.
    testing_support::GameHarness h;
    testing_support::SampleServices svc{h.engine().resources().root()};
    ScreenshotCamera camera{h.engine()};

    bool click(const std::string& path) {
        bool clicked = hf::UiEventSystem::getInstance(h.scene()).clickPath("Canvas/" + path);
        // The frame runs even when nothing was clicked; a shot taken right after already shows the
        // click's effect.
        h.step();
        return clicked;
    }
    bool settle() { return testing_support::settleServices(h); }
    // The element is on screen and drawn over most of its rectangle.
    void expectDrawn(const std::string& path, const hf::Picture& shot, float share = 0.5f) {
        EXPECT_TRUE(ScreenshotCamera::onScreen(ScreenshotCamera::rectOf(h.scene(), "Canvas/" + path))) << path;
        EXPECT_GT(camera.drawnShare("Canvas/" + path, shot), share) << path;
    }
    void returning() {
        hDataManager& s = hDataManager::getInstance(h.scene());
        s.SaveData();
        // The save alone does not make this running store a returning player's, so the flag is
        // cleared by hand.
        s.isFirstUse = false;
    }
};

}  // namespace

TEST_F(ServiceScreens, AgreementScene) {
    hDataManager::getInstance(h.scene()).iLanguageCode = 1;
    h.load(Scene_Intro);
    // The intro is still up after 90 steps and gone after 92, so 93 leaves one to spare.
    h.step(93);
    ASSERT_EQ(h.engine().scenes().current(), Scene_Agree);
    ASSERT_TRUE(click("Panel/AgreeUse/CheckBt"));
    hf::Picture shot = camera.save("services_agree");
    expectDrawn("Panel", shot);
    expectDrawn("Panel/AgreeUse", shot);
    expectDrawn("Panel/AgreeInfo", shot);
    expectDrawn("Panel/AgreeUse/CheckBt/CheckMark", shot, 0.2f);
}

TEST_F(ServiceScreens, ConsentPages) {
    h.engine().settings().setString("device.country", "DE");
    h.load(Scene_Intro);
    h.step(93);
    ASSERT_EQ(h.engine().scenes().current(), Scene_Gdpr);
    hf::Picture first = camera.save("services_consent_1");
    expectDrawn("GdprPopup/Box", first);
    expectDrawn("GdprPopup/Box/FirstPage/NextBt", first);
    // Only now may the page turn: the checks above hide elements in the live scene and compare it
    // with `first`.
    ASSERT_TRUE(click("GdprPopup/Box/FirstPage/NextBt"));
    hf::Picture second = camera.save("services_consent_2");
    expectDrawn("GdprPopup/Box/SecondPage/AgreeBt", second);
    expectDrawn("GdprPopup/Box/SecondPage/DisagreeBt", second);
    // The box stays and only its contents change, hence the low bar: a 600x800 box is sampled at
    // every second pixel, 120,000 samples, of which more than 2,400 must differ.
    EXPECT_GT(
        ScreenshotCamera::changedShare(first, second, ScreenshotCamera::rectOf(h.scene(), "Canvas/GdprPopup/Box")),
        0.02f);
}

TEST_F(ServiceScreens, MoreGamesWall) {
    returning();
    MoreManager::Instance(h.scene()).NativeInstallPackage("com.sample.game2");
    MoreManager::Instance(h.scene()).NativeMoreSet(svc.moreSetMessage());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(MoreManager::Instance(h.scene()).m_bDownloadDone);
    h.load(Scene_MoreGames);
    ASSERT_TRUE(settle());  // its pictures, as they are decoded
    hf::Picture shot = camera.save("services_more_games");
    expectDrawn("Bg", shot);
    for (int i = 0; i < 12; ++i) expectDrawn("MoreBtn" + std::to_string(i) + "/Icon", shot);
    expectDrawn("StartBt", shot);
    expectDrawn("MoreBt", shot);
    expectDrawn("CloseBt", shot, 0.3f);
}

TEST_F(ServiceScreens, CrossPromotionPopup) {
    returning();
    CrossManager& cross = CrossManager::Instance(h.scene());
    cross.NativeCrossSet(svc.crossSetMessage());
    ASSERT_TRUE(settle());
    cross.isCrossPush = false;
    // Loading the menu directly skips the intro, after which a returning player has this flag set;
    // it must be set before the load, as the menu clears it on opening.
    hDataManager::getInstance(h.scene()).bIsCross = true;
    h.load(Scene_MainMenu);
    h.step(2);
    hf::Picture shot = camera.save("services_cross_popup");
    expectDrawn("CrossPopup/ImgButton", shot, 0.8f);
    expectDrawn("CrossPopup/CloseBt", shot, 0.3f);
}
