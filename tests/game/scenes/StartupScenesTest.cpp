// The start-up's scenes with the real services against a local server: the intro's decision for
// each branch, the agreement scene's one-second rule, the consent scene, the more-games wall and
// the main menu's cross-promotion popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "game/host/RecordingHostLink.h"
#include "game/host/hNetworkMessage.h"
#include "game/services/CrossManager.h"
#include "game/services/CrossPopup.h"
#include "game/services/GdprManager.h"
#include "game/services/MoreButton.h"
#include "game/services/MoreManager.h"
#include "game/services/PictureQueue.h"
#include "game/services/ServiceHosts.h"
#include "game/state/AgreeScene.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/SampleServices.h"

using namespace game;
using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Plays the start-up scenes frame by frame in a game harness, with a recording link in place of
// the host and a local sample server behind the services. A test puts the country, language,
// consent keys or save state in place, loads a scene, steps frames, then reads the current scene
// number, the objects under the Canvas, the settings and the recorded messages. Those inputs have
// to be set before the intro runs, since its branch depends on them. Managers, store and scenes
// share the one harness, so a second load within a test sees what the first left behind.
class StartupFixture : public ::testing::Test {
protected:
    explicit StartupFixture(const std::filesystem::path& dataDir = {}) : h(dataDir.empty() ? own.path() : dataDir) {
        // Done in the body because link is the last member: the initialiser list runs before its
        // pointer exists.
        hNetworkMessage::getInstance(h.scene()).setHostLink(link);
    }
    // Members are built in declaration order, so own must stay above h, which may take its path,
    // and h above svc, which needs the resource root. Destruction runs in reverse, so the harness
    // goes before its directory.
    TempDir own;
    GameHarness h;
    testing_support::SampleServices svc{h.engine().resources().root()};
    std::shared_ptr<RecordingHostLink> link = std::make_shared<RecordingHostLink>();

    hDataManager& store() { return hDataManager::getInstance(h.scene()); }
    int current() { return h.engine().scenes().current(); }
    bool settle() { return testing_support::settleServices(h); }
    // The result says whether the click was taken at that path; the frame stepped afterwards lets
    // its effect show before the caller's next check.
    bool click(const std::string& path) {
        bool clicked = hf::UiEventSystem::getInstance(h.scene()).clickPath("Canvas/" + path);
        h.step();
        return clicked;
    }
    // Tests that the path leads to an object, not that anything is drawn there.
    bool shown(const std::string& path) { return h.scene().find("Canvas/" + path) != nullptr; }
    // Compares whole messages against everything recorded since the last link->clear(), so a
    // prefix does not match.
    bool sent(const std::string& text) {
        for (const auto& s : link->sent())
            if (s == text) return true;
        return false;
    }
    // A returning player: a save file from an earlier run.
    void returning() {
        // The live store's flag is cleared as well as the file written, because the store is
        // already loaded and the intro runs in this same process.
        store().SaveData();
        store().isFirstUse = false;
    }
    // A failed ASSERT in here returns from this helper alone; the calling test carries on.
    void prepareWall() {
        MoreManager::Instance(h.scene()).NativeMoreSet(svc.moreSetMessage());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(MoreManager::Instance(h.scene()).m_bDownloadDone);
    }
    void runIntro() {
        h.load(Scene_Intro);
        // A fixed allowance of frames for the intro to decide. Were the intro to last longer, the
        // callers would still find Scene_Intro current.
        h.step(92);
    }
};

}  // namespace

TEST_F(StartupFixture, AFirstUseGoesToTheMainMenuWithCrossPromotionDownloadsOff) {
    runIntro();
    EXPECT_EQ(current(), Scene_MainMenu);
    EXPECT_FALSE(CrossManager::Instance(h.scene()).bDownLoadOn);
    // Asks whether the HTTP client was ever built, which is stricter than counting requests.
    EXPECT_FALSE(h.engine().httpCreated());  // no hosts: no request at all
}

TEST_F(StartupFixture, AKoreanPlayerWithoutAgreementSeesTheAgreementScene) {
    store().iLanguageCode = 1;
    runIntro();
    EXPECT_EQ(current(), Scene_Agree);
    // Only the language changes between the two runs; the agreement is still missing, so the
    // different scene comes from the language alone.
    store().iLanguageCode = 0;  // any other language: no agreement scene
    h.load(Scene_Intro);
    h.step(92);
    EXPECT_EQ(current(), Scene_MainMenu);
}

TEST_F(StartupFixture, AEuropeanCountryOpensTheConsentScene) {
    h.engine().settings().setString("device.country", "DE");
    runIntro();
    EXPECT_EQ(current(), Scene_Gdpr);
    EXPECT_TRUE(shown("GdprPopup"));
}

TEST_F(StartupFixture, ARunningCheckOpensTheConsentSceneWhichWaitsThenAsks) {
    // A blank country cannot settle the question locally the way "DE" does above, so the answer is
    // left to the request.
    h.engine().settings().setString("device.country", "");
    testing_support::SilentPort silent;  // the check never answers
    h.engine().settings().setString(ServiceHosts::kConsentKey, silent.host());
    h.load(Scene_Intro);
    h.step(92);
    EXPECT_EQ(current(), Scene_Gdpr);
    // Taken together, these checks pin the waiting state: the scene is open, the request is still
    // under way, and the popup is held back behind the loading sign.
    EXPECT_TRUE(GdprManager::Instance(h.scene()).isGdprIpChecking);
    EXPECT_TRUE(shown("Loading"));
    EXPECT_FALSE(shown("GdprPopup"));
    h.step(200);  // the allowance runs out: the player is asked
    EXPECT_FALSE(shown("Loading"));
    EXPECT_TRUE(shown("GdprPopup"));
}

TEST_F(StartupFixture, ANegativeCheckInTheConsentSceneMovesOnWithoutAsking) {
    svc.setConsentAnswer("No");
    h.engine().settings().setString("device.country", "");
    h.engine().settings().setString(ServiceHosts::kConsentKey, svc.server.host());
    returning();
    h.load(Scene_Intro);
    // The answer comes over a real socket after an unknown number of frames, so this steps until
    // the menu appears instead of using runIntro's fixed count.
    ASSERT_TRUE(testing_support::stepUntil([&] { h.step(); }, [&] { return current() == Scene_MainMenu; }));
    EXPECT_EQ(h.engine().settings().getInt(GdprManager::kCheckOnKey), 0);
    EXPECT_TRUE(store().bIsCross == false);  // the main menu took the flag
}

TEST_F(StartupFixture, AReturningPlayerSeesThePreparedWallOrTheMenuWithTheCrossFlag) {
    returning();
    prepareWall();
    runIntro();
    EXPECT_EQ(current(), Scene_MoreGames);
    EXPECT_FALSE(store().bIsCross);

    // Cleared by hand so that the second run, with the same player and harness, takes the other
    // branch.
    MoreManager::Instance(h.scene()).m_bDownloadDone = false;  // the wall no longer prepared
    bool crossFlagAtMenu = false;
    h.engine().scenes().registerScene(Scene_MainMenu, "MenuProbe",
                                      [&](hf::Scene& s) { crossFlagAtMenu = hDataManager::getInstance(s).bIsCross; });
    runIntro();
    EXPECT_EQ(current(), Scene_MainMenu);
    EXPECT_TRUE(crossFlagAtMenu);
}

TEST_F(StartupFixture, TheAgreementSceneMovesOnOneSecondAfterTheSecondTick) {
    store().iLanguageCode = 1;
    runIntro();
    ASSERT_EQ(current(), Scene_Agree);
    ASSERT_TRUE(click("Panel/AgreeUse/CheckBt"));
    EXPECT_TRUE(shown("Panel/AgreeUse/CheckBt/CheckMark"));
    // Well past one second, so staying here shows that a single tick starts no countdown.
    h.stepSeconds(2.5f);
    EXPECT_EQ(current(), Scene_Agree);  // one box does nothing

    ASSERT_TRUE(click("Panel/AgreeInfo/CheckBt"));
    h.stepSeconds(0.5f);
    // Unticking 0.5 s into the countdown must cancel it: the 2.0 s that follow would otherwise be
    // ample to leave the scene and record the agreement.
    ASSERT_TRUE(click("Panel/AgreeInfo/CheckBt"));  // unticked within the second
    EXPECT_FALSE(shown("Panel/AgreeInfo/CheckBt/CheckMark"));
    h.stepSeconds(2.0f);
    EXPECT_EQ(current(), Scene_Agree);
    EXPECT_FALSE(store().bIsAgree);

    // Ticking again starts a full second. Had the count resumed from the earlier 0.5 s, the scene
    // would already be gone at the 0.9 s check; at 0.9 + 0.2 = 1.1 s it has to be.
    ASSERT_TRUE(click("Panel/AgreeInfo/CheckBt"));
    h.stepSeconds(0.9f);
    EXPECT_EQ(current(), Scene_Agree);
    h.stepSeconds(0.2f);
    EXPECT_EQ(current(), Scene_MainMenu);
    EXPECT_TRUE(store().bIsAgree);
    // Read back from the disk, because the flag in memory would not show that the agreement was
    // saved.
    auto saved = hf::Files::readText(store().savePath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("<isAgree>True</isAgree>"), std::string::npos);
}

TEST_F(StartupFixture, AgreeingAfterTheAgreementGoesOnToTheConsentSceneWhenItIsPending) {
    store().iLanguageCode = 1;
    h.engine().settings().setString("device.country", "FR");
    runIntro();
    ASSERT_EQ(current(), Scene_Agree);
    click("Panel/AgreeUse/CheckBt");
    click("Panel/AgreeInfo/CheckBt");
    // Just over the one-second rule. The agreement scene then has to look at the consent question
    // itself: with "FR" still unanswered it leads to the consent scene, not the menu.
    h.stepSeconds(1.1f);
    EXPECT_EQ(current(), Scene_Gdpr);
}

TEST_F(StartupFixture, TheConsentPopupsPagesAgreeAndTheBackKey) {
    h.engine().settings().setString("device.country", "DE");
    runIntro();
    ASSERT_EQ(current(), Scene_Gdpr);
    EXPECT_TRUE(shown("GdprPopup/Box/FirstPage"));
    EXPECT_FALSE(shown("GdprPopup/Box/SecondPage"));
    h.engine().input().pressBack();
    h.step();
    // Two frames: one for Back to take effect, one more for the scene to bring the popup back.
    h.step();
    EXPECT_TRUE(shown("GdprPopup"));  // shown again while the question is pending
    EXPECT_TRUE(shown("GdprPopup/Box/FirstPage"));
    ASSERT_TRUE(click("GdprPopup/Box/FirstPage/NextBt"));
    EXPECT_TRUE(shown("GdprPopup/Box/SecondPage"));
    ASSERT_TRUE(click("GdprPopup/Box/SecondPage/AgreeBt"));
    // click() has already stepped a frame; this one gives the scene change time to complete.
    h.step();
    EXPECT_EQ(current(), Scene_MainMenu);
    EXPECT_EQ(h.engine().settings().getInt(GdprManager::kAgreeKey), 1);
    EXPECT_EQ(h.engine().settings().getInt(GdprManager::kCheckOnKey), 0);
    // Covers the earlier Back press too: neither it nor agreeing may close the program.
    EXPECT_FALSE(h.engine().quitRequested());
}

TEST_F(StartupFixture, RefusingConsentClosesTheProgramAndAsksAgainNextTime) {
    h.engine().settings().setString("device.country", "DE");
    runIntro();
    ASSERT_TRUE(click("GdprPopup/Box/FirstPage/NextBt"));
    ASSERT_TRUE(click("GdprPopup/Box/SecondPage/DisagreeBt"));
    EXPECT_TRUE(h.engine().quitRequested());
    // The default of 1 lets an unset key pass. What matters is that refusing does not store 0,
    // which would mark the question as answered.
    EXPECT_EQ(h.engine().settings().getInt(GdprManager::kCheckOnKey, 1), 1);
}

TEST_F(StartupFixture, TheOptionSlidesConsentPopupRecordsTheChoice) {
    h.engine().settings().setString("device.country", "DE");
    // An earlier answer: agreed, and no question pending. Without these two values "DE" would lead
    // the intro to the consent scene, and the option slide could not be reached.
    h.engine().settings().setInt(GdprManager::kAgreeKey, 1);
    h.engine().settings().setInt(GdprManager::kCheckOnKey, 0);
    runIntro();
    ASSERT_EQ(current(), Scene_MainMenu);
    ASSERT_TRUE(click("SafeArea/TopBar/OptionSlideBt"));
    // Gives the slide time to open before its button is looked up.
    h.stepSeconds(1.0f);
    ASSERT_TRUE(shown("OptionSlidePanel/Slide/GdprBt"));  // the player agreed earlier
    ASSERT_TRUE(click("OptionSlidePanel/Slide/GdprBt"));
    ASSERT_TRUE(shown("GdprPopup/Box/FirstPage"));
    ASSERT_TRUE(click("GdprPopup/Box/CloseBt"));
    EXPECT_FALSE(shown("GdprPopup"));
}

TEST_F(StartupFixture, TheWallShowsTwelveGamesAndItsButtonsTalkToTheHost) {
    returning();
    // Reported before the wall is built, so that this game's button can be dimmed and marked as
    // installed.
    MoreManager::Instance(h.scene()).NativeInstallPackage("com.sample.game3");
    prepareWall();
    h.load(Scene_MoreGames);
    ASSERT_TRUE(settle());         // the pictures are shown as they are decoded, over a frame or two
    EXPECT_TRUE(sent("123|0|0"));  // MSG_HIDEMIDAD
    EXPECT_TRUE(sent("121|0|0"));  // MSG_HIDEBANDAD
    EXPECT_FALSE(CrossManager::Instance(h.scene()).bDownLoadOn);
    auto buttons = h.scene().findObjectsOfType<MoreButton>();
    std::set<std::string> packages;
    int dimmed = 0;
    for (MoreButton* b : buttons) {
        if (b->_type != MoreButton::GAME) continue;
        packages.insert(b->packageInfo);
        ASSERT_TRUE(b->_imgIcon && b->_imgIcon->picture());
        // The width comes from the decoded picture, so it shows that a real icon arrived.
        EXPECT_EQ(b->_imgIcon->naturalSize().x, 140);
        const bool installed = b->packageInfo == "com.sample.game3";
        EXPECT_EQ(b->_imgGotIt->gameObject().activeSelf(), installed);
        if (installed) {
            ++dimmed;
            EXPECT_NEAR(b->_imgIcon->color.a, 0.2941f, 1e-4);
        }
    }
    // A set of package names, so twelve means twelve different games with no repeats.
    EXPECT_EQ(packages.size(), 12u);
    EXPECT_EQ(dimmed, 1);
    link->clear();
    ASSERT_TRUE(click("MoreBtn5"));
    ASSERT_EQ(link->sent().size(), 1u);
    // rfind with position 0 is a starts-with test. Which game sits on this button is left open, so
    // just the message number and the common package prefix are compared.
    EXPECT_EQ(link->sent()[0].rfind("103|com.sample.game", 0), 0u) << link->sent()[0];
    ASSERT_TRUE(click("MoreBt"));
    EXPECT_TRUE(sent("115|0|0"));  // MSG_GTOLVANELINK
    EXPECT_EQ(current(), Scene_MoreGames);
    ASSERT_TRUE(click("StartBt"));
    EXPECT_EQ(current(), Scene_MainMenu);

    // The first visit ended through StartBt, so the wall is loaded again to show that Back leads
    // to the same place.
    h.load(Scene_MoreGames);
    h.step();
    h.engine().input().pressBack();
    h.step(2);
    EXPECT_EQ(current(), Scene_MainMenu);
}

TEST_F(StartupFixture, TheWallDecodesEachOfItsPicturesOnceAndOnlyTheTwelveGamesItShows) {
    returning();
    // Must be set before prepareWall, which fetches the list; more games than the wall has places
    // makes the choice of twelve visible in the counts.
    svc.gameCount = 20;
    prepareWall();
    auto& queue = game::PictureQueue::Instance(h.scene());
    const int verified = queue.decoded();
    EXPECT_EQ(verified, 6 + 20);  // the verification decoded every picture once and kept none
    h.load(Scene_MoreGames);
    ASSERT_TRUE(settle());
    MoreManager& more = MoreManager::Instance(h.scene());
    std::set<const hf::Picture*> shadows;
    std::set<std::string> iconFiles;  // the sample games share twelve icon files
    int games = 0;
    for (MoreButton* b : h.scene().findObjectsOfType<MoreButton>()) {
        if (b->_type != MoreButton::GAME) continue;
        ++games;
        ASSERT_TRUE(b->_imgIcon && b->_imgIcon->picture());
        ASSERT_TRUE(b->_imgShadow && b->_imgShadow->picture());
        // Compares picture addresses: twelve elements giving one address means they share a single
        // decoded picture.
        shadows.insert(b->_imgShadow->picture().get());
        // Finds the icon file behind each shown package, since several games can share a file. If
        // the twelve shown used nine files, the wall would decode 9 + 5 = 14 pictures.
        for (const MoreManager::IconInfo& g : more.m_IconinfoVector)
            if (g.strPackage == b->packageInfo) iconFiles.insert(g.strImgfile);
    }
    EXPECT_EQ(games, MoreManager::kWallIcons);
    EXPECT_EQ(shadows.size(), 1u);
    // The icon files of the twelve games shown, and the background, shadow, more, start and close
    // pictures, once each (the shadow fills twelve elements from one decoding).
    EXPECT_EQ(queue.decoded() - verified, static_cast<int>(iconFiles.size()) + 5);

    // A picture gone from the disk since the verification leaves its element as it was.
    for (const MoreManager::IconInfo& g : more.m_IconinfoVector) hf::Files::remove(g.strImgfile);
    h.load(Scene_MoreGames);
    ASSERT_TRUE(settle());
    for (MoreButton* b : h.scene().findObjectsOfType<MoreButton>()) {
        if (b->_type == MoreButton::GAME) {
            EXPECT_FALSE(b->_imgIcon->picture()) << b->packageInfo;
        }
    }
}

TEST_F(StartupFixture, TheCrossPopupShowsTheStoredEntriesSkippingAMissingPicture) {
    returning();
    CrossManager& cross = CrossManager::Instance(h.scene());
    cross.NativeCrossSet(svc.crossSetMessage());
    ASSERT_TRUE(settle());
    ASSERT_EQ(cross.getCrossCnt(), 3);
    cross.isCrossPush = false;  // pictures are shown for the notice kind
    // Removed after settle(), once the downloads are over, so nothing puts the file back.
    hf::Files::remove(h.dataDir() / "poster2.png");
    store().bIsCross = true;
    h.load(Scene_MainMenu);
    h.step();
    ASSERT_TRUE(shown("CrossPopup"));
    auto* popup = h.scene().findObjectOfType<CrossPopup>();
    ASSERT_TRUE(popup && popup->_imgButton && popup->_imgButton->picture());
    // The index is one past the entry on screen: showing entry 0 leaves it at 1.
    EXPECT_EQ(cross.getCrossIndex(), 1);  // entry 0 on screen
    link->clear();
    ASSERT_TRUE(click("CrossPopup/ImgButton"));
    EXPECT_EQ(link->sent().at(0), "103|com.sample.promo1|99");
    EXPECT_TRUE(shown("CrossPopup"));
    // The click sends entry 0's message, then moves on: entry 1 has lost its file, entry 2 is
    // shown, and the index reaches 3. That equals the entry count, so getCrossOn() turns false
    // while the last picture is still up.
    EXPECT_EQ(cross.getCrossIndex(), 3);  // entry 2 now, entry 1 skipped
    EXPECT_FALSE(cross.getCrossOn());
    ASSERT_TRUE(click("CrossPopup/ImgButton"));
    EXPECT_EQ(link->sent().at(1), "103|com.sample.promo3|99");
    EXPECT_FALSE(shown("CrossPopup"));  // nothing left
}

TEST_F(StartupFixture, AnUndecodablePictureIsRemovedAndSkipped) {
    returning();
    CrossManager& cross = CrossManager::Instance(h.scene());
    cross.NativeCrossSet(svc.crossSetMessage());
    ASSERT_TRUE(settle());
    cross.isCrossPush = false;
    // The file still exists, so a check for its presence passes and the failure comes from
    // decoding.
    hf::Files::writeAtomic(h.dataDir() / "poster1.png", std::string("not a picture"));
    ASSERT_TRUE(cross.getCrossOn());
    h.scene().createObject("Popup").addComponent<CrossPopup>();  // shown: it looks for a picture
    // No frame is stepped before this check, so the search runs while the component is being
    // added: entry 0 fails and moves the index to 1, entry 1 is shown and moves it to 2.
    EXPECT_EQ(cross.getCrossIndex(), 2);                         // entry 1 on screen
    EXPECT_FALSE(hf::Files::exists(h.dataDir() / "poster1.png"));
}
