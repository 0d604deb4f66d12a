/*
 * Runs the main menu: it opens and closes the panels, spends and grants coins and diamonds, and
 * passes requests to the host. awake() binds the methods the host calls by name, start() decides
 * which window and popups greet the player, and after that the button handlers do the work. The
 * shop and side menus first close what is open through one table of steps, which the back key
 * shares. Purchases and rewards change the shared hDataManager store, save it and announce the
 * result.
 */
#include "game/menu/StageSelectManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/menu/BoardView.h"
#include "game/menu/ChallengeOpenBg.h"
#include "game/menu/ChallengeStartBg.h"
#include "game/menu/GiftAndEventTimer.h"
#include "game/menu/GoogleSlide.h"
#include "game/menu/NameEntry.h"
#include "game/menu/NoticeBanner.h"
#include "game/menu/OptionSlide.h"
#include "game/menu/RewardGiftpanel.h"
#include "game/menu/StageButton.h"
#include "game/menu/StageTable.h"
#include "game/menu/UpgradeLvIcon.h"
#include "game/menu/buttomImgChange.h"
#include "game/play/BasketFeedback.h"
#include "game/play/ChallengeStart.h"
#include "game/play/SoundManager.h"
#include "game/services/CrossManager.h"
#include "game/services/CrossPopup.h"
#include "game/services/GdprPopup.h"
#include "game/services/MoreManager.h"
#include "game/state/LocalSettings.h"
#include "game/state/SCENENUM.h"
#include "game/state/ScenePacks.h"
#include "game/state/hDataManager.h"
#include "game/versus/MultiWaitingPanel.h"
#include "game/versus/MultiWaitingRewardText.h"
#include "game/versus/VersusScreens.h"
#include "game/versus/VersusTable.h"

namespace game {

namespace {

// Window choice: below this tap count the challenge window always shows.
constexpr int kAlwaysChallengeTapCount = 3;

// Coin packs (BuyCoin_1 to BuyCoin_6): diamonds paid, coins received.
struct CoinPack {
    int diamonds;
    int coins;
};
constexpr CoinPack kCoinPacks[6] = {{200, 10000},  {400, 20000},   {800, 44000},
                                    {1000, 60000}, {2000, 130000}, {5000, 420000}};

// BuyDia_1's rewarded video pays this many diamonds.
constexpr int kVideoDiamonds = 500;

// Upgrades by index 0 balls (iBallNumUP), 1 rim size (iRimSizeUP), 2 coin bonus (iBonusCoinUP):
// the diamond price of levels 1 to 5 (0: none) and the highest level.
struct Upgrade {
    // A pointer to member, so one table row can both read and raise its own level in the store.
    int hDataManager::*level;
    // Indexed by the level already reached: price[0] buys level 1, price[1] level 2.
    int price[5];
    int highest;
};
constexpr const char* kUpgradeNames[3] = {"BALLS", "RIM SIZE", "COIN BONUS"};
const Upgrade kUpgrades[3] = {
    {&hDataManager::iBallNumUP, {1000, 2000, 8000, 0, 0}, 3},
    {&hDataManager::iRimSizeUP, {1000, 3000, 10000, 0, 0}, 3},
    {&hDataManager::iBonusCoinUP, {500, 1000, 3000, 5000, 10000}, 5},
};

// Shop tabs: 0 diamonds, 1 coins, 2 upgrades; channel state of each; local heights of the chosen
// tab button and the others.
constexpr int kTabChannelState[3] = {4, 5, 8};
// The chosen tab button sits 4 units higher than the other two.
constexpr float kTabChosenY = 434, kTabOtherY = 430;

// Daily reward by iEveryDay 1 to 7.
struct DailyReward {
    int coins;
    int diamonds;
};
constexpr DailyReward kDailyRewards[7] = {{500, 0}, {700, 0}, {0, 100}, {800, 0}, {1000, 0}, {2000, 0}, {0, 300}};
constexpr int kLastDay = 7;

// Double-coin label blink: one step every 0.05 seconds, 0.2 opacity per step.
constexpr float kBlinkStep = 0.05f;
// A full change of opacity takes about five steps, a quarter of a second.
constexpr float kBlinkAlphaStep = 0.2f;

// Review counts the review popup moves iReviewCount to.
constexpr int kReviewDeclinedOnce = 50, kReviewDone = 200;
// The menu offers the review popup from 10 games begun, and again from 60 after one decline.
constexpr int kReviewFirstOffer = 10, kReviewSecondOffer = 60;

// Versus restarts are checked on a later visit only at these review counts.
bool restartCheckAllowed(int reviewCount) {
    // Counts 3 to 49 and 53 to 99 hold the check back. The request then stays pending, unless
    // start() has already dropped it for lack of coins.
    return reviewCount < 3 || (reviewCount >= 50 && reviewCount <= 52) || reviewCount >= 100;
}

// Achievements reported when the menu opens.
constexpr int kAchieveClean100 = 5, kAchieveClean1000 = 6, kAchieveClean10000 = 7;
constexpr int kAchieveWin1 = 8, kAchieveWin50 = 9, kAchieveWin100 = 10, kAchieveWin1000 = 11;

// Option slide channel state.
constexpr int kOptionSlideState = 6;

constexpr hf::Color kSlideMultiOff{0.4f, 0.4f, 0.4f, 1.0f};

}  // namespace

// One step of the routine that closes open panels before the shop or a side menu opens.
struct StageSelectManager::ClosingStep {
    bool (*open)(StageSelectManager&);
    // Runs only once `open` has returned true, so it may use the references that `open` tested
    // without testing them again.
    void (*close)(StageSelectManager&);
    bool forShop, forGoogleSlide, forOptionSlide;
    int backRank;  // the back key closes the open panel of the lowest rank first
};

bool StageSelectManager::shown(const hf::Ref<hf::GameObject>& object) {
    // Asks for the whole hierarchy, so a panel under a hidden parent counts as closed.
    return object && object->activeInHierarchy();
}

const std::vector<StageSelectManager::ClosingStep>& StageSelectManager::closingSteps() {
    using M = StageSelectManager;
    // Built once and shared by every instance of the menu; the steps take the manager as a
    // parameter, so the table holds no pointer to a particular one. Row order is the order in
    // which closeOpenPanels() works, while backRank gives the back key an order of its own. Keep
    // the ranks distinct: on a tie the earlier row would win.
    static const std::vector<ClosingStep> steps = {
        // 1. a host reward panel on screen: hidden, its diamonds stay announced
        {[](M& m) { return m.scene().findObjectOfType<RewardGiftpanel>() != nullptr; },
         [](M& m) {
             if (auto* panel = m.scene().findObjectOfType<RewardGiftpanel>()) panel->gameObject().setActive(false);
         },
         true, true, true, 3},
        // 2. the cross-promotion popup
        {[](M& m) { return shown(m.CrossPopup); },
         [](M& m) {
             if (auto* popup = m.CrossPopup->getComponent<game::CrossPopup>()) popup->ClosePopup();
         },
         true, true, true, 4},
        // 3. the shop
        {[](M& m) { return shown(m._shopBlackPanel); }, [](M& m) { m.ShopClose(); }, true, true, true, 9},
        // 4. the quit popup
        {[](M& m) { return shown(m._QuitPopupPanel); }, [](M& m) { m.QuitPopupNo(); }, true, true, true, 2},
        // 5. the account slide
        {[](M& m) { return shown(m._GoogleSlidePanel); }, [](M& m) { m.GoogleSlideDisAppear(); }, true, true, true, 11},
        // 6. the option slide (only the shop closes it)
        {[](M& m) { return shown(m._OptionSlidePanel); }, [](M& m) { m.OptionSlideDisAppear(); }, true, false, false,
         12},
        // 7. the versus waiting panel
        {[](M& m) { return shown(m._MultiWaitingPanel); }, [](M& m) { m.MultiCancelBt(); }, true, true, true, 7},
        // 8. the daily reward popup: today's reward is collected
        {[](M& m) { return shown(m._EveryDayPanel); }, [](M& m) { m.EveryDayOkBt(); }, true, true, true, 6},
        // 9. the stage popup
        {[](M& m) { return shown(m.ChallengePopupPanel); }, [](M& m) { m.CloseChallengePopup(); }, true, true, true, 8},
        // 10. the review popup, answered "no"
        {[](M& m) { return shown(m._ReviewPanel); }, [](M& m) { m.ReviewPopupNoTap(); }, true, true, true, 1},
        // 11. the go-to-shop popup (the shop hides it itself)
        {[](M& m) { return shown(m._GoShopPanel); }, [](M& m) { m.GoShopNoBt(); }, false, true, true, 0},
        // 12. the gift panel with its popup: the gift is collected
        {[](M& m) { return shown(m._GiftRewardPanel) && shown(m._GiftRewardPopup) && m.giftTimer; },
         [](M& m) { m.giftTimer->GiftPopupOk(); }, true, true, true, 5},
        // Not closed before the shop or a slide opens (each covers the menu), only by the back key:
        // the host's board and name entry, and the consent popup of the option slide.
        {[](M& m) { return m._BoardView && m._BoardView->shown(); }, [](M& m) { m._BoardView->CloseBt(); }, false,
         false, false, -3},
        {[](M& m) { return m._NameEntry && m._NameEntry->shown(); }, [](M& m) { m._NameEntry->CancelBt(); }, false,
         false, false, -2},
        {[](M& m) { return shown(m.gdprPopup); },
         [](M& m) {
             if (auto* popup = m.gdprPopup->getComponent<GdprPopup>()) popup->closePopup();
         },
         false, false, false, -1},
    };
    return steps;
}

void StageSelectManager::closeOpenPanels(Opener opener) {
    for (const ClosingStep& step : closingSteps()) {
        const bool applies = opener == Opener::Shop          ? step.forShop
                             : opener == Opener::GoogleSlide ? step.forGoogleSlide
                                                             : step.forOptionSlide;
        // Each panel is tested when its turn comes, so one that an earlier step has hidden is
        // skipped. Closing runs the panel's own handler with all its effects, such as rewards,
        // saves and host messages.
        if (applies && step.open(*this)) step.close(*this);
    }
}

void StageSelectManager::sendHost(int kind, int num1, int num2) {
    hNetworkMessage::getInstance(scene()).JniMessage(kind, num1, num2);
}

// --- Screen creation and start ---

void StageSelectManager::awake() {
    hDataManager& s = hDataManager::getInstance(scene());
    ComponentMethods& screens = hNetworkMessage::getInstance(scene()).screenMethods();
    // The host addresses a screen by component name and method name; these entries tie such pairs
    // to member functions.
    screens.add<StageSelectManager>(hNetworkMessage::kStageSelectManager, hNetworkMessage::kShowRewardPanel,
                                    &StageSelectManager::ShowRewardPanel);
    screens.add<buttomImgChange>(hNetworkMessage::kButtonImgChange, hNetworkMessage::kButtonImageSet,
                                 &buttomImgChange::ButtonImageSet);
    screens.add<StageSelectManager>(hNetworkMessage::kStageSelectManager, hNetworkMessage::kMultiNotPaid,
                                    &StageSelectManager::MultiNotPaid);
    screens.add<StageSelectManager>(hNetworkMessage::kStageSelectManager, hNetworkMessage::kBoardViewShow,
                                    &StageSelectManager::BoardViewShow);
    screens.add<StageSelectManager>(hNetworkMessage::kStageSelectManager, hNetworkMessage::kNameEntryShow,
                                    &StageSelectManager::NameEntryShow);
    VersusScreens::Register(scene());
    if (s.bIsCross) {
        // Cleared before getCrossOn() is asked, so one request gets one try even if the popup
        // stays hidden.
        s.bIsCross = false;
        if (CrossManager::Instance(scene()).getCrossOn() && CrossPopup) CrossPopup->setActive(true);
    }
}

bool StageSelectManager::dailyRewardDue() const {
    const hDataManager& s = hDataManager::getInstance(scene());
    const hf::LocalTime today = engine().clock().now();
    // Any difference in the date counts, not just a later one, and several missed days still make
    // a single reward due.
    return today.day != s.iRecentDay || today.month != s.iRecentMonth || today.year != s.iRecentYear;
}

bool StageSelectManager::reviewOffered(int reviewCount) {
    // Counts 10 to 49 and 60 to 199 offer the popup. A first decline moves the count to 50,
    // leaving a pause until 60; 200 ends the offers.
    return (reviewCount >= kReviewFirstOffer && reviewCount < kReviewDeclinedOnce) ||
           (reviewCount >= kReviewSecondOffer && reviewCount < kReviewDone);
}

void StageSelectManager::start() {
    hDataManager& s = hDataManager::getInstance(scene());
    AchieveAndLeaderBoardCheck();
    CurrentSelectChallenge = 0;
    // Kept in a variable because the review popup further down must also know whether the daily
    // reward is showing.
    const bool daily = dailyRewardDue();
    if (daily && _EveryDayPanel) _EveryDayPanel->setActive(true);
    // Tap counts 0 to 2 always get the challenge window. After that a random 0 or 1 decides, and 0
    // leaves the windows as the scene has them.
    if (s.iMainMenuTapCount < kAlwaysChallengeTapCount || engine().random().range(0, 1) == 1) {
        if (multiPlayTap) multiPlayTap->setActive(false);
        if (challengeTap) challengeTap->setActive(true);
    }
    ShopPriceInit();
    // A new search asked for by the versus result that the coins cannot pay says so at once, on
    // the versus window, as the versus card does (whatever the review count holds back).
    if (s.bMultiReStart && s.iStageKind >= 1 && s.iStageKind <= 6 && s.iCoin < VersusTable::Stake(s.iStageKind)) {
        // Dropping the request here also keeps MultiRestartCheck() below from trying the same
        // search again.
        s.bMultiReStart = false;
        if (multiPlayTap) multiPlayTap->setActive(true);
        if (challengeTap) challengeTap->setActive(false);
        MenuSound::play(*this, MenuSound::kPopupOpenSound);
        if (_GoShopPanel) _GoShopPanel->setActive(true);
    }
    if (!s.bIsFirstStart) {
        // Despite its name, the flag is true once the menu has started before; the restart and
        // review checks run only then.
        s.bIsFirstStart = true;
    } else {
        if (restartCheckAllowed(s.iReviewCount)) MultiRestartCheck();
        // The review request waits for a later visit and for a menu without the daily reward.
        if (!daily && reviewOffered(s.iReviewCount) && _ReviewPanel) _ReviewPanel->setActive(true);
    }
    // Must come before the sound check, which leaves the method early when sound is off.
    showVibrationSwitch();
    if (!s.bIsSound) {
        if (_SoundOnOffImg) _SoundOnOffImg->setSprite("UI/4_sidemenu/side_bt_soundoff");
        return;
    }
    if (_SoundOnOffImg) _SoundOnOffImg->setSprite("UI/4_sidemenu/side_bt_soundon");
    playMenuMusic();
}

void StageSelectManager::update() {
    if (engine().input().takeBack()) backKey();
}

void StageSelectManager::backKey() {
    // The open panel or popup on top closes (the quit popup too); only the bare menu asks to quit.
    const ClosingStep* top = nullptr;
    // Finds the open panel with the lowest rank. With the go-to-shop popup (0) open together with
    // the shop (9), the first press closes the popup and the second the shop. The rank is compared
    // first, so open() is asked only where it could change the choice.
    for (const ClosingStep& step : closingSteps())
        if ((!top || step.backRank < top->backRank) && step.open(*this)) top = &step;
    if (top)
        top->close(*this);
    else
        QuitPopupAppear();
}

void StageSelectManager::sayGiven(long long coins, long long diamonds) {
    // Amounts of 500 and 100 give "+500 COINS, +100 DIAMONDS". An amount of zero or less is left
    // out, and if both are, no notice appears.
    std::string text;
    auto add = [&](long long amount, const char* what) {
        if (amount <= 0) return;
        if (!text.empty()) text += ", ";
        // MakeCommaNum() gets an int, so larger amounts are capped before the cast.
        text += "+" + hDataManager::MakeCommaNum(static_cast<int>(std::min<long long>(amount, INT_MAX))) + " " + what;
    };
    add(coins, "COINS");
    add(diamonds, "DIAMONDS");
    if (!text.empty()) NoticeBanner::Show(scene(), text);
}

void StageSelectManager::playMenuMusic() {
    SoundManager::Instance(scene()).PlayBGM(_Bgm);
}

// --- Challenge selection ---

void StageSelectManager::showStagePopup(int kind) {
    engine().channel().reportState(StageTable::row(kind).channelState);
    click();
    // Remembered for OpenChallengStage() and SelectStartStageBt(), which act on this kind without
    // being told it again.
    CurrentSelectChallenge = kind;
    if (ChallengePopupPanel) ChallengePopupPanel->setActive(true);
    const hDataManager& s = hDataManager::getInstance(scene());
    // With iOpenStage at 3, kind 3 gets the start view and kind 4 the unlock view. Each branch
    // hides the other view, because the popup may already be open when OpenChallengStage() comes
    // back here.
    if (kind == StageTable::kFirstKind || s.iOpenStage >= kind) {
        ScenePacks::prefetch(scene(), Scene_InGame, kind);  // the court loads while the popup shows
        if (startPopupBg) {
            startPopupBg->setActive(true);
            if (auto* view = startPopupBg->getComponent<ChallengeStartBg>()) view->SetPopup(kind);
        }
        if (unLockPopupBg) unLockPopupBg->setActive(false);
    } else {
        if (startPopupBg) startPopupBg->setActive(false);
        if (unLockPopupBg) {
            unLockPopupBg->setActive(true);
            if (auto* view = unLockPopupBg->getComponent<ChallengeOpenBg>()) view->SetPopup(kind);
        }
    }
}

void StageSelectManager::CloseChallengePopup() {
    click();
    if (ChallengePopupPanel) ChallengePopupPanel->setActive(false);
    if (startPopupBg) startPopupBg->setActive(false);
    if (unLockPopupBg) unLockPopupBg->setActive(false);
}

void StageSelectManager::OpenChallengStage() {
    const int k = CurrentSelectChallenge;
    // Turns away 0, the value start() sets before anything is chosen, and kind 1, which has no
    // unlock step.
    if (k < 2 || k > StageTable::kLastKind) return;
    hDataManager& s = hDataManager::getInstance(scene());
    const int price = StageTable::row(k).unlockPrice;
    // Coins equal to the price are enough. When they fall short, the stage popup gives way to the
    // go-to-shop popup and the store is left untouched.
    if (s.iCoin < price) {
        MenuSound::play(*this, MenuSound::kUnlockFailSound);
        if (ChallengePopupPanel) ChallengePopupPanel->setActive(false);
        if (_GoShopPanel) _GoShopPanel->setActive(true);
        return;
    }
    click();
    s.iCoin = hDataManager::addClamped(s.iCoin, -static_cast<long long>(price));
    // Must be set before showStagePopup(), which reads it and so switches the popup from the
    // unlock view to the start view.
    s.iOpenStage = k;
    showStagePopup(k);
    if (stageButtons) {
        // After opening kind 3, button 3 changes to the score look and button 4 to the unlock
        // look. Tapping is switched on here because ImageSetting() only ever switches it off. A
        // kind without a button, as after the last one, is skipped.
        for (int kind : {k, k + 1}) {
            if (StageButton* b = stageButtons->button(kind)) {
                b->ImageSetting();
                if (auto* button = b->getComponent<hf::Button>()) button->setInteractable(true);
            }
        }
    }
    s.SaveData();
    NoticeBanner::Show(scene(), "STAGE " + std::to_string(k) + " OPENED");
    sendHost(MSG_ACHIEVEMENT_RECORD, StageTable::row(k).achievement, 0);
}

void StageSelectManager::SelectStartStageBt() {
    click();
    // Writes what the court scene will read, so it must succeed before the scene loads. On false
    // the menu stays open with its start button still tappable.
    if (!ChallengeStart::writeParameters(scene(), CurrentSelectChallenge)) return;
    if (startButton) startButton->setInteractable(false);  // a second tap cannot start twice
    engine().scenes().load(Scene_InGame);
}

void StageSelectManager::BallNumCheck() {
    ChallengeStart::BallNumCheck(hDataManager::getInstance(scene()), engine().random());
}

// --- Shop ---

void StageSelectManager::ShopOpen(int tapKind) {
    click();
    // Must come before the shop is shown: the steps include the shop itself and would close it
    // again.
    closeOpenPanels(Opener::Shop);
    // Redraws the prices from the stored levels each time, so the shop never opens with outdated
    // pictures.
    ShopPriceInit();
    if (_shopBlackPanel) _shopBlackPanel->setActive(true);
    if (_GoShopPanel) _GoShopPanel->setActive(false);
    switch (tapKind) {
        case 0: ShopDiaTap(); break;
        case 1: ShopCoinTap(); break;
        case 2: ShopUpgradeTap(); break;
        default: break;  // the shop opens with no tab chosen
    }
}

void StageSelectManager::ShopClose() {
    click();
    if (_shopBlackPanel) _shopBlackPanel->setActive(false);
}

void StageSelectManager::ShopDiaTap() {
    selectTab(0);
}
void StageSelectManager::ShopCoinTap() {
    selectTab(1);
}
void StageSelectManager::ShopUpgradeTap() {
    selectTab(2);
}

// `tab` indexes the channel states and the three arrays below, so it must be 0 to 2 and all of
// them must keep the order diamonds, coins, upgrades.
void StageSelectManager::selectTab(int tab) {
    engine().channel().reportState(kTabChannelState[tab]);
    click();
    const hf::Ref<hf::GameObject>* contents[3] = {&_shopDiaTap, &_shopCoinTap, &_shopUpgradeTap};
    const hf::Ref<hf::GameObject>* buttons[3] = {&DiaTapbt, &CoinTapbt, &UpTapbt};
    const std::string* pictures[3][2] = {
        {&DiaTapImg1, &DiaTapImg2}, {&CoinTapImg1, &CoinTapImg2}, {&UpTapImg1, &UpTapImg2}};
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == tab;
        if (*contents[i]) (*contents[i])->setActive(chosen);
        hf::GameObject* button = buttons[i]->get();
        if (!button) continue;
        if (auto* image = button->getComponent<hf::Image>()) {
            // The second picture of each pair is the chosen look.
            image->setSprite(*pictures[i][chosen ? 1 : 0]);
            // Takes the size from the current picture, so it has to follow setSprite().
            image->setNativeSize();
        }
        if (auto* rect = button->getComponent<hf::RectTransform>())
            rect->anchoredPosition.y = chosen ? kTabChosenY : kTabOtherY;
    }
}

std::string StageSelectManager::upgradePricePicture(int upgrade, int level) const {
    const Upgrade& u = kUpgrades[upgrade];
    // The level reached is also the index of the next price: rim size at level 1 shows price[1],
    // 3000, and at level 3 the max picture. The caller must have ruled out negative levels, as
    // setPricePicture() does.
    if (level >= u.highest) return priceMax;
    // A price without a case here shows the max picture, so a new price in kUpgrades needs its own
    // picture and case.
    switch (u.price[level]) {
        case 500: return price500;
        case 1000: return price1000;
        case 2000: return price2000;
        case 3000: return price3000;
        case 5000: return price5000;
        case 8000: return price8000;
        case 10000: return price10000;
        default: return priceMax;
    }
}

void StageSelectManager::setPricePicture(int upgrade, int level) {
    if (level < 0) return;  // a negative level leaves the picture as it is
    hf::Image* images[3] = {BallsPrice.get(), SizeupPrice.get(), BonusPrice.get()};
    // `upgrade` follows the order of kUpgrades: balls, rim size, coin bonus. A picture that is not
    // wired is skipped.
    if (!images[upgrade]) return;
    images[upgrade]->setSprite(upgradePricePicture(upgrade, level));
    images[upgrade]->setNativeSize();
}

void StageSelectManager::ShopPriceInit() {
    const hDataManager& s = hDataManager::getInstance(scene());
    for (int u = 0; u < 3; ++u) setPricePicture(u, s.*kUpgrades[u].level);
}

void StageSelectManager::buyCoinPack(int pack) {
    click();
    hDataManager& s = hDataManager::getInstance(scene());
    const CoinPack& p = kCoinPacks[pack];
    // Too few diamonds turn the shop to its diamond tab and change nothing. Pack 2, for example,
    // needs 800 diamonds and gives 44000 coins.
    if (s.iDiamond < p.diamonds) {
        ShopDiaTap();
        return;
    }
    // Both sides of the trade are made before the single save, so the store is never saved with
    // only one of them.
    s.iDiamond = hDataManager::addClamped(s.iDiamond, -static_cast<long long>(p.diamonds));
    s.iCoin = hDataManager::addClamped(s.iCoin, p.coins);
    s.SaveData();
    sayGiven(p.coins, 0);
}

void StageSelectManager::buyUpgrade(int upgrade) {
    hDataManager& s = hDataManager::getInstance(scene());
    const Upgrade& u = kUpgrades[upgrade];
    // A reference into the store, so raising it below changes the stored level itself.
    int& level = s.*u.level;
    // Keeps the price lookup inside the table, and makes a tap at the highest level do nothing at
    // all, without even a sound.
    if (level < 0 || level >= u.highest) return;
    // Read before the level goes up; afterwards the same index would give the price of the
    // following level.
    const int price = u.price[level];
    if (s.iDiamond < price) {
        click();
        ShopDiaTap();
        return;
    }
    MenuSound::play(*this, MenuSound::kUpgradeSound);
    s.iDiamond = hDataManager::addClamped(s.iDiamond, -static_cast<long long>(price));
    level += 1;
    s.SaveData();
    NoticeBanner::Show(scene(), std::string(kUpgradeNames[upgrade]) + " UPGRADED TO LEVEL " + std::to_string(level));
    // Uses the raised level, so the button now shows the next price, or the max picture at the
    // top.
    setPricePicture(upgrade, level);
    UpgradeLvIcon* icons[3] = {BallsLvIcon.get(), SizeUpLvIcon.get(), BonusLvIcon.get()};
    if (icons[upgrade]) icons[upgrade]->TransImage();
}

void StageSelectManager::BuyDia_1() {
    // Only the engine pointer is captured, since this component may be gone when the video ends;
    // the engine has to outlive the request. For the same reason the notice is put together in the
    // action and not by sayGiven(), which is a member.
    hf::Engine* engine = &this->engine();
    // The video may complete after the menu has closed: the action reaches the store afresh.
    engine->channel().showRewardedVideo([engine] {
        hDataManager& s = hDataManager::getInstance(engine->scene());
        s.iDiamond = hDataManager::addClamped(s.iDiamond, kVideoDiamonds);
        s.SaveData();
        NoticeBanner::Show(engine->scene(), "+" + hDataManager::MakeCommaNum(kVideoDiamonds) + " DIAMONDS");
    });
}

void StageSelectManager::buyDiaPack(int pack) {
    click();
    // Only asks the host for the purchase; no diamonds are added here.
    sendHost(MSG_PURCHASE, pack, 0);
}

// --- Daily and host rewards ---

void StageSelectManager::EveryDayOkBt() {
    click();
    hDataManager& s = hDataManager::getInstance(scene());
    const hf::LocalTime today = engine().clock().now();
    if (s.iEveryDay >= 1 && s.iEveryDay <= kLastDay) {
        // Days count from 1 and the table from 0: day 3 reads entry 2 and pays 100 diamonds.
        const DailyReward& r = kDailyRewards[s.iEveryDay - 1];
        s.iCoin = hDataManager::addClamped(s.iCoin, r.coins);
        s.iDiamond = hDataManager::addClamped(s.iDiamond, r.diamonds);
        sayGiven(r.coins, r.diamonds);
        // Works with the addition further down: day 7 becomes 0 and then 1, starting a new week,
        // while day 3 simply becomes 4.
        if (s.iEveryDay == kLastDay) s.iEveryDay = 0;
    } else {
        // The date is still stored and the day still raised below, so day 0 pays nothing now and
        // becomes day 1.
        hf::Log::warn("menu", "daily reward day " + std::to_string(s.iEveryDay) + " is outside 1 to 7; no reward");
    }
    // Storing today's date is what makes dailyRewardDue() answer false for the rest of the day.
    s.iRecentDay = today.day;
    s.iRecentMonth = today.month;
    s.iRecentYear = today.year;
    s.iEveryDay = hDataManager::addClamped(s.iEveryDay, 1);
    s.SaveData();
    if (_EveryDayPanel) _EveryDayPanel->setActive(false);
}

void StageSelectManager::RewardGiftBt() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (s.iUUIDRewardDiaNum > 0) {
        s.iDiamond = hDataManager::addClamped(s.iDiamond, s.iUUIDRewardDiaNum);
        sayGiven(0, s.iUUIDRewardDiaNum);
    }
    // Emptied once it has been paid, so a second tap adds nothing; the payment and the zero are
    // saved together.
    s.iUUIDRewardDiaNum = 0;
    if (rewardPanel) rewardPanel->setActive(false);
    s.SaveData();
}

void StageSelectManager::RewardButton() {
    // Free gems: a rewarded video, paid by the host's own result when it completes.
    click();
    engine().channel().showRewardedVideo({});
}

void StageSelectManager::ShowRewardPanel() {
    if (rewardPanel) rewardPanel->setActive(true);
}

bool StageSelectManager::EventDoubleBlink1() {
    for (auto& image : _doubleText)
        if (image) image->color = {1, 1, 1, image->color.a + kBlinkAlphaStep};
    // Image 5 decides for all of them. True means keep rising; once it passes full opacity, or if
    // it is missing, the answer is false and the labels fade.
    return _doubleText[5] && _doubleText[5]->color.a <= 1.0f;
}

bool StageSelectManager::EventDoubleBlink2() {
    for (auto& image : _doubleText)
        if (image) image->color = {1, 1, 1, image->color.a - kBlinkAlphaStep};
    // Negated so that the result means the same as in EventDoubleBlink1(): false while still
    // fading, true when it is time to rise.
    return !(_doubleText[5] && _doubleText[5]->color.a >= 0.0f);
}

hf::Sequence StageSelectManager::eventDoubleBlink() {
    bool rising = true;
    // The loop has no exit of its own; stopBlink() ends it.
    for (;;) {
        co_await hf::waitSeconds(kBlinkStep);
        rising = rising ? EventDoubleBlink1() : EventDoubleBlink2();
    }
}

void StageSelectManager::startBlink() {
    // Ends a blink already running; two at once would both step the opacity and blink at the wrong
    // pace.
    stopBlink();
    blink_ = startSequence(eventDoubleBlink());
}

void StageSelectManager::stopBlink() {
    if (blink_ != 0) stopSequence(blink_);
    // 0 stands for no running sequence, which makes a repeated stop harmless.
    blink_ = 0;
}

// --- Side menus and social buttons ---

void StageSelectManager::AchieveAndLeaderBoardCheck() {
    hDataManager& s = hDataManager::getInstance(scene());
    // iMaxCoin holds the highest balance seen at a menu start. The coin ranking is sent and the
    // store saved only when that record rises.
    if (s.iMaxCoin < s.iCoin) {
        s.iMaxCoin = s.iCoin;
        sendHost(MSG_LEADERBOARD_COINRANK, s.iCoin);
        s.SaveData();
    }
    const long long total = StageTable::totalBestScore(s);
    // The total is summed as a long long and capped, because a host message carries ints.
    sendHost(MSG_LEADERBOARD_CHALLENGE_SCORE, static_cast<int>(std::min<long long>(total, INT_MAX)));
    sendHost(MSG_LEADERBOARD_CLEANSHOTRANK, s.iToTalCleanShot);
    sendHost(MSG_LEADERBOARD_MULTIWIN, s.iMultiPlayWinCount);
    // Only the higher of these two is sent: 1200 shots report the 1000 mark and not the 100 mark.
    if (s.iToTalCleanShot >= 1000)
        sendHost(MSG_ACHIEVEMENT_RECORD, kAchieveClean1000, 0);
    else if (s.iToTalCleanShot >= 100)
        sendHost(MSG_ACHIEVEMENT_RECORD, kAchieveClean100, 0);
    // This one carries the running count instead of 0 and is sent on every menu start, whatever
    // the count is.
    sendHost(MSG_ACHIEVEMENT_RECORD, kAchieveClean10000, s.iToTalCleanShot);
    if (s.iMultiPlayWinCount >= 1) sendHost(MSG_ACHIEVEMENT_RECORD, kAchieveWin1, 0);
    if (s.iMultiPlayWinCount > 50) sendHost(MSG_ACHIEVEMENT_RECORD, kAchieveWin50, 0);
    if (s.iMultiPlayWinCount > 100) sendHost(MSG_ACHIEVEMENT_RECORD, kAchieveWin100, 0);
    sendHost(MSG_ACHIEVEMENT_RECORD, kAchieveWin1000, s.iMultiPlayWinCount);
}

void StageSelectManager::GoogleSlideAppear() {
    click();
    // With the account slide already open, this step starts sliding it out, and the SlideAppear()
    // below is then ignored because a slide is under way. The same button therefore closes the
    // menu again.
    closeOpenPanels(Opener::GoogleSlide);
    if (_GoogleSlidePanel) _GoogleSlidePanel->setActive(true);
    if (_SlideMultiBt) {
        // The slide's versus button works only from the challenge window; otherwise it is greyed
        // and cannot be tapped.
        const bool challenge = shown(challengeTap);
        if (auto* image = _SlideMultiBt->getComponent<hf::Image>())
            image->color = challenge ? hf::Color::white() : kSlideMultiOff;
        if (auto* button = _SlideMultiBt->getComponent<hf::Button>()) button->setInteractable(challenge);
    }
    if (googleSlide) googleSlide->SlideAppear();
}

void StageSelectManager::GoogleSlideDisAppear() {
    click();
    // The panel is not hidden here, or the movement would not be seen; GoogleSlide hides its
    // object when the slide has left.
    if (googleSlide) googleSlide->SlideDisAppear();
}

void StageSelectManager::OptionSlideAppear() {
    engine().channel().reportState(kOptionSlideState);
    click();
    // The option slide is not among the steps for this opener, so unlike the account slide it is
    // not sent out by its own button.
    closeOpenPanels(Opener::OptionSlide);
    if (_OptionSlidePanel) _OptionSlidePanel->setActive(true);
    if (optionSlide) optionSlide->SlideAppear();
}

void StageSelectManager::OptionSlideDisAppear() {
    click();
    if (optionSlide) optionSlide->SlideDisAppear();
}

void StageSelectManager::YoutubeButton() {
    click();
    sendHost(MSG_YOUTUBE_LINK, 0, 0);
}

void StageSelectManager::FacebookButton() {
    click();
    // The language code goes along as the message's first number.
    sendHost(MSG_FACEBOOK_LINK, hDataManager::getInstance(scene()).iLanguageCode, 0);
}

void StageSelectManager::GoogleLogIn() {
    click();
    sendHost(MSG_GOOGLELOGIN, 0, 0);
}

void StageSelectManager::AchieveView() {
    click();
    sendHost(MSG_ACHIEVEMENT_VIEW, 0, 0);
}

void StageSelectManager::LeaderBoardView() {
    click();
    sendHost(MSG_LEADERBOARD_VIEW, 0, 0);
}

void StageSelectManager::ShareButton() {
    click();
    sendHost(MSG_SHARE_LINK, 0, 0);
}

void StageSelectManager::ReviewButton() {
    click();
    sendHost(MSG_REVIEW, 0, 0);
}

void StageSelectManager::HelpButton() {
    click();
    sendHost(MSG_HELP_LINK, 0, 0);
}

void StageSelectManager::GdprButton() {
    click();
    if (gdprPopup) gdprPopup->setActive(true);
}

void StageSelectManager::MoreGameCall() {
    sendHost(MSG_HIDEMIDAD, 0);
    click();
    // Loads the game's own scene when MoreManager allows it; otherwise the host is asked to handle
    // the request.
    if (MoreManager::Instance(scene()).isMoreViewOk())
        engine().scenes().load(Scene_MoreGames);
    else
        sendHost(MSG_GTOLVANELINK, 0);
}

// --- Popups, window tabs, sound ---

void StageSelectManager::MultiWindowSwapBt() {
    click();
    // Prepares only the event label. MultiWindowTab() and SlideMultiPlayTap() switch the windows
    // themselves after this call.
    if (hDataManager::getInstance(scene()).bIsEventTime) {
        if (_EventDoubleImg) _EventDoubleImg->setActive(true);
        startBlink();
    } else if (_EventDoubleImg) {
        _EventDoubleImg->setActive(false);
    }
}

void StageSelectManager::ChallengeWindowSwapBt() {
    click();
    // The blink would otherwise go on stepping labels while the versus window is hidden.
    stopBlink();
    if (multiPlayTap) multiPlayTap->setActive(false);
    if (challengeTap) challengeTap->setActive(true);
}

void StageSelectManager::QuitPopupAppear() {
    MenuSound::play(*this, MenuSound::kPopupOpenSound);
    // Matched by MSG_HIDEMIDAD when QuitPopupNo() closes the popup; a new way of closing it must
    // send that as well.
    sendHost(MSG_SHOWMIDAD, 0);
    if (_QuitPopupPanel) _QuitPopupPanel->setActive(true);
}

void StageSelectManager::QuitPopupNo() {
    click();
    sendHost(MSG_HIDEMIDAD, 0);
    if (_QuitPopupPanel) _QuitPopupPanel->setActive(false);
}

void StageSelectManager::AppQuit() {
    click();
    engine().requestQuit();
}

void StageSelectManager::ReviewPopupOk() {
    hDataManager& s = hDataManager::getInstance(scene());
    // 200 lies above every range in reviewOffered(), so the popup is not offered again.
    s.iReviewCount = kReviewDone;
    s.SaveData();
    ReviewButton();
}

void StageSelectManager::ReviewPopupNo() {
    hDataManager& s = hDataManager::getInstance(scene());
    // A decline at 12 moves the count to 50, and a second one at 61 moves it to 200.
    s.iReviewCount = s.iReviewCount < kReviewDeclinedOnce ? kReviewDeclinedOnce : kReviewDone;
    s.SaveData();
}

void StageSelectManager::GoShopNoBt() {
    click();
    if (_GoShopPanel) _GoShopPanel->setActive(false);
}

void StageSelectManager::SoundOnOff() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (s.bIsSound) {
        s.bIsSound = false;
        SoundManager::Instance(scene()).SetMute(true);
        if (_SoundOnOffImg) _SoundOnOffImg->setSprite("UI/4_sidemenu/side_bt_soundoff");
    } else {
        s.bIsSound = true;
        SoundManager::Instance(scene()).SetMute(false);
        // start() skips the music when sound is off, so switching sound on has to start it here.
        playMenuMusic();
        if (_SoundOnOffImg) _SoundOnOffImg->setSprite("UI/4_sidemenu/side_bt_soundon");
    }
    s.SaveData();
}

void StageSelectManager::showVibrationSwitch() {
    if (!_VibrateOnOffImg) return;
    if (!engine().device().canVibrate()) {
        // A device that cannot vibrate gets no switch at all.
        _VibrateOnOffImg->gameObject().setActive(false);
        return;
    }
    _VibrateOnOffImg->setSprite(LocalSettings::vibrationOn(engine().settings()) ? kVibrateOnPicture
                                                                                : kVibrateOffPicture);
}

void StageSelectManager::VibrationOnOff() {
    click();
    hf::Settings& settings = engine().settings();
    const bool on = !LocalSettings::vibrationOn(settings);
    // Kept in the engine's settings and not in hDataManager, so no SaveData() is needed.
    LocalSettings::setVibration(settings, on);
    if (on) engine().device().vibrate(BasketFeedback::kVibrateMs);  // what it will feel like
    showVibrationSwitch();
}

// --- Screen bindings ---

void StageSelectManager::MultiWindowTab() {
    MultiWindowSwapBt();
    if (multiPlayTap) multiPlayTap->setActive(true);
    if (challengeTap) challengeTap->setActive(false);
}

void StageSelectManager::ReviewPopupOkTap() {
    ReviewPopupOk();
    if (_ReviewPanel) _ReviewPanel->setActive(false);
}

void StageSelectManager::ReviewPopupNoTap() {
    ReviewPopupNo();
    if (_ReviewPanel) _ReviewPanel->setActive(false);
}

void StageSelectManager::GoShopOkTap() {
    // Tab 1 is the coin tab, since this popup appears when coins run short.
    ShopOpen(1);
}

void StageSelectManager::SlideMultiPlayTap() {
    // Starts the account slide moving out and sets up the event label; the two lines below then
    // switch the window.
    SlideMultiPlay();
    if (multiPlayTap) multiPlayTap->setActive(true);
    if (challengeTap) challengeTap->setActive(false);
}

// --- Versus entry ---

void StageSelectManager::multiStage(int kind) {
    hDataManager& s = hDataManager::getInstance(scene());
    // A match picked now supersedes a new search still pending from an earlier result screen, which
    // would otherwise start by itself when the player comes back from this one.
    s.bMultiReStart = false;
    // The stake is only compared here, not taken. Coins equal to the stake are enough.
    if (s.iCoin < VersusTable::Stake(kind)) {
        MenuSound::play(*this, MenuSound::kPopupOpenSound);
        if (_GoShopPanel) _GoShopPanel->setActive(true);
        return;
    }
    click();
    BallNumCheck();
    s.bIsAI = false;
    s.fLeftTime = VersusTable::kMatchSeconds;
    s.fRimSpeed = VersusTable::kRimSpeed;
    // Stored with the match settings above, and read again by MultiRestartCheck() when a new
    // search is asked for.
    s.iStageKind = kind;
    ScenePacks::prefetch(scene(), Scene_Multi, kind);  // the court loads while the match is found
    // The first four matches, with a total of 0 to 3, ask the host for the AI mode. From then on a
    // real search is sent with the win rate and the ball upgrade level.
    if (s.iMultiTotalCount < 4) {
        sendHost(MSG_MULTIAIMODE, 0, 0);
        return;
    }
    sendHost(MSG_MULTIGAME, VersusTable::WinRate(s.iMultiPlayWinCount, s.iMultiTotalCount), s.iBallNumUP);
}

void StageSelectManager::showWaitingPanel() {
    if (_MultiWaitingPanel) _MultiWaitingPanel->setActive(true);
}

void StageSelectManager::MultiAIModeStart() {
    // The panel is activated before its component is told to run the AI mode.
    showWaitingPanel();
    if (_MultiWaitingPanel)
        if (auto* panel = _MultiWaitingPanel->getComponent<MultiWaitingPanel>()) panel->AIModeMulti();
    if (_multiRewardBox)
        if (auto* prize = _multiRewardBox->getComponent<MultiWaitingRewardText>()) prize->TextSet();
}

// The host's text is not used, which is why the parameter has no name.
void StageSelectManager::WaitingRoomShow(const std::string&) {
    showWaitingPanel();
    if (_multiRewardBox)
        if (auto* prize = _multiRewardBox->getComponent<MultiWaitingRewardText>()) prize->TextSet();
    const hDataManager& s = hDataManager::getInstance(scene());
    // Sends the two upgrade levels that the search message did not carry; the ball level went with
    // MSG_MULTIGAME.
    sendHost(MSG_UPGRADE, s.iRimSizeUP, s.iBonusCoinUP);
}

void StageSelectManager::MultiCancelBt() {
    // Once the stake is taken the match is on its way and can no longer be cancelled.
    if (hNetworkMessage::getInstance(scene()).multiStakeHeld()) return;
    click();
    if (_MultiWaitingPanel) _MultiWaitingPanel->setActive(false);
    sendHost(MSG_MULTICANCEL, 0, 0);
}

void StageSelectManager::MultiNotPaid() {
    // Does not go through MultiCancelBt(), which refuses while the stake is held and would play
    // the ordinary click instead of the alert.
    if (_MultiWaitingPanel) _MultiWaitingPanel->setActive(false);
    sendHost(MSG_MULTICANCEL, 0, 0);
    MenuSound::play(*this, MenuSound::kPopupOpenSound);
    if (_GoShopPanel) _GoShopPanel->setActive(true);
}

void StageSelectManager::BoardViewShow(const std::string& board) {
    if (BoardView* view = _BoardView.get()) view->Show(board);
}

void StageSelectManager::NameEntryShow(const std::string& current) {
    if (NameEntry* entry = _NameEntry.get()) entry->Open(current);
}

void StageSelectManager::SlideMultiPlay() {
    GoogleSlideDisAppear();
    MultiWindowSwapBt();
}

void StageSelectManager::MultiRestartCheck() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (!s.bMultiReStart) return;
    // Cleared before the kind is checked, so a request is used up even when iStageKind is outside
    // 1 to 6 and no search starts.
    s.bMultiReStart = false;
    if (s.iStageKind >= 1 && s.iStageKind <= 6) multiStage(s.iStageKind);
}

}  // namespace game
