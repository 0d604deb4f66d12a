/*
 * Builds the main menu in code: a manager object, one canvas, and the windows, popups and side
 * menus that the manager shows and hides. The manager is created first and handed to each helper,
 * which makes its elements, binds most of their clicks to the manager's methods and stores
 * references to them in its fields. Helpers also hand elements to smaller components that look
 * after one panel. Most popups are built complete and then switched off. The rewards need the
 * event badge of the versus window and the timer of the bottom bar, so those two are built
 * earlier.
 */
#include "game/scenes/MainMenuScene.h"

#include <functional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/BallsLvIcon.h"
#include "game/menu/BoardView.h"
#include "game/menu/BonusLvIcon.h"
#include "game/menu/ChallengeOpenBg.h"
#include "game/menu/ChallengeStartBg.h"
#include "game/menu/ChallengeTotalScore.h"
#include "game/menu/CoinText.h"
#include "game/menu/DiaText.h"
#include "game/menu/EveryDayPopup.h"
#include "game/menu/GiftAndEventTimer.h"
#include "game/menu/GiftSpineAnim.h"
#include "game/menu/GooSignBt.h"
#include "game/menu/GoogleSlide.h"
#include "game/menu/NameEntry.h"
#include "game/menu/OptionSlide.h"
#include "game/menu/RewardADBt_Main.h"
#include "game/menu/RewardGiftpanel.h"
#include "game/menu/RewardText.h"
#include "game/menu/ShopDiaTapCost.h"
#include "game/menu/SizeUpLvIcon.h"
#include "game/menu/StageSelectManager.h"
#include "game/menu/StageTable.h"
#include "game/menu/Stage_five_highScore.h"
#include "game/menu/Stage_four_highScore.h"
#include "game/menu/Stage_one_highScore.h"
#include "game/menu/Stage_six_highScore.h"
#include "game/menu/Stage_three_highScore.h"
#include "game/menu/Stage_two_highScore.h"
#include "game/menu/VersionText.h"
#include "game/menu/buttomImgChange.h"
#include "game/scenes/ChannelButtons.h"
#include "game/scenes/ServicePopups.h"
#include "game/scenes/UiLayout.h"
#include "game/services/UISafearea.h"
#include "game/state/hDataManager.h"
#include "game/text/LackGoldText.h"
#include "game/text/QuitText.h"
#include "game/text/ReviewText.h"
#include "game/text/UpgradeText.h"
#include "game/text/titleNameChange.h"
#include "game/versus/CoinTurnning.h"
#include "game/versus/MainWinRate.h"
#include "game/versus/MultiWaitingMyName.h"
#include "game/versus/MultiWaitingPanel.h"
#include "game/versus/MultiWaitingRewardText.h"
#include "game/versus/MultiWaitingRoom.h"
#include "game/versus/MyIcon.h"
#include "game/versus/SearchMove.h"
#include "game/versus/VersusTable.h"
#include "game/versus/matchingOpp.h"
#include "game/versus/myNationFlag.h"
#include "game/versus/smallBallUpIcon.h"
#include "game/versus/smallBonusUpIcon.h"
#include "game/versus/smallSizeUpIcon.h"

namespace game {

namespace {

using hf::GameObject;
using hf::Vec2;

// Anchor points in the parent's rectangle.
constexpr Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr Vec2 kTopRight{1, 1};
// Shared by the popups, the waiting and gift panels and the areas behind both side menus, so a
// change here darkens or lightens all of them together.
constexpr hf::Color kDim{0, 0, 0, 0.6f};
constexpr float kChannelButtonsTop = 116;  // the channel's buttons, under the top bar beside the title

// The shared element builders, plus the menu's popup frame.
class Layout : public UiLayout {
public:
    using UiLayout::UiLayout;

    // A full-screen popup: a dark backdrop that takes every touch, and a framed box in the middle
    // (moved by `boxOffset`).
    GameObject& popup(GameObject& parent, const std::string& name, Vec2 boxSize, const std::string& frame,
                      GameObject*& box, Vec2 boxOffset = {0, 0}) {
        // The panel comes back switched on, and the caller hides it once its contents are in
        // place. The inner frame is returned through `box`, which replaces whatever the caller's
        // pointer held, so a caller that makes two popups must finish with the first frame before
        // asking for the second.
        GameObject& panel = fill(parent, name);
        image(panel, "", kDim);
        box = &node(panel, "Box", kCenter, boxOffset, boxSize);
        image(*box, frame);
        return panel;
    }
};

// --- Top bar, title, counters ---
void buildTopBar(Layout& ui, GameObject& content, StageSelectManager& m) {
    // Centred 60 below the top edge and 120 high, the bar fills exactly the top 120 units.
    GameObject& bar = ui.node(content, "TopBar", kTop, {0, -60}, {720, 120});
    ui.buttonNode(bar, "GoogleSlideBt", kLeft, {60, 0}, {90, 90}, "UI/0_main/main_bt_account",
                  UiLayout::onClick(&m, &StageSelectManager::GoogleSlideAppear));
    ui.buttonNode(bar, "OptionSlideBt", kRight, {-60, 0}, {90, 90}, "UI/0_main/main_bt_option",
                  UiLayout::onClick(&m, &StageSelectManager::OptionSlideAppear));

    GameObject& coinBox = ui.node(bar, "CoinBox", kCenter, {-115, 0}, {200, 58});
    ui.image(coinBox, "UI/0_main/top_box_coin");
    GameObject& coin = ui.label(coinBox, "CoinText", {10, 0}, {140, 50}, "0", 28);
    coin.addComponent<CoinText>();
    // The last argument goes to ShopOpen with the click. The coin plus passes 1, the diamond plus
    // 0 and the shop button of the bottom bar 2, so the number is all that tells the three ways in
    // apart.
    ui.buttonNode(coinBox, "CoinPlusBt", kRight, {-4, 0}, {52, 52}, "UI/0_main/top_bt_plus",
                  UiLayout::onClick(&m, &StageSelectManager::ShopOpen, 1));

    GameObject& diaBox = ui.node(bar, "DiaBox", kCenter, {115, 0}, {200, 58});
    ui.image(diaBox, "UI/0_main/top_box_dia");
    GameObject& dia = ui.label(diaBox, "DiaText", {10, 0}, {140, 50}, "0", 28);
    dia.addComponent<DiaText>();
    ui.buttonNode(diaBox, "DiaPlusBt", kRight, {-4, 0}, {52, 52}, "UI/0_main/top_bt_plus",
                  UiLayout::onClick(&m, &StageSelectManager::ShopOpen, 0));

    // 220 high and centred 232 below the top, the title runs from 122 to 342, just under the 120
    // units of the bar.
    GameObject& title = ui.node(content, "Title", kTop, {0, -232}, {440, 220});
    ui.image(title, "UI/0_main/bg_title");
    GameObject& titleLang = ui.node(title, "TitleLang", kCenter, {0, 0}, {440, 220});
    ui.image(titleLang, "");
    titleLang.addComponent<titleNameChange>();
}

// --- Window tabs and the two windows ---
void buildChallengeWindow(Layout& ui, GameObject& content, StageSelectManager& m) {
    // The versus window has the same centre and size, so the two take turns in one place and only
    // one of them should be on at a time.
    GameObject& window = ui.node(content, "ChallengeWindow", kCenter, {0, -125}, {680, 700});
    m.challengeTap = &window;
    GameObject& total = ui.label(window, "TotalScore", {0, 300}, {600, 50}, "0", 34);
    total.addComponent<ChallengeTotalScore>();
    // A trophy beside the total of the best scores says what the number is.
    ui.image(ui.node(window, "TotalScoreIcon", kCenter, {-100, 300}, {44, 44}), "UI/kit/icon_trophy");

    GameObject& grid = ui.node(window, "StageButtons", kCenter, {0, -30}, {680, 600});
    auto& change = grid.addComponent<buttomImgChange>();
    // The manager reaches the six stage buttons through this component, whose six button fields
    // are filled one by one at the end of the loop below.
    m.stageButtons = &change;
    using Handler = void (StageSelectManager::*)();
    // Stage kinds count from 1 and the array from 0, hence the `kind - 1` at its use; the order
    // here must follow the kinds.
    const Handler handlers[6] = {&StageSelectManager::ShowStage_1_Popup, &StageSelectManager::ShowStage_2_Popup,
                                 &StageSelectManager::ShowStage_3_Popup, &StageSelectManager::ShowStage_4_Popup,
                                 &StageSelectManager::ShowStage_5_Popup, &StageSelectManager::ShowStage_6_Popup};
    for (int kind = 1; kind <= 6; ++kind) {
        // Two columns, filled row by row. Kind 4 gives column 1 and row 1, so it sits at (165, 0);
        // kind 5 gives column 0 and row 2, at (-165, -200).
        const int col = (kind - 1) % 2, row = (kind - 1) / 2;
        GameObject& bt = ui.node(grid, "Stage" + std::to_string(kind), kCenter,
                                 {-165.0f + 330.0f * col, 200.0f - 200.0f * row}, {310, 180});
        // The first court is always open and starts in the score look; the others start in the
        // unlock look and ImageSetting turns the opened ones to scores.
        ui.button(bt, kind == 1 ? StageButton::kScoreLook : StageButton::kUnlockLook,
                  UiLayout::onClick(&m, handlers[kind - 1]));
        // It covers 10 to 130 of the button's 310 width, and the labels begin at 135. It is no
        // touch target, so a tap on the picture still reaches the button below it.
        GameObject& picture = ui.node(bt, "Thema", kLeft, {70, 0}, {120, 150});
        ui.image(picture, "UI/0_main/challenge_bt_st" + std::to_string(kind)).raycastTarget = false;
        GameObject& num = ui.label(bt, "StageNumText", {60, 40}, {160, 40}, "STAGE " + std::to_string(kind), 26);
        GameObject& best = ui.label(bt, "BestScore", {60, -20}, {160, 50}, "0", 34);
        // Each court has its own component class, so the type has to be picked by a switch; the
        // common StageButton pointer lets the rest of the loop treat them alike. The default case
        // is kind 6.
        StageButton* component = nullptr;
        switch (kind) {
            case 1: component = &bt.addComponent<Stage_one_highScore>(); break;
            case 2: component = &bt.addComponent<Stage_two_highScore>(); break;
            case 3: component = &bt.addComponent<Stage_three_highScore>(); break;
            case 4: component = &bt.addComponent<Stage_four_highScore>(); break;
            case 5: component = &bt.addComponent<Stage_five_highScore>(); break;
            default: component = &bt.addComponent<Stage_six_highScore>(); break;
        }
        component->bestScore = &best;
        component->StageNumText = &num;
        // The price lies across the places of the stage number and the best score, so the two sets
        // must not show together. Locked courts begin with the price alone. Kind 1 has no price
        // label, and its openPrice stays unset.
        if (kind > 1) {
            GameObject& price = ui.label(bt, "OpenPrice", {60, 0}, {160, 50}, StageTable::row(kind).priceText, 30);
            component->openPrice = &price;
            num.setActive(false);
            best.setActive(false);
        }
        // The fields are named one by one rather than kept in an array, so the second switch must
        // pair the same kinds with the same courts as the first.
        switch (kind) {
            case 1: change.stageOneButton = component; break;
            case 2: change.stageTwoButton = component; break;
            case 3: change.stageThreeButton = component; break;
            case 4: change.stageFourButton = component; break;
            case 5: change.stageFiveButton = component; break;
            default: change.stageSixButton = component; break;
        }
    }
    // The versus window shows unless the menu's start picks the challenge window.
    window.setActive(false);
}

// --- Versus: the player's profile strip and the waiting panel ---
void buildVersusProfile(Layout& ui, GameObject& window) {
    // Between the tabs and the stage buttons.
    GameObject& strip = ui.node(window, "Profile", kTop, {0, -47}, {640, 60});
    // The strip covers 17 to 77 below the window's top. The tabs reach 15 below that top and the
    // first row of stage buttons starts at 90, so it has 2 units free above and 13 below; a taller
    // strip would touch one of them.
    ui.image(strip, "UI/kit/panel_dark");
    GameObject& icon = ui.node(strip, "MyIcon", kLeft, {40, 0}, {56, 56});
    ui.image(icon, "UI/etc/GoogleIcon/multi_matching_profile1");
    // The waiting panel uses this component and myNationFlag again with the same starting
    // pictures, so a change to either class shows in both places.
    icon.addComponent<MyIcon>();
    GameObject& flag = ui.node(strip, "MyNationFlag", kLeft, {110, 0}, {60, 40});
    ui.image(flag, VersusTable::kNeutralFlag);
    flag.addComponent<myNationFlag>();
    ui.label(strip, "WinRateLabel", {-20, 0}, {150, 50}, "WIN RATE", 24);
    ui.label(strip, "MainWinRate", {90, 0}, {100, 50}, "100%", 30, {1, 0.9f, 0.4f, 1}).addComponent<MainWinRate>();
    // The three upgrade icons are 52 wide and 58 apart, which leaves 6 units between them and 8 to
    // the strip's right edge. Each starts with its picture for level 0.
    GameObject& ball = ui.node(strip, "SmallBallUpIcon", kRight, {-150, 0}, {52, 52});
    ui.image(ball, VersusTable::BallUpPicture(0));
    ball.addComponent<smallBallUpIcon>();
    GameObject& size = ui.node(strip, "SmallSizeUpIcon", kRight, {-92, 0}, {52, 52});
    ui.image(size, VersusTable::SizeUpPicture(0));
    size.addComponent<smallSizeUpIcon>();
    GameObject& bonus = ui.node(strip, "SmallBonusUpIcon", kRight, {-34, 0}, {52, 52});
    ui.image(bonus, VersusTable::BonusUpPicture(0));
    bonus.addComponent<smallBonusUpIcon>();
}

void buildWaitingPanel(Layout& ui, GameObject& canvas, StageSelectManager& m) {
    GameObject& waiting = ui.fill(canvas, "MultiWaitingPanel");
    ui.image(waiting, "", kDim);
    auto& panel = waiting.addComponent<MultiWaitingPanel>();
    // The manager keeps the full-screen root, not the box, so switching this one object hides the
    // dimming and everything on it.
    m._MultiWaitingPanel = &waiting;
    GameObject& box = ui.node(waiting, "Box", kCenter, {0, 0}, {660, 900});
    ui.image(box, "UI/kit/panel");
    ui.label(box, "Title", {0, 380}, {600, 80}, "VERSUS", 58, {0.15f, 0.2f, 0.45f, 1});

    // The player stands on the right, the opponent (matchingOpp) on the left.
    GameObject& me = ui.node(box, "MySide", kCenter, {165, 130}, {260, 340});
    // Picture, flag and name use the same offsets on the opponent's side below, and the sides
    // stand at 165 and -165, so the two halves mirror each other; move an element on both sides or
    // they fall out of line.
    ui.image(ui.node(me, "IconFrame", kCenter, {0, 60}, {170, 170}), "UI/7_multi/multi_profile_frame");
    GameObject& myIcon = ui.node(me, "MyIcon", kCenter, {0, 60}, {140, 140});
    ui.image(myIcon, "UI/etc/GoogleIcon/multi_matching_profile1");
    myIcon.addComponent<MyIcon>();
    GameObject& myFlag = ui.node(me, "MyNationFlag", kCenter, {0, -70}, {84, 56});
    ui.image(myFlag, VersusTable::kNeutralFlag);
    myFlag.addComponent<myNationFlag>();
    ui.label(me, "MyName", {0, -135}, {260, 50}, "", 34, {0.15f, 0.2f, 0.45f, 1}).addComponent<MultiWaitingMyName>();
    ui.label(box, "Versus", {0, 190}, {110, 90}, "VS", 64, {0.9f, 0.35f, 0.1f, 1});

    // This view fills the box and holds the opponent's side, the cancel button and the coin
    // shower. The player's side, the VS label and the prize box hang on the box itself, so hiding
    // the view would leave those on screen.
    GameObject& view = ui.fill(box, "MatchingOpp");
    auto& opp = view.addComponent<matchingOpp>();
    GameObject& oppSide = ui.node(view, "OppSide", kCenter, {-165, 130}, {260, 340});
    ui.image(ui.node(oppSide, "IconFrame", kCenter, {0, 60}, {170, 170}), "UI/7_multi/multi_profile_frame");
    // The search picture and the opponent's icon share one spot. The search picture starts on, the
    // icon and the name start off, and matchingOpp gets references to all three so that it can
    // swap them.
    GameObject& search = ui.node(oppSide, "SearchImg", kCenter, {0, 60}, {130, 130});
    ui.image(search, "UI/7_multi/multi_search");
    search.addComponent<SearchMove>();
    GameObject& oppIcon = ui.node(oppSide, "OppIcon", kCenter, {0, 60}, {140, 140});
    ui.image(oppIcon, "");
    oppIcon.setActive(false);
    GameObject& oppNation = ui.node(oppSide, "OppNation", kCenter, {0, -70}, {84, 56});
    ui.image(oppNation, VersusTable::kNeutralFlag);
    GameObject& oppName = ui.label(oppSide, "OppName", {0, -135}, {260, 50}, "", 34, {0.15f, 0.2f, 0.45f, 1});
    oppName.setActive(false);

    GameObject& prize = ui.node(box, "RewardBox", kCenter, {0, -170}, {440, 120});
    ui.image(prize, "UI/kit/panel_dark");
    ui.label(prize, "Label", {0, 34}, {400, 40}, "WIN PRIZE", 26, {1, 0.9f, 0.4f, 1});
    ui.image(ui.node(prize, "CoinIcon", kCenter, {-130, -18}, {54, 54}), "UI/kit/icon_coin");
    GameObject& prizeText = ui.label(prize, "PrizeText", {30, -18}, {280, 60}, "", 44);
    prizeText.addComponent<MultiWaitingRewardText>().text = prizeText.getComponent<hf::Text>();
    // Despite the field's name this is the amount label, not the panel around it: switching it off
    // hides the number and leaves the prize box and its coin in view.
    m._multiRewardBox = &prizeText;

    GameObject& cancel = ui.buttonNode(view, "CancelBt", kBottom, {0, 110}, {300, 100}, "UI/kit/button_red",
                                       UiLayout::onClick(&m, &StageSelectManager::MultiCancelBt));
    ui.label(cancel, "Label", {0, 0}, {300, 100}, "CANCEL", 40);
    // The same button is also handed to matchingOpp below, so two components can change its state;
    // look at both before changing when it shows.
    panel._cancelBt = &cancel;

    // The coin shower: from beside each player down into the prize box.
    GameObject& coinPos1 = ui.node(view, "CoinPos1", kCenter, {165, 60}, {10, 10});
    // The markers have no picture and only give positions. They stand at the same 165 and -165 as
    // the two sides, and the target at -190 falls within the prize box, which covers -230 to -110.
    GameObject& coinPos2 = ui.node(view, "CoinPos2", kCenter, {-165, 60}, {10, 10});
    GameObject& purpose = ui.node(view, "PurposeImg", kCenter, {0, -190}, {10, 10});
    // Twelve coins are made once while the menu is built and are given the view, not the box.
    for (int i = 0; i < 12; ++i) CoinTurnning::Create(ui.scene(), view);
    opp.oppNation = &oppNation;
    opp.oppIcon = &oppIcon;
    opp.SearchImg = &search;
    opp.oppName = &oppName;
    opp.cancelBt = &cancel;
    opp.coinPos1 = &coinPos1;
    opp.coinPos2 = &coinPos2;
    opp.purposeImg = &purpose;
    // Hidden last, when matchingOpp and the manager already hold all their references.
    waiting.setActive(false);

    // The matching diagnostic screen, never opened by the game itself.
    GameObject& room = ui.fill(canvas, "MultiWaitingRoom");
    ui.image(room, "", kDim);
    auto& diagnostic = room.addComponent<MultiWaitingRoom>();
    diagnostic.MyIdText = ui.label(room, "MyIdText", {0, 60}, {600, 60}, "", 32).getComponent<hf::Text>();
    diagnostic.MyNationText = ui.label(room, "MyNationText", {0, -20}, {600, 60}, "", 32).getComponent<hf::Text>();
    room.setActive(false);
}

void buildMultiWindow(Layout& ui, GameObject& content, StageSelectManager& m) {
    GameObject& window = ui.node(content, "MultiWindow", kCenter, {0, -125}, {680, 700});
    // Kept beside challengeTap so that the manager can switch between the two windows. This one is
    // left on, while the challenge window is switched off at the end of its own builder.
    m.multiPlayTap = &window;
    // The versus stage buttons, each with its stake beside the coin.
    using Handler = void (StageSelectManager::*)();
    const Handler handlers[6] = {&StageSelectManager::Multi_1_Stage, &StageSelectManager::Multi_2_Stage,
                                 &StageSelectManager::Multi_3_Stage, &StageSelectManager::Multi_4_Stage,
                                 &StageSelectManager::Multi_5_Stage, &StageSelectManager::Multi_6_Stage};
    GameObject& grid = ui.node(window, "MultiStageButtons", kCenter, {0, -30}, {680, 600});
    for (int kind = 1; kind <= 6; ++kind) {
        const int col = (kind - 1) % 2, row = (kind - 1) / 2;
        GameObject& bt = ui.node(grid, "MultiStage" + std::to_string(kind), kCenter,
                                 {-165.0f + 330.0f * col, 200.0f - 200.0f * row}, {310, 180});
        ui.button(bt, "UI/0_main/box_multi_bt_st" + std::to_string(kind), UiLayout::onClick(&m, handlers[kind - 1]));
        // Like the court pictures of the other window, the dark strip must let taps through, or
        // the part of the button under it would not react.
        ui.image(ui.node(bt, "StakeBg", kCenter, {-30, 56}, {150, 34}), "", {0, 0, 0, 0.45f}).raycastTarget = false;
        // The stake is left-aligned from -90 while the strip begins at -105, so amounts of
        // different lengths all start 15 units inside it.
        GameObject& stake =
            ui.label(bt, "Stake", {-25, 56}, {130, 34}, hDataManager::MakeCommaNum(VersusTable::Stake(kind)), 26);
        stake.getComponent<hf::Text>()->alignment = hf::Text::Alignment::MiddleLeft;
        stake.getComponent<hf::Text>()->bold = true;
    }
    buildVersusProfile(ui, window);
    // Over the top of the stage buttons, clear of the profile strip.
    GameObject& badge = ui.node(window, "EventDoubleImg", kTop, {0, -118}, {420, 70});
    ui.image(badge, "UI/0_main/multi_event_double");
    // The rewards builder copies this reference into the gift timer, so it has to be set before
    // that builder runs.
    m._EventDoubleImg = &badge;
    for (int i = 0; i < 6; ++i) {
        GameObject& letter =
            ui.node(badge, "DoubleText" + std::to_string(i + 1), kCenter, {-150.0f + 60.0f * i, 0}, {56, 56});
        // The six letters run from -150 to 150 in steps of 60. They start fully transparent, so
        // turning the badge on shows only its background until the alpha of the letters is raised;
        // the manager keeps the images themselves for that.
        m._doubleText[i] = &ui.image(letter, "UI/0_main/multi_event_text" + std::to_string(i + 1), {1, 1, 1, 0});
    }
    badge.setActive(false);
}

void buildTabs(Layout& ui, GameObject& content, StageSelectManager& m) {
    // Two tabs of 330 at -170 and 170 leave 10 units between them and 5 at each end of the 680
    // wide row.
    GameObject& tabs = ui.node(content, "Tabs", kCenter, {0, 253}, {680, 86});
    ui.buttonNode(tabs, "ChallengeTabBt", kCenter, {-170, 0}, {330, 86}, "UI/0_main/main_tab_challenge",
                  UiLayout::onClick(&m, &StageSelectManager::ChallengeWindowSwapBt));
    ui.buttonNode(tabs, "MultiTabBt", kCenter, {170, 0}, {330, 86}, "UI/0_main/main_tab_multi",
                  UiLayout::onClick(&m, &StageSelectManager::MultiWindowTab));
}

// --- Bottom bar: shop, gift, video button, version ---
GiftAndEventTimer& buildBottomBar(Layout& ui, GameObject& content, GameObject& managerObject, StageSelectManager& m) {
    GameObject& bar = ui.node(content, "BottomBar", kBottom, {0, 90}, {720, 180});
    ui.buttonNode(bar, "ShopBt", kLeft, {90, 10}, {140, 140}, "UI/0_main/main_bt_shop",
                  UiLayout::onClick(&m, &StageSelectManager::ShopOpen, 2));

    // The timer sits on the manager's object and not on the gift, because the gift's two looks are
    // switched on and off while the manager's object is never switched off here.
    auto& timer = managerObject.addComponent<GiftAndEventTimer>();
    GameObject& gift = ui.node(bar, "Gift", kCenter, {0, 10}, {160, 160});
    // The waiting frame and the ready button take up the same square and are both left on at this
    // point; the timer gets both references and has to choose one. The countdown is a child of the
    // frame, so it disappears with it.
    GameObject& frame = ui.node(gift, "GiftTimeFrame", kCenter, {0, 0}, {160, 160});
    ui.image(frame, "UI/0_main/main_gift_wait");
    GameObject& time = ui.label(frame, "GiftTime", {0, -50}, {140, 40}, "10:00", 30);
    timer._giftTime = time.getComponent<hf::Text>();
    timer._giftTimeFrame = &frame;
    GameObject& recv = ui.buttonNode(gift, "GiftRecvBt", kCenter, {0, 0}, {160, 160}, "UI/0_main/main_gift_ready",
                                     UiLayout::onClick(&timer, &GiftAndEventTimer::GiftRecvBt));
    timer._giftRecvBt = &recv;

    GameObject& video = ui.node(bar, "RewardADBt_Main", kRight, {-125, 10}, {210, 75});
    // The component is added before the button because the click handler needs its address. The
    // handler is a method of the base class RewardADBt, which also supplies the starting picture.
    auto& videoBt = video.addComponent<RewardADBt_Main>();
    ui.button(video, RewardADBt::pictureFor(0), UiLayout::onClick(&videoBt, &RewardADBt::ShowRewardAD));
    GameObject& code = ui.label(bar, "RewardText", {270, -70}, {200, 30}, "", 18);
    code.addComponent<RewardText>();
    GameObject& version = ui.label(bar, "VersionText", {-270, -70}, {200, 30}, "", 18);
    version.addComponent<VersionText>();
    // The timer belongs to the manager's object; the reference is passed on to the rewards
    // builder, which still has to give it the gift panel.
    return timer;
}

// --- Stage popup ---
void buildStagePopup(Layout& ui, GameObject& canvas, StageSelectManager& m) {
    GameObject* box = nullptr;
    // One popup serves two purposes: a start view for an open court and an unlock view for a
    // locked one. They lie in the same place inside one frame, and the manager holds a reference
    // to each.
    GameObject& panel = ui.popup(canvas, "ChallengePopup", {600, 760}, "UI/0_main/challenge_popup_bg", box);
    m.ChallengePopupPanel = &panel;

    GameObject& start = ui.node(*box, "StartView", kCenter, {0, 0}, {600, 760});
    auto& startView = start.addComponent<ChallengeStartBg>();
    GameObject& startPic = ui.node(start, "ThemaImg", kCenter, {0, 90}, {520, 334});
    // Court 1 is only a starting value. The unlock view starts with court 2 instead, since the
    // first court is always open and has nothing to unlock.
    startView.themaImg = &ui.image(startPic, StageTable::row(1).popupPicture);
    GameObject& high = ui.label(start, "HighScoreText", {0, -180}, {400, 60}, "0", 44);
    startView.HighScoreText = high.getComponent<hf::Text>();
    GameObject& startBt =
        ui.buttonNode(start, "StartBt", kBottom, {0, 80}, {300, 100}, "UI/0_main/challenge_popup_bt_start",
                      UiLayout::onClick(&m, &StageSelectManager::SelectStartStageBt));
    m.startPopupBg = &start;
    // Kept as the button component, unlike the view kept as an object one line above, so the
    // manager can act on the button alone.
    m.startButton = startBt.getComponent<hf::Button>();

    GameObject& unlock = ui.node(*box, "UnlockView", kCenter, {0, 0}, {600, 760});
    auto& unlockView = unlock.addComponent<ChallengeOpenBg>();
    GameObject& unlockPic = ui.node(unlock, "ThemaImg", kCenter, {0, 90}, {520, 334});
    unlockView.ThemaImg = &ui.image(unlockPic, StageTable::row(2).popupPicture);
    GameObject& cost = ui.label(unlock, "CostText", {0, -180}, {300, 60}, StageTable::row(2).priceText, 44);
    unlockView.CostText = cost.getComponent<hf::Text>();
    ui.buttonNode(unlock, "UnlockBt", kBottom, {0, 80}, {300, 100}, "UI/0_main/challenge_popup_bt_unlock",
                  UiLayout::onClick(&m, &StageSelectManager::OpenChallengStage));
    m.unLockPopupBg = &unlock;

    // The close button hangs on the box, not on a view, so one button serves both views.
    ui.buttonNode(*box, "CloseBt", kTopRight, {-30, -30}, {80, 80}, "UI/etc/bt_close",
                  UiLayout::onClick(&m, &StageSelectManager::CloseChallengePopup));
    // Panel and views are all off. Opening the popup therefore takes two steps, the panel and
    // exactly one view; the panel alone would show an empty frame.
    start.setActive(false);
    unlock.setActive(false);
    panel.setActive(false);
}

// --- Shop ---
void buildShop(Layout& ui, GameObject& canvas, StageSelectManager& m) {
    GameObject* box = nullptr;
    // The box sits low enough that its close button, standing out of its top right corner, stays
    // below the top bar's option gear.
    GameObject& shop = ui.popup(canvas, "Shop", {680, 1000}, "UI/3_shop/shop_bg", box, {0, -60});
    // The manager keeps the dimmed root, so switching it takes the box, the tabs and all three
    // pages along.
    m._shopBlackPanel = &shop;
    // Makes one tab button and returns its address for the manager's field. It captures the locals
    // by reference, which holds because it is only called within this function.
    auto tab = [&](const std::string& name, float x, const std::string& sprite, void (StageSelectManager::*h)()) {
        GameObject& bt = ui.node(*box, name, kCenter, {x, 430}, {220, 90});
        ui.button(bt, sprite, UiLayout::onClick(&m, h));
        return &bt;
    };
    // The starting pictures are read from the manager's own fields, so their names are not written
    // a second time here.
    m.DiaTapbt = tab("DiaTabBt", -225, m.DiaTapImg1, &StageSelectManager::ShopDiaTap);
    m.CoinTapbt = tab("CoinTabBt", 0, m.CoinTapImg1, &StageSelectManager::ShopCoinTap);
    m.UpTapbt = tab("UpTabBt", 225, m.UpTapImg1, &StageSelectManager::ShopUpgradeTap);

    using Handler = void (StageSelectManager::*)();
    // Diamond tab: six packs with the store's prices.
    GameObject& diaTap = ui.node(*box, "DiaTap", kCenter, {0, -40}, {640, 860});
    // The three pages share one centre and size, so a page must be hidden before the next is
    // shown.
    m._shopDiaTap = &diaTap;
    auto& costs = diaTap.addComponent<ShopDiaTapCost>();
    const Handler diaHandlers[6] = {&StageSelectManager::BuyDia_1, &StageSelectManager::BuyDia_2,
                                    &StageSelectManager::BuyDia_3, &StageSelectManager::BuyDia_4,
                                    &StageSelectManager::BuyDia_5, &StageSelectManager::BuyDia_6};
    // These are addresses of the component's six named fields. The loop can then fill them by
    // number: `*costTexts[2]` writes to Buy3Cost.
    hf::Ref<hf::Text>* costTexts[6] = {&costs.Buy1Cost, &costs.Buy2Cost, &costs.Buy3Cost,
                                       &costs.Buy4Cost, &costs.Buy5Cost, &costs.Buy6Cost};
    // Under the packs: the host's word on its store (a sandbox names itself).
    costs.StoreNote =
        ui.label(diaTap, "StoreNote", {0, -414}, {620, 34}, "", 22, {1, 0.9f, 0.5f, 1}).getComponent<hf::Text>();
    // Coin tab: six packs paid with diamonds.
    GameObject& coinTap = ui.node(*box, "CoinTap", kCenter, {0, -40}, {640, 860});
    m._shopCoinTap = &coinTap;
    const Handler coinHandlers[6] = {&StageSelectManager::BuyCoin_1, &StageSelectManager::BuyCoin_2,
                                     &StageSelectManager::BuyCoin_3, &StageSelectManager::BuyCoin_4,
                                     &StageSelectManager::BuyCoin_5, &StageSelectManager::BuyCoin_6};
    // One pass fills both pages with the same grid. For i = 3 the column is 1 and the row 1,
    // giving (160, 0). The last row reaches down to -395 and the store note starts at -397, so the
    // cards can't grow taller without covering it.
    for (int i = 0; i < 6; ++i) {
        const int col = i % 2, row = i / 2;
        const Vec2 pos{-160.0f + 320.0f * col, 270.0f - 270.0f * row};
        const std::string n = std::to_string(i + 1);
        // Picture and object names use the number from 1, the handler and text arrays the index
        // from 0.
        GameObject& dia = ui.buttonNode(diaTap, "BuyDia" + n, kCenter, pos, {300, 250}, "UI/3_shop/shop_dia_" + n,
                                        UiLayout::onClick(&m, diaHandlers[i]));
        // On the dark price band drawn in the card (its middle 82 below the card's).
        GameObject& cost = ui.label(dia, "Cost", {0, -82}, {260, 44}, "", 28);
        *costTexts[i] = cost.getComponent<hf::Text>();
        // The coin cards get no price label, so unlike the diamond prices nothing on them is
        // filled in later.
        ui.buttonNode(coinTap, "BuyCoin" + n, kCenter, pos, {300, 250}, "UI/3_shop/shop_coin_" + n,
                      UiLayout::onClick(&m, coinHandlers[i]));
    }

    // Upgrade tab: balls, rim size, coin bonus; each with its level icon, price and text.
    GameObject& upTap = ui.node(*box, "UpgradeTap", kCenter, {0, -40}, {640, 860});
    m._shopUpgradeTap = &upTap;
    // One component looks after the texts of all three rows; the switch below tells it which label
    // belongs to which row.
    auto& descriptions = upTap.addComponent<UpgradeText>();
    struct Row {
        const char* name;
        Handler buy;
    };
    // The order decides the place on the page: the rows stand at 280, 0 and -280, and at 250 high
    // they leave 30 between them.
    const Row rows[3] = {{"Balls", &StageSelectManager::BuyUpBalls},
                         {"SizeUp", &StageSelectManager::BuyUpSize},
                         {"Bonus", &StageSelectManager::BuyUpBonus}};
    for (int i = 0; i < 3; ++i) {
        GameObject& row = ui.node(upTap, rows[i].name, kCenter, {0, 280.0f - 280.0f * i}, {620, 250});
        ui.image(row, "UI/3_shop/shop_up_box");
        GameObject& icon = ui.node(row, "LvIcon", kLeft, {100, 0}, {170, 170});
        ui.image(icon, "");
        GameObject& desc = ui.label(row, "Text", {40, 50}, {300, 110}, "", 22);
        GameObject& buy = ui.buttonNode(row, "BuyBt", kRight, {-100, -40}, {180, 90}, "UI/3_shop/shop_up_bt",
                                        UiLayout::onClick(&m, rows[i].buy));
        GameObject& price = ui.node(buy, "Price", kCenter, {0, 0}, {160, 60});
        // The price is a picture, not a text, so a new price means another sprite. The manager
        // keeps the image for that, and it lets taps through to the buy button it covers.
        hf::Image& priceImage = ui.image(price, m.price1000);
        priceImage.raycastTarget = false;
        // The cases rely on the order of `rows`. Swapping two entries there without swapping the
        // cases here would put the buy button of one upgrade beside the icon, price and text of
        // another.
        switch (i) {
            case 0:
                m.BallsLvIcon = &icon.addComponent<BallsLvIcon>();
                m.BallsPrice = &priceImage;
                descriptions._ballUpText = &desc;
                break;
            case 1:
                m.SizeUpLvIcon = &icon.addComponent<SizeUpLvIcon>();
                m.SizeupPrice = &priceImage;
                descriptions._sizeUpText = &desc;
                break;
            default:
                m.BonusLvIcon = &icon.addComponent<BonusLvIcon>();
                m.BonusPrice = &priceImage;
                descriptions._bonusText = &desc;
                break;
        }
    }
    // On a canvas 1280 high the box ends 440 above the middle and this button at 480, while the
    // top bar's lower edge is at 520. That leaves 40 units, so moving the box up by more would run
    // the button into the bar.
    ui.buttonNode(*box, "CloseBt", kTopRight, {-20, 40}, {80, 80}, "UI/etc/bt_close",
                  UiLayout::onClick(&m, &StageSelectManager::ShopClose));
    // All pages are off as well as the shop, so opening it means choosing a page too, or only the
    // tabs and the frame would show.
    diaTap.setActive(false);
    coinTap.setActive(false);
    upTap.setActive(false);
    shop.setActive(false);
}

// --- Daily reward, gift panel, host reward ---
void buildRewards(Layout& ui, GameObject& canvas, StageSelectManager& m, GiftAndEventTimer& timer) {
    // Used for two popups in turn: the daily reward first, then the host's reward at the end of
    // this function.
    GameObject* box = nullptr;
    GameObject& daily = ui.popup(canvas, "EveryDayPopup", {640, 820}, "UI/5_everyday/everyday_bg", box);
    m._EveryDayPanel = &daily;
    auto& stamps = daily.addComponent<EveryDayPopup>();
    // Days 1 to 6 fill two rows of three and day 7 has a row to itself. Day 5 has i = 4, so its
    // column is 1 and its row 1, at (0, 10). The row comes from an integer division made before
    // the cast; dividing as floats would slant the rows.
    for (int day = 1; day <= 7; ++day) {
        const int i = day - 1;
        const Vec2 pos =
            day < 7 ? Vec2{-200.0f + 200.0f * static_cast<float>(i % 3), 230.0f - 220.0f * static_cast<float>(i / 3)}
                    : Vec2{0, -210};
        // The wide cell of day 7 lines up with the rows above: three cells of 180 with two gaps of
        // 20 also make 580.
        GameObject& cell =
            ui.node(*box, "Day" + std::to_string(day), kCenter, pos, day < 7 ? Vec2{180, 200} : Vec2{580, 200});
        ui.image(cell, "UI/5_everyday/everyday_day" + std::to_string(day));
        // The stamp covers the day's picture between its heading and its amount.
        GameObject& stamp = ui.node(cell, "Stamp", kCenter, {0, 8}, {116, 116});
        ui.image(stamp, "UI/5_everyday/everyday_stamp").raycastTarget = false;
        // Stored by index, so day 1 is entry 0. The stamps are left switched on here, and it is
        // for EveryDayPopup to hide those not yet earned.
        stamps.GotIt[static_cast<std::size_t>(i)] = &stamp;
    }
    ui.buttonNode(*box, "OkBt", kBottom, {0, 10}, {260, 90}, "UI/5_everyday/everyday_bt_ok",
                  UiLayout::onClick(&m, &StageSelectManager::EveryDayOkBt));
    daily.setActive(false);

    // No framed popup here, because the panel shows two things in turn: the gift box picture, left
    // on, and the reward popup, switched off below. Turning the panel on thus starts with the box
    // alone.
    GameObject& giftPanel = ui.fill(canvas, "GiftRewardPanel");
    ui.image(giftPanel, "", kDim);
    GameObject& anim = ui.node(giftPanel, "GiftOpenAnim", kCenter, {0, 60}, {420, 420});
    ui.image(anim, "UI/0_main/gift_open_box");
    auto& spine = anim.addComponent<GiftSpineAnim>();
    GameObject& giftPopup = ui.node(giftPanel, "GiftRewardPopup", kCenter, {0, 0}, {560, 520});
    ui.image(giftPopup, "UI/0_main/gift_popup_1000");
    // This click goes to the timer, while the OK buttons of the daily and the host reward go to
    // the manager.
    GameObject& giftOk = ui.buttonNode(giftPopup, "OkBt", kBottom, {0, 70}, {260, 90}, "UI/0_main/gift_popup_bt_ok",
                                       UiLayout::onClick(&timer, &GiftAndEventTimer::GiftPopupOk));
    // The component on the box picture gets the reward popup, since that is what follows the
    // picture.
    spine._rewardPopup = &giftPopup;
    timer._GiftRewardPanel = &giftPanel;
    timer._GiftOpenAnim = &anim;
    timer._GiftRewardPopup = &giftPopup;
    timer._GiftPopupOkBt = giftOk.getComponent<hf::Button>();
    // Copied from the manager, which must have it by now; with the versus window built later, the
    // timer would be left with an empty reference.
    timer._EventDoubleImg = m._EventDoubleImg;
    m._GiftRewardPanel = &giftPanel;
    m._GiftRewardPopup = &giftPopup;
    m.giftTimer = &timer;
    giftPopup.setActive(false);
    giftPanel.setActive(false);

    // From here on `box` is the frame of this popup, so nothing more can be added to the daily one
    // through it.
    GameObject& rewardPanel = ui.popup(canvas, "RewardPanel", {560, 520}, "UI/0_main/reward_popup_bg", box);
    auto& reward = rewardPanel.addComponent<RewardGiftpanel>();
    GameObject& amount = ui.label(*box, "RewardDiaText", {40, 20}, {300, 70}, "0", 50);
    reward.RewardDiaText = amount.getComponent<hf::Text>();
    ui.buttonNode(*box, "OkBt", kBottom, {0, 70}, {260, 90}, "UI/0_main/reward_popup_bt_ok",
                  UiLayout::onClick(&m, &StageSelectManager::RewardGiftBt));
    m.rewardPanel = &rewardPanel;
    rewardPanel.setActive(false);
}

// --- Side menus ---
void buildSideMenus(Layout& ui, GameObject& canvas, StageSelectManager& m) {
    // Account slide, from the left.
    GameObject& gPanel = ui.fill(canvas, "GoogleSlidePanel");
    // A button over the full screen behind the menu: a tap anywhere beside the menu closes it, and
    // the button's own image does the dimming.
    GameObject& gClose = ui.fill(gPanel, "SlideGoogleBt");
    ui.button(gClose, "", UiLayout::onClick(&m, &StageSelectManager::GoogleSlideDisAppear)).targetImage()->color = kDim;
    // The pivot set below is 0.5 + 50 / 480, about 0.604 of the width, which is 290 units from the
    // menu's left edge. Placed 290 from the screen's edge, the menu starts flush with it. Width,
    // position and pivot must change together.
    GameObject& gSlide = ui.node(gPanel, "Slide", kLeft, {290, 0}, {480, 1280});
    // GoogleSlide stops its pivot at half the width + 50 from the edge: a pivot 50 right of the
    // middle puts the slid-in menu flush with the screen's left edge.
    gSlide.getComponent<hf::RectTransform>()->pivot.x = 0.5f + GoogleSlide::kEdgeGap / 480.0f;
    ui.image(gSlide, "UI/4_sidemenu/side_bg_left");
    auto& google = gSlide.addComponent<GoogleSlide>();
    // The component sits on the moving part but gets the whole panel and the closing area as well,
    // so it can deal with them when the slide ends.
    google.googleObjects = &gPanel;
    google.SlideGoogleBt = &gClose;
    m.googleSlide = &google;
    m._GoogleSlidePanel = &gPanel;

    GameObject& sign = ui.node(gSlide, "SignBt", kTop, {0, -140}, {400, 100});
    // The button's own image is made invisible and only gives the touch area. What the player sees
    // is one of the two child pictures, which let taps through; both start on, and GooSignBt gets
    // them to show the right one.
    ui.button(sign, "", UiLayout::onClick(&m, &StageSelectManager::GoogleLogIn)).targetImage()->color =
        hf::Color::clear();
    auto& signPicture = sign.addComponent<GooSignBt>();
    GameObject& signIn = ui.node(sign, "SignIn", kCenter, {0, 0}, {400, 100});
    ui.image(signIn, "UI/4_sidemenu/side_bt_signin").raycastTarget = false;
    GameObject& signOut = ui.node(sign, "SignOut", kCenter, {0, 0}, {400, 100});
    ui.image(signOut, "UI/4_sidemenu/side_bt_signout").raycastTarget = false;
    signPicture.gooSignInImg = &signIn;
    signPicture.gooSignOutImg = &signOut;

    struct Entry {
        const char* name;
        const char* sprite;
        void (StageSelectManager::*handler)();
    };
    // The order is the order on screen. Another entry needs only a line here: the six now end at
    // -920, 130 apart, and the menu is 1280 high.
    const Entry left[] = {
        {"AchieveBt", "UI/4_sidemenu/side_bt_achievement", &StageSelectManager::AchieveView},
        {"LeaderBoardBt", "UI/4_sidemenu/side_bt_leaderboard", &StageSelectManager::LeaderBoardView},
        {"MultiBt", "UI/4_sidemenu/side_bt_multi", &StageSelectManager::SlideMultiPlayTap},
        {"YoutubeBt", "UI/4_sidemenu/side_bt_youtube", &StageSelectManager::YoutubeButton},
        {"FacebookBt", "UI/4_sidemenu/side_bt_facebook", &StageSelectManager::FacebookButton},
        {"RewardBt", "UI/4_sidemenu/side_bt_reward", &StageSelectManager::RewardButton},
    };
    float y = -270;
    for (const Entry& e : left) {
        GameObject& bt =
            ui.buttonNode(gSlide, e.name, kTop, {0, y}, {400, 100}, e.sprite, UiLayout::onClick(&m, e.handler));
        // The name is turned into a string because comparing two char pointers would compare
        // addresses. Renaming the entry without changing this line would leave the manager's
        // reference empty, with no error from the compiler.
        if (std::string(e.name) == "MultiBt") m._SlideMultiBt = &bt;
        y -= 130;
    }
    gPanel.setActive(false);

    // Option slide, from the right.
    GameObject& oPanel = ui.fill(canvas, "OptionSlidePanel");
    // The closing area of the account menu has this same object name, so a search by name could
    // return either one; the references kept in the components tell them apart.
    GameObject& oClose = ui.fill(oPanel, "SlideGoogleBt");
    ui.button(oClose, "", UiLayout::onClick(&m, &StageSelectManager::OptionSlideDisAppear)).targetImage()->color = kDim;
    // With the pivot left in the middle, half the width of 480 is enough to put this menu flush
    // with the right edge.
    GameObject& oSlide = ui.node(oPanel, "Slide", kRight, {-240, 0}, {480, 1280});
    ui.image(oSlide, "UI/4_sidemenu/side_bg_right");
    auto& option = oSlide.addComponent<OptionSlide>();
    option.googleObject = &oPanel;
    option.SlideGoogleBt = &oClose;
    m.optionSlide = &option;
    m._OptionSlidePanel = &oPanel;

    GameObject& sound = ui.buttonNode(oSlide, "SoundBt", kTop, {-70, -140}, {110, 110}, "UI/4_sidemenu/side_bt_soundon",
                                      UiLayout::onClick(&m, &StageSelectManager::SoundOnOff));
    // The picture of the button itself is kept, so the manager can exchange it when the sound is
    // switched.
    m._SoundOnOffImg = sound.getComponent<hf::Image>();
    // Beside it the vibration switch, where the device can vibrate (the menu hides it elsewhere).
    GameObject& vibrate =
        ui.buttonNode(oSlide, "VibrateBt", kTop, {70, -140}, {110, 110}, StageSelectManager::kVibrateOnPicture,
                      UiLayout::onClick(&m, &StageSelectManager::VibrationOnOff));
    m._VibrateOnOffImg = vibrate.getComponent<hf::Image>();
    const Entry right[] = {
        {"ReviewBt", "UI/4_sidemenu/side_bt_review", &StageSelectManager::ReviewButton},
        {"ShareBt", "UI/4_sidemenu/side_bt_share", &StageSelectManager::ShareButton},
        {"HelpBt", "UI/4_sidemenu/side_bt_help", &StageSelectManager::HelpButton},
        {"MoreGameBt", "UI/4_sidemenu/side_bt_moregame", &StageSelectManager::MoreGameCall},
        {"QuitBt", "UI/4_sidemenu/side_bt_quit", &StageSelectManager::QuitPopupAppear},
        {"GdprBt", "UI/4_sidemenu/side_bt_gdpr", &StageSelectManager::GdprButton},
    };
    // The same start and step as in the account menu, so the entries of both menus stand at the
    // same heights.
    y = -270;
    for (const Entry& e : right) {
        GameObject& bt =
            ui.buttonNode(oSlide, e.name, kTop, {0, y}, {400, 100}, e.sprite, UiLayout::onClick(&m, e.handler));
        // Starts hidden, and OptionSlide gets the reference to bring it up. It is the last entry,
        // so its absence leaves no hole; placed higher in the table it would.
        if (std::string(e.name) == "GdprBt") {
            option.SlideGdprBt = &bt;
            bt.setActive(false);
        }
        y -= 130;
    }
    oPanel.setActive(false);
}

// --- Panels the host opens: a board it sends, the name entry of the sign-in button ---
constexpr hf::Color kInk{0.13f, 0.18f, 0.42f, 1};

void buildBoardView(Layout& ui, GameObject& canvas, StageSelectManager& m) {
    GameObject* box = nullptr;
    GameObject& panel = ui.popup(canvas, "BoardView", {640, 940}, "UI/kit/panel", box);
    auto& board = panel.addComponent<BoardView>();
    board.title = ui.label(*box, "Title", {0, 395}, {580, 70}, "", 44, kInk).getComponent<hf::Text>();
    // Rows of 50 stand 54 apart from 310 downwards, and the close button begins at -320. Row 12
    // ends at -309 and a thirteenth would run into the button, so kMaxRows can't go beyond 12
    // without a new layout.
    for (std::size_t i = 0; i < BoardView::kMaxRows; ++i) {
        const float y = 310.0f - 54.0f * static_cast<float>(i);
        board.rows[i] =
            ui.label(*box, "Row" + std::to_string(i + 1), {0, y}, {580, 50}, "", 28, kInk).getComponent<hf::Text>();
    }
    // The panel's own component takes the click, so closing the board does not pass through the
    // manager.
    GameObject& close = ui.buttonNode(*box, "CloseBt", kBottom, {0, 100}, {280, 100}, "UI/kit/button_red",
                                      UiLayout::onClick(&board, &BoardView::CloseBt));
    ui.label(close, "Label", {0, 0}, {280, 100}, "CLOSE", 40);
    m._BoardView = &board;
    panel.setActive(false);
}

void buildNameEntry(Layout& ui, GameObject& canvas, StageSelectManager& m) {
    GameObject* box = nullptr;
    GameObject& panel = ui.popup(canvas, "NameEntry", {580, 440}, "UI/kit/panel", box);
    auto& entry = panel.addComponent<NameEntry>();
    ui.label(*box, "Title", {0, 150}, {520, 60}, NameEntry::kQuestion, 40, kInk);
    // The input field is really a button: a tap calls FieldTap, and the entry keeps only the text
    // inside it to show what was typed.
    GameObject& field = ui.buttonNode(*box, "Field", kCenter, {0, 40}, {470, 90}, "UI/kit/panel_dark",
                                      UiLayout::onClick(&entry, &NameEntry::FieldTap));
    entry.field = ui.label(field, "Text", {0, 0}, {440, 80}, "", 40).getComponent<hf::Text>();
    // OK and cancel, each 220 wide, stand 130 to either side of the middle, which leaves 40
    // between them. Both go to the entry itself.
    GameObject& ok = ui.buttonNode(*box, "OkBt", kBottom, {-130, 70}, {220, 90}, "UI/kit/button_green",
                                   UiLayout::onClick(&entry, &NameEntry::OkBt));
    ui.label(ok, "Label", {0, 0}, {220, 90}, "OK", 40);
    GameObject& cancel = ui.buttonNode(*box, "CancelBt", kBottom, {130, 70}, {220, 90}, "UI/kit/button_red",
                                       UiLayout::onClick(&entry, &NameEntry::CancelBt));
    ui.label(cancel, "Label", {0, 0}, {220, 90}, "CANCEL", 36);
    m._NameEntry = &entry;
    panel.setActive(false);
}

// --- Popups and the places of services that arrive later ---
void buildPopups(Layout& ui, GameObject& canvas, StageSelectManager& m) {
    // Describes one yes-or-no popup. `ref` points to the manager's field that is to hold the
    // finished panel, which lets the loop fill a different field on each pass.
    struct Question {
        const char* name;
        const char* frame;
        void (StageSelectManager::*yes)();
        void (StageSelectManager::*no)();
        hf::Ref<GameObject>* ref;
    };
    const Question questions[3] = {
        {"GoShopPopup", "UI/etc/popup_bg_gold", &StageSelectManager::GoShopOkTap, &StageSelectManager::GoShopNoBt,
         &m._GoShopPanel},
        {"QuitPopup", "UI/etc/popup_bg_quit", &StageSelectManager::AppQuit, &StageSelectManager::QuitPopupNo,
         &m._QuitPopupPanel},
        {"ReviewPopup", "UI/etc/popup_bg_review", &StageSelectManager::ReviewPopupOkTap,
         &StageSelectManager::ReviewPopupNoTap, &m._ReviewPanel},
    };
    for (int i = 0; i < 3; ++i) {
        const Question& q = questions[i];
        GameObject* box = nullptr;
        GameObject& panel = ui.popup(canvas, q.name, {580, 420}, q.frame, box);
        // Between the pictures under the frame's banner and the two buttons.
        GameObject& question = ui.label(*box, "Text", {0, 5}, {520, 150}, "", 30);
        // Each question has its own text component, chosen by index, so the cases must stay in the
        // order of the table above or a popup would ask the wrong question.
        switch (i) {
            case 0: question.addComponent<LackGoldText>(); break;
            case 1: question.addComponent<QuitText>(); break;
            default: question.addComponent<ReviewText>(); break;
        }
        ui.buttonNode(*box, "OkBt", kBottom, {-130, 70}, {220, 90}, "UI/etc/popup_bt_yes",
                      UiLayout::onClick(&m, q.yes));
        ui.buttonNode(*box, "NoBt", kBottom, {130, 70}, {220, 90}, "UI/etc/popup_bt_no", UiLayout::onClick(&m, q.no));
        *q.ref = &panel;
        panel.setActive(false);
    }

    // These panels hang on the canvas like the questions above, but each has its own builder
    // because each needs a component of its own.
    buildWaitingPanel(ui, canvas, m);
    buildBoardView(ui, canvas, m);
    buildNameEntry(ui, canvas, m);

    // The cross-promotion popup, and the consent popup opened by the option slide's button.
    m.CrossPopup = &ServicePopups::crossPopup(ui, canvas);
    m.gdprPopup = &ServicePopups::gdprPopup(ui, canvas);
}

}  // namespace

// What the menu's first screen shows (the daily reward popup included); the rest of the menu
// loads its pictures when they are first shown.
constexpr const char* kFirstScreenPictures[] = {
    "UI/0_main/bg_main",
    "UI/0_main/bg_title",
    "UI/0_main/main_bt_account",
    "UI/0_main/main_bt_option",
    "UI/0_main/top_box_coin",
    "UI/0_main/top_bt_plus",
    "UI/0_main/top_box_dia",
    "UI/0_main/main_tab_challenge",
    "UI/0_main/main_tab_multi",
    "UI/kit/icon_trophy",
    "UI/0_main/box_challenge_bt_socore",
    "UI/0_main/box_challenge_bt_unlock",
    "UI/0_main/challenge_bt_st1",
    "UI/0_main/challenge_bt_st2",
    "UI/0_main/challenge_bt_st3",
    "UI/0_main/challenge_bt_st4",
    "UI/0_main/challenge_bt_st5",
    "UI/0_main/challenge_bt_st6",
    "UI/0_main/main_bt_shop",
    "UI/0_main/main_gift_ready",
};

// Only asks for the pictures and builds no menu objects, so it can be called for an earlier scene
// while the player waits.
void MainMenuScene::prefetchPictures(hf::Scene& scene) {
    hf::Resources& resources = scene.engine().resources();
    // The list repeats names written in the builders above. When a builder changes a first-screen
    // picture, change it in the list too, or the old one is fetched early and the new one only
    // when it shows.
    for (const char* picture : kFirstScreenPictures) resources.prefetchPicture(picture);
    // Goes by the start of the path, which takes in the frame, the seven days, the stamp and the
    // OK button of the daily reward without listing them.
    resources.prefetchPictures("UI/5_everyday/");
    ChannelButtons::prefetchPictures(scene);
}

void MainMenuScene::build(hf::Scene& scene) {
    Layout ui(scene);
    // The manager must exist before any element, since each click handler and each stored
    // reference below uses its address. The gift timer joins it on this object later.
    GameObject& managerObject = scene.createObject("StageSelectManager");
    auto& m = managerObject.addComponent<StageSelectManager>();

    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<hf::Canvas>();
    GameObject& background = ui.fill(canvas, "Background");
    ui.image(background, "UI/0_main/bg_main");
    // The bars, the title and the windows go in here, the popups and side menus straight on the
    // canvas, so that their dimming covers the whole screen and not just the safe part.
    GameObject& content = ui.fill(canvas, "SafeArea");
    auto& safe = canvas.addComponent<UISafearea>();
    safe._panel = content.getComponent<hf::RectTransform>();
    // The backdrop is given separately from the panel, because it has to fill the screen where the
    // content keeps clear of the edges.
    safe._bg.push_back(background.getComponent<hf::RectTransform>());

    buildTopBar(ui, content, m);
    ChannelButtons::build(ui, content, kChannelButtonsTop);
    buildTabs(ui, content, m);
    // Has to come before the rewards builder, which reads the event badge made here.
    buildMultiWindow(ui, content, m);
    buildChallengeWindow(ui, content, m);
    // The timer returned here is half wired: it has the gift button and the countdown, and gets
    // its panel and popup from the rewards builder.
    GiftAndEventTimer& timer = buildBottomBar(ui, content, managerObject, m);
    buildStagePopup(ui, canvas, m);
    buildShop(ui, canvas, m);
    buildRewards(ui, canvas, m, timer);
    buildSideMenus(ui, canvas, m);
    buildPopups(ui, canvas, m);
    ui.noticeBanner(canvas, 200);

    // The desktop's channel has no exit dialog of its own: while the menu is up, its exit asks
    // through the menu's quit popup (and quits at once anywhere else).
    hf::Engine& engine = scene.engine();
    // The action can outlive the menu, so it holds a Ref and not a plain pointer: once the menu is
    // gone, get gives null and the exit goes straight to the engine. The engine is captured by
    // reference, as it outlasts its scenes.
    engine.channel().setExitAction([&engine, menu = hf::Ref<StageSelectManager>(&m)] {
        if (StageSelectManager* shown = menu.get())
            shown->QuitPopupAppear();
        else
            engine.requestQuit();
    });
}

}  // namespace game
