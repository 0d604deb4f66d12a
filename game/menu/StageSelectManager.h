#pragma once
// StageSelectManager: the main menu's controller. It carries every handler of the screen: the
// challenge stage popups, unlocking and starting a challenge, the shop and upgrades, the daily and
// host rewards, the side menus and social buttons, the popups, window tabs and sound switch. The
// scene builder wires its screen references; it talks to the store, the host bridge and the
// channel bridge.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menu/MenuSound.h"

namespace hf {
class Button;
class Image;
}  // namespace hf

namespace game {

class BoardView;
class buttomImgChange;
class GiftAndEventTimer;
class GoogleSlide;
class NameEntry;
class OptionSlide;
class UpgradeLvIcon;

class StageSelectManager : public hf::Component {
public:
    // --- Challenge side and common screen references ---
    hf::Ref<hf::GameObject> ChallengePopupPanel;
    hf::Ref<hf::GameObject> startPopupBg;   // carries ChallengeStartBg; its button starts
    hf::Ref<hf::GameObject> unLockPopupBg;  // carries ChallengeOpenBg
    hf::Ref<hf::Button> startButton;        // the start view's button
    hf::Ref<hf::GameObject> multiPlayTap;   // the versus window
    hf::Ref<hf::GameObject> challengeTap;   // the challenge window
    hf::Ref<hf::GameObject> _GoShopPanel;
    hf::Ref<hf::GameObject> _EveryDayPanel;
    hf::Ref<hf::GameObject> CrossPopup;
    hf::Ref<hf::Image> _SoundOnOffImg;
    hf::Ref<hf::Image> _VibrateOnOffImg;  // the vibration switch beside the sound switch
    static constexpr const char* kVibrateOnPicture = "UI/4_sidemenu/side_bt_vibrateon";
    static constexpr const char* kVibrateOffPicture = "UI/4_sidemenu/side_bt_vibrateoff";
    std::string _Bgm = MenuSound::kMenuMusic;  // the menu music clip
    hf::Ref<buttomImgChange> stageButtons;

    // --- Shop ---
    hf::Ref<hf::GameObject> _shopBlackPanel;
    hf::Ref<hf::GameObject> _shopDiaTap, _shopCoinTap, _shopUpgradeTap;  // tab contents
    hf::Ref<hf::GameObject> DiaTapbt, CoinTapbt, UpTapbt;                // tab buttons
    // Tab pictures: 1 not selected, 2 selected.
    std::string DiaTapImg1 = "UI/3_shop/shop_tab_dia_off", DiaTapImg2 = "UI/3_shop/shop_tab_dia_on";
    std::string CoinTapImg1 = "UI/3_shop/shop_tab_coin_off", CoinTapImg2 = "UI/3_shop/shop_tab_coin_on";
    std::string UpTapImg1 = "UI/3_shop/shop_tab_up_off", UpTapImg2 = "UI/3_shop/shop_tab_up_on";
    // Upgrade price pictures.
    std::string price500 = "UI/3_shop/shop_price_500", price1000 = "UI/3_shop/shop_price_1000";
    std::string price2000 = "UI/3_shop/shop_price_2000", price3000 = "UI/3_shop/shop_price_3000";
    std::string price5000 = "UI/3_shop/shop_price_5000", price8000 = "UI/3_shop/shop_price_8000";
    std::string price10000 = "UI/3_shop/shop_price_10000", priceMax = "UI/3_shop/shop_price_max";
    hf::Ref<hf::Image> BallsPrice, SizeupPrice, BonusPrice;
    hf::Ref<UpgradeLvIcon> BallsLvIcon, SizeUpLvIcon, BonusLvIcon;

    // --- Rewards and the double-coin label ---
    std::array<hf::Ref<hf::Image>, 6> _doubleText;
    hf::Ref<hf::GameObject> _EventDoubleImg;
    hf::Ref<hf::GameObject> rewardPanel;  // the host reward panel (RewardGiftpanel)
    hf::Ref<GiftAndEventTimer> giftTimer;
    hf::Ref<hf::GameObject> _GiftRewardPanel, _GiftRewardPopup;

    // --- Side menus ---
    hf::Ref<hf::GameObject> _GoogleSlidePanel, _OptionSlidePanel;
    hf::Ref<hf::GameObject> _SlideMultiBt;  // the versus shortcut on the account slide
    hf::Ref<hf::GameObject> gdprPopup;
    hf::Ref<GoogleSlide> googleSlide;
    hf::Ref<OptionSlide> optionSlide;

    // --- Popups and the versus waiting panel ---
    hf::Ref<hf::GameObject> _QuitPopupPanel, _ReviewPanel;
    hf::Ref<hf::GameObject> _MultiWaitingPanel;
    hf::Ref<hf::GameObject> _multiRewardBox;  // carries the MultiWaitingRewardText
    hf::Ref<BoardView> _BoardView;            // a board the host sends
    hf::Ref<NameEntry> _NameEntry;            // the sign-in button's name entry

    // --- Versus entry ---
    void Multi_1_Stage() { multiStage(1); }
    void Multi_2_Stage() { multiStage(2); }
    void Multi_3_Stage() { multiStage(3); }
    void Multi_4_Stage() { multiStage(4); }
    void Multi_5_Stage() { multiStage(5); }
    void Multi_6_Stage() { multiStage(6); }
    // Host entry points: the waiting panel for a human opponent (text ignored) or the computer.
    void WaitingRoomShow(const std::string& str);
    void MultiAIModeStart();
    void MultiCancelBt();
    void SlideMultiPlay();
    // Bridge: a match that cannot be paid for ends the search and offers the shop.
    void MultiNotPaid();
    // Bridge: the host's board ("TITLE|line|...") and its name entry (text: the current name).
    void BoardViewShow(const std::string& board);
    void NameEntryShow(const std::string& current);

    // --- Challenge selection ---
    void ShowStage_1_Popup() { showStagePopup(1); }
    void ShowStage_2_Popup() { showStagePopup(2); }
    void ShowStage_3_Popup() { showStagePopup(3); }
    void ShowStage_4_Popup() { showStagePopup(4); }
    void ShowStage_5_Popup() { showStagePopup(5); }
    void ShowStage_6_Popup() { showStagePopup(6); }
    void CloseChallengePopup();
    void OpenChallengStage();
    void SelectStartStageBt();
    int currentSelectChallenge() const { return CurrentSelectChallenge; }

    // --- Shop ---
    void ShopOpen(int tapKind);
    void ShopClose();
    void ShopDiaTap();
    void ShopCoinTap();
    void ShopUpgradeTap();
    void BuyDia_1();
    void BuyDia_2() { buyDiaPack(1); }
    void BuyDia_3() { buyDiaPack(2); }
    void BuyDia_4() { buyDiaPack(3); }
    void BuyDia_5() { buyDiaPack(4); }
    void BuyDia_6() { buyDiaPack(5); }
    void BuyCoin_1() { buyCoinPack(0); }
    void BuyCoin_2() { buyCoinPack(1); }
    void BuyCoin_3() { buyCoinPack(2); }
    void BuyCoin_4() { buyCoinPack(3); }
    void BuyCoin_5() { buyCoinPack(4); }
    void BuyCoin_6() { buyCoinPack(5); }
    void BuyUpBalls() { buyUpgrade(0); }
    void BuyUpSize() { buyUpgrade(1); }
    void BuyUpBonus() { buyUpgrade(2); }

    // --- Daily and host rewards, double-coin label ---
    void EveryDayOkBt();
    void RewardGiftBt();
    void RewardButton();
    void ShowRewardPanel();  // host bridge: NativeRewardResult shows the reward panel
    // One step of the label's blink: raise (1) or lower (2) the six images' opacity by 0.2.
    // Each returns whether the label should rise on the next step.
    bool EventDoubleBlink1();
    bool EventDoubleBlink2();
    bool blinking() const { return blink_ != 0; }

    // --- Side menus and social buttons ---
    void GoogleSlideAppear();
    void GoogleSlideDisAppear();
    void OptionSlideAppear();
    void OptionSlideDisAppear();
    void YoutubeButton();
    void FacebookButton();
    void GoogleLogIn();
    void AchieveView();
    void LeaderBoardView();
    void ShareButton();
    void ReviewButton();
    void HelpButton();
    void GdprButton();
    void MoreGameCall();

    // --- Popups, window tabs, sound ---
    void MultiWindowSwapBt();
    void ChallengeWindowSwapBt();
    void QuitPopupAppear();
    void QuitPopupNo();
    void AppQuit();
    void ReviewPopupOk();
    void ReviewPopupNo();
    void GoShopNoBt();
    void SoundOnOff();
    // Baskets vibrate the phone or not (a setting, beside the sound switch).
    void VibrationOnOff();

    // Screen bindings the handlers above leave to the screen.
    void MultiWindowTab();     // versus tab: MultiWindowSwapBt, then shows the versus window
    void ReviewPopupOkTap();   // review popup "yes": ReviewPopupOk, then hides the popup
    void ReviewPopupNoTap();   // review popup "no": ReviewPopupNo, then hides the popup
    void GoShopOkTap();        // go-to-shop popup "yes": the shop on its coin tab
    void SlideMultiPlayTap();  // account slide's versus shortcut: closes the slide, versus tab

    // Whether the review popup is offered when the menu opens with this review count.
    static bool reviewOffered(int reviewCount);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    enum class Opener { Shop, GoogleSlide, OptionSlide };
    struct ClosingStep;
    static const std::vector<ClosingStep>& closingSteps();
    void closeOpenPanels(Opener opener);
    // The back key: closes the panel on top, or asks to quit from the bare menu.
    void backKey();
    // Tells the player what a reward or purchase gave ("+500 COINS, +100 DIAMONDS").
    void sayGiven(long long coins, long long diamonds);

    void click() { MenuSound::play(*this, MenuSound::kButtonSound); }
    void multiStage(int kind);
    void MultiRestartCheck();
    void showWaitingPanel();
    void showStagePopup(int kind);
    void BallNumCheck();
    void AchieveAndLeaderBoardCheck();
    void ShopPriceInit();
    void selectTab(int tab);
    void buyDiaPack(int pack);
    void buyCoinPack(int pack);
    void buyUpgrade(int upgrade);
    std::string upgradePricePicture(int upgrade, int level) const;
    void setPricePicture(int upgrade, int level);
    void startBlink();
    void stopBlink();
    hf::Sequence eventDoubleBlink();
    bool dailyRewardDue() const;
    void playMenuMusic();
    void showVibrationSwitch();
    void sendHost(int kind, int num1, int num2 = 0);
    static bool shown(const hf::Ref<hf::GameObject>& object);

    int CurrentSelectChallenge = 0;
    hf::SequenceHandle blink_ = 0;
};

}  // namespace game
