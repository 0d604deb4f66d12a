/*
 * Builds the stage-play screen around one InGameButton controller. Buttons receive callbacks bound
 * to the controller, and the panels and pictures it works with are stored in its public
 * references, so both directions are wired here. Creation order under the canvas sets the
 * stacking: scoreboard and corner buttons, court hints, time-out flashes, then the result, pause
 * and diamond-shortage panels. Each panel is built whole and then switched off, with its inner
 * parts left in the state they should have when it opens.
 */
#include "game/scenes/InGameScene.h"

#include <array>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/courts/CourtBuilder.h"
#include "game/menu/RewardADBt.h"
#include "game/play/ContinueProgress.h"
#include "game/play/DiaContinuePrice.h"
#include "game/play/FirstShotHint.h"
#include "game/play/InGameButton.h"
#include "game/play/IngameBgm.h"
#include "game/play/NetTexture.h"
#include "game/play/ResultBonusCoin.h"
#include "game/play/ResultCoin.h"
#include "game/play/ResultMaxScoreText.h"
#include "game/play/ResultNextLevel.h"
#include "game/play/ResultScore.h"
#include "game/play/ResultSuccessTopText.h"
#include "game/play/ScoreBoard.h"
#include "game/play/ScoreView.h"
#include "game/play/ScoreboardLvText.h"
#include "game/play/StageStartBanner.h"
#include "game/play/StartBlockPad.h"
#include "game/play/TargetTextScripts.h"
#include "game/play/TestCurrentLevel.h"
#include "game/play/TimeOutImg.h"
#include "game/play/TimeView.h"
#include "game/scenes/PlayScreenLayout.h"
#include "game/scenes/UiLayout.h"
#include "game/text/DiaLackText.h"
#include "game/text/ExitText.h"
#include "game/text/RetryText.h"

namespace game {

namespace {

// Pictures of the layout.
constexpr const char* kPanel = "UI/kit/panel";
constexpr const char* kPanelDark = "UI/kit/panel_dark";
constexpr const char* kDim = "UI/kit/dim";
constexpr const char* kGreen = "UI/kit/button_green";
constexpr const char* kBlue = "UI/kit/button_blue";
constexpr const char* kOrange = "UI/kit/button_orange";
constexpr const char* kRed = "UI/kit/button_red";
constexpr const char* kGray = "UI/kit/button_gray";
constexpr const char* kPauseIcon = "UI/kit/icon_pause";
constexpr const char* kCloseIcon = "UI/kit/icon_close";
constexpr const char* kDiamondIcon = "UI/kit/icon_diamond";
constexpr const char* kBarBg = "UI/kit/bar_bg";
constexpr const char* kBarFill = "UI/kit/bar_fill";
constexpr const char* kRibbon = "UI/kit/ribbon";

// Diamonds of the six store packs (BuyDiamond 0 to 5), as their buttons name them.
constexpr std::array<const char*, 6> kDiamondPacks = {"500", "1,250", "2,750", "6,000", "16,250", "35,000"};

// The scoreboard's own sound, played on 3-point baskets.
constexpr const char* kScoreboardSound = "Audio/cheer";

// The court template of a stage kind: the court layout with the start gate and net behaviour.
InGameButton::CourtTemplate courtTemplate(int stageKind) {
    // Returns a callable instead of a court, so that building waits until someone runs it with a
    // scene. stageKind is captured by value because the caller's loop variable is gone by then.
    // The gate and net are tested first: a court without one of them just goes without that
    // component.
    return [stageKind](hf::Scene& scene) {
        Court court = CourtBuilder::build(scene, stageKind);
        if (court.gate) court.gate->addComponent<StartBlockPad>();
        if (court.net) court.net->addComponent<NetTexture>();
    };
}

// The size of the buttons' labels.
constexpr int kLabelFontSize = 40;

// The play screens' builders, with pictures and dimmed panels on top; every element is anchored
// at a point of its parent unless it fills it.
class Layout : public PlayScreenLayout {
public:
    explicit Layout(hf::Scene& scene) : PlayScreenLayout(scene, kLabelFontSize) {}

    hf::GameObject& picture(hf::GameObject& parent, const std::string& name, hf::Vec2 pos, hf::Vec2 size,
                            const std::string& sprite, hf::Vec2 anchor = {0.5f, 0.5f}) {
        // With the default anchor, pos is an offset from the parent's centre, x to the right and y
        // upward: in a 900-high view {0, 370} lies 80 below the top edge. The object is returned
        // so that callers can add children and components to it.
        hf::GameObject& o = node(parent, name, anchor, pos, size);
        image(o, sprite);
        return o;
    }
    // A full-screen dimmed panel that takes every touch beneath it.
    hf::GameObject& dimPanel(hf::GameObject& parent, const std::string& name) {
        hf::GameObject& o = fill(parent, name);
        image(o, kDim);
        return o;
    }
};

// The score, best score and coin lines of a result view, from `top` downward.
void resultLines(Layout& ui, hf::GameObject& view, float top) {
    // Four rows, 80 apart. Both result views pass 250 as the top, which puts the rows at 250, 170,
    // 90 and 10 and leaves the space below for the buttons. A larger step would push the target
    // row into the continue offer.
    const float step = 80;
    ui.text(view, "ScoreLabel", {-140, top}, {240, 60}, 34, "SCORE");
    ui.text(view, "Score", {120, top}, {240, 60}, 44).gameObject().addComponent<ResultScore>();
    ui.text(view, "BestLabel", {-140, top - step}, {240, 60}, 34, "BEST");
    ui.text(view, "Best", {120, top - step}, {240, 60}, 44).gameObject().addComponent<ResultMaxScoreText>();
    ui.picture(view, "CoinIcon", {-140, top - 2 * step}, {60, 60}, "UI/kit/icon_coin");
    ui.text(view, "Coin", {40, top - 2 * step}, {200, 60}, 44).gameObject().addComponent<ResultCoin>();
    ui.text(view, "BonusCoin", {200, top - 2 * step}, {160, 60}, 36).gameObject().addComponent<ResultBonusCoin>();
    ui.text(view, "TargetLabel", {-140, top - 3 * step}, {240, 60}, 34, "TARGET");
    ui.text(view, "NextLevel", {120, top - 3 * step}, {240, 60}, 44).gameObject().addComponent<ResultNextLevel>();
}

// The level's goal over the start gate: level, target and seconds under their labels.
void startBanner(Layout& ui, hf::GameObject& canvas) {
    // On the gate lying at the bottom of the screen, below the balls and the hint's hand over them.
    hf::GameObject& banner = ui.node(canvas, "StageStartBanner", {0.5f, 0}, {0, 72}, {660, 128});
    // As a raycast target the picture would take the presses that land on it; switched off, it
    // lets them through to the court beneath.
    ui.image(banner, kPanelDark).raycastTarget = false;
    banner.addComponent<hf::UiTween>();
    StageStartBanner& goal = banner.addComponent<StageStartBanner>();
    const char* labels[3] = {"LEVEL", "TARGET", "TIME"};
    // Pointers to the component's own fields, in the order of the labels. One loop can then make
    // the three columns and store each number text where StageStartBanner expects it; reordering
    // one array alone would put a number under the wrong label.
    hf::Ref<hf::Text>* numbers[3] = {&goal.levelText, &goal.targetText, &goal.timeText};
    for (int i = 0; i < 3; ++i) {
        // Gives x = -215, 0 and 215. The boxes are 200 wide, so neighbours stay 15 apart and the
        // outer ones end at 315, inside the banner's half width of 330.
        const float x = -215.0f + 215.0f * static_cast<float>(i);
        ui.text(banner, std::string(labels[i]) + "Label", {x, 34}, {200, 40}, 26, labels[i], {1, 0.85f, 0.4f, 1});
        *numbers[i] = &ui.text(banner, std::string(labels[i]) + "Number", {x, -16}, {200, 70}, 54);
    }
}

// The first-shot hint: the hand over a resting ball and the "faster!" cue.
void firstShotHint(Layout& ui, hf::GameObject& canvas) {
    hf::GameObject& layer = ui.fill(canvas, "FirstShotHint");
    FirstShotHint& hint = layer.addComponent<FirstShotHint>();
    // 84 x 105 keeps the 4:5 shape of the 128 x 160 picture. The pivot set below works out as
    // (0.406, 0.95); the picture's y counts from the top and the pivot's from the bottom, hence
    // the subtraction from 1.
    hf::UiTween& hand = ui.effect(layer, "Hand", {84, 105}, FirstShotHint::kHandPicture);
    // The picture's fingertip (52, 8 of 128x160) is the element's pivot: it points at the ball.
    hand.getComponent<hf::RectTransform>()->pivot = {52.0f / 128.0f, 1.0f - 8.0f / 160.0f};
    hint.hand = &hand;
    // Unlike the hand, this effect carries a Text, of size 60, which the next two lines fetch to
    // set its words and colour.
    hf::UiTween& cue = ui.effect(layer, "FasterCue", {400, 90}, {}, 60);
    cue.getComponent<hf::Text>()->setText(FirstShotHint::kFasterText);
    cue.getComponent<hf::Text>()->color = {1, 0.85f, 0.3f, 1};
    hint.fasterCue = &cue;
}

// A question popup with its localized text and yes/no buttons.
template <class QuestionText>
hf::GameObject& question(Layout& ui, hf::GameObject& parent, const std::string& name, std::function<void()> yes,
                         std::function<void()> no) {
    // The wording comes from the QuestionText component, so the text is created empty and the
    // template argument is what tells one popup's question from another's. The popup is returned
    // switched on; hiding it, or the panel around it, is left to the caller.
    hf::GameObject& popup = ui.picture(parent, name, {0, 0}, {620, 520}, kPanel);
    hf::Text& q = ui.text(popup, "Text", {0, 90}, {560, 260}, 36, {}, hf::Color::black());
    q.gameObject().addComponent<QuestionText>();
    ui.button(popup, "YesButton", {-140, -170}, {240, 110}, kGreen, "YES", std::move(yes));
    ui.button(popup, "NoButton", {140, -170}, {240, 110}, kRed, "NO", std::move(no));
    return popup;
}

}  // namespace

void InGameScene::build(hf::Scene& scene) {
    // Controller, music and the start gate.
    hf::GameObject& controllerObject = scene.createObject("InGameButton");
    InGameButton& controller = controllerObject.addComponent<InGameButton>();
    // One handle for the callbacks bound to the controller below. The controller has to exist
    // before any of those buttons is made.
    const hf::Ref<InGameButton> c(&controller);
    // Stage kinds count from 1 and the array from 0, so kind 1 goes to stages[0]. Only the
    // templates are stored here; no court is built yet.
    for (int kind = 1; kind <= InGameButton::kCourtKinds; ++kind)
        controller.stages[static_cast<std::size_t>(kind - 1)] = courtTemplate(kind);
    scene.createObject("IngameBgm").addComponent<IngameBgm>();

    Layout ui(scene);
    hf::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<hf::Canvas>();

    // Scoreboard: score, clock and the centre picture with the level and target numbers.
    // The board sits between the pause and sound buttons; the centre picture keeps its 10:3
    // shape with the level or target number below it.
    hf::GameObject& board = ui.node(canvas, "ScoreBoard", {0.5f, 1}, {0, -135}, {480, 230});
    ui.image(board, kPanelDark);
    board.addComponent<hf::AudioSource>().clip = hf::AudioClip(kScoreboardSound);
    // Added before the board's children because they depend on it: the two centre pictures take
    // their picture names from its fields, and the level and target texts keep its address.
    ScoreBoard& scoreBoard = board.addComponent<ScoreBoard>();
    // The score and time columns mirror each other at x = -165 and 165. At 130 wide they reach
    // from 100 to 230 on either side, which leaves exactly the 200 of the centre picture between
    // them and stays within the board's half width of 240.
    ui.text(board, "ScoreLabel", {-165, 70}, {130, 40}, 26, "SCORE");
    hf::Text& scoreText = ui.text(board, "ScoreText", {-165, -5}, {130, 90}, 54);
    scoreBoard.scoreView = &scoreText.gameObject().addComponent<ScoreView>();
    ui.text(board, "TimeLabel", {165, 70}, {130, 40}, 26, "TIME");
    ui.text(board, "TimeText", {165, -5}, {130, 90}, 54).gameObject().addComponent<TimeView>();
    hf::GameObject& center = ui.picture(board, "CenterInfo", {0, 50}, {200, 60}, scoreBoard.scoreboard_lv);
    ui.text(center, "LvText", {0, -95}, {190, 80}, 60).gameObject().addComponent<ScoreboardLvText>().scoreBoard =
        &scoreBoard;
    // Occupies the same place as LvText, since the board shows one number there at a time; each
    // text holds the board's address.
    ui.text(center, "TargetText", {0, -95}, {190, 80}, 60).gameObject().addComponent<TargetTextScripts>().scoreBoard =
        &scoreBoard;
    // Lies exactly over CenterInfo with the target picture in place of the level one. Both number
    // texts are children of CenterInfo, so switching that whole object off would hide the numbers
    // too; the board is given the two Images instead.
    hf::GameObject& center2 = ui.picture(board, "CenterInfo2", {0, 50}, {200, 60}, scoreBoard.scoreboard_target);
    // The new-record star is a badge on the centre picture's upper right corner, clear of the
    // numbers below it however many digits the target has.
    hf::GameObject& newMark = ui.picture(board, "NewImage", {98, 68}, {44, 44}, "UI/kit/icon_star");
    newMark.setActive(false);
    scoreBoard.CenterInfo = center.getComponent<hf::Image>();
    scoreBoard.CenterInfo2 = center2.getComponent<hf::Image>();
    scoreBoard.newImage = &newMark;

    // Pause and sound buttons.
    ui.button(canvas, "PauseButton", {60, -60}, {96, 96}, kPauseIcon, {},
              UiLayout::onClick(c, &InGameButton::ClickPause), {0, 1});
    // The offset counts from the corner the button is anchored to: a 96-wide button centred 60
    // inside leaves a margin of 12 at both edges. The pause button does the same in the opposite
    // corner.
    hf::GameObject& sound = ui.button(canvas, "SoundButton", {-60, -60}, {96, 96}, InGameButton::kSoundOnPicture, {},
                                      UiLayout::onClick(c, &InGameButton::SoundOnOffBt), {1, 1});
    // The button starts with the sound-on picture whatever the setting is. The controller is given
    // its Image, so it can reach the picture without searching for it.
    controller._SoundOnOffImg = sound.getComponent<hf::Image>();
    hf::Text& levelLabel = ui.text(canvas, "TestCurrentLevel", {0, -600}, {400, 40}, 24);
    levelLabel.gameObject().addComponent<TestCurrentLevel>();
    levelLabel.gameObject().setActive(false);

    // Over the court, under the popups: the level's goal, the hint and the basket effects.
    startBanner(ui, canvas);
    firstShotHint(ui, canvas);
    ui.basketFeedback(canvas);

    // Time-out flashes.
    hf::GameObject& timeOutPanel = ui.fill(canvas, "TimeOutPanel");
    hf::GameObject& timeOutImage = ui.picture(timeOutPanel, "TimeOutImg", {0, 120}, {620, 240}, TimeOutImg::kPicture1);
    TimeOutImg& flashes = timeOutImage.addComponent<TimeOutImg>();
    // The reference runs both ways: the flashes know the controller, and the controller gets the
    // flashes and their panel below.
    flashes.inGameButton = c;
    // Only the parent is switched off. The image keeps its own active state, so turning the panel
    // on is enough to show it.
    timeOutPanel.setActive(false);
    controller._TimeOutPanel = &timeOutPanel;
    controller._TimeOutImage = &flashes;

    // Result popup: failure view with the continue offer, success view, new-record marker.
    hf::GameObject& resultPanel = ui.dimPanel(canvas, "ResultPanel");
    hf::GameObject& fail = ui.picture(resultPanel, "FailResult", {0, 0}, {640, 900}, kPanelDark);
    ui.text(fail, "Title", {0, 370}, {560, 90}, 60, "TIME UP");
    resultLines(ui, fail, 250);
    hf::GameObject& continueObj = ui.node(fail, "ContinueObj", {0.5f, 0.5f}, {0, -140}, {600, 200});
    ContinueProgress& progress = continueObj.addComponent<ContinueProgress>();
    ui.picture(continueObj, "ProgressBg", {0, 70}, {520, 36}, kBarBg);
    hf::Image& bar = ui.image(ui.node(continueObj, "ProgressBar", {0.5f, 0.5f}, {0, 70}, {520, 36}), kBarFill);
    // A filled image draws only a part of its picture. With a horizontal fill from the left, the
    // left end stays in place and the right end moves as the amount changes.
    bar.type = hf::Image::Type::Filled;
    bar.fillMethod = hf::Image::FillMethod::Horizontal;
    bar.fillOrigin = hf::Image::FillOrigin::Left;
    // The button has no label of its own because its face has three parts. The word, the diamond
    // and the price reach from -177 to 185, just inside the half width of 190, so a longer word or
    // price needs a new layout.
    hf::GameObject& continueBt = ui.button(continueObj, "ContinueButton", {-40, -30}, {380, 110}, kGreen, {},
                                           UiLayout::onClick(c, &InGameButton::ResultDiaContinue));
    ui.text(continueBt, "Label", {-62, 0}, {230, 100}, 36, "CONTINUE");
    ui.picture(continueBt, "DiamondIcon", {78, 0}, {46, 46}, kDiamondIcon);
    ui.text(continueBt, "Price", {140, 0}, {90, 100}, 34).gameObject().addComponent<DiaContinuePrice>();
    ui.button(continueObj, "CloseButton", {220, -30}, {100, 100}, kCloseIcon, {},
              UiLayout::onClick(&progress, &ContinueProgress::ContinueCloseBt));
    progress.progressBar = &bar;
    progress.inGameButton = c;
    // Shares its place and size with ContinueObj. The offer starts visible and the retry button
    // hidden, and the controller gets both objects, so one can take the other's place without
    // moving anything.
    hf::GameObject& retryObj = ui.node(fail, "RetryObj", {0.5f, 0.5f}, {0, -140}, {600, 200});
    ui.button(retryObj, "RetryButton", {0, -30}, {380, 110}, kOrange, "RETRY",
              UiLayout::onClick(c, &InGameButton::InGameResetReTry));
    retryObj.setActive(false);
    // Both result views bind ExitYes with true, and the pause confirmation binds it with false.
    // The argument lets the controller tell the two exits apart, so keep it when adding another
    // exit button.
    ui.button(fail, "ExitButton", {-150, -360}, {260, 110}, kRed, "EXIT",
              UiLayout::onClick(c, &InGameButton::ExitYes, true));
    ui.button(fail, "ShareButton", {150, -360}, {260, 110}, kBlue, "SHARE",
              UiLayout::onClick(c, &InGameButton::ShareButton));

    // Has the same place and size as FailResult, and neither is switched off here. Whoever opens
    // the panel has to leave just one of them active, or this later one covers the failure view.
    hf::GameObject& success = ui.picture(resultPanel, "SuccessResult", {0, 0}, {640, 900}, kPanelDark);
    ui.text(success, "LevelLabel", {-135, 370}, {220, 90}, 50, "LEVEL");
    ui.text(success, "TopText", {10, 370}, {100, 90}, 60).gameObject().addComponent<ResultSuccessTopText>();
    ui.text(success, "ClearLabel", {150, 370}, {200, 90}, 50, "CLEAR");
    resultLines(ui, success, 250);
    ui.button(success, "NextButton", {0, -160}, {380, 120}, kGreen, "NEXT",
              UiLayout::onClick(c, &InGameButton::NextChallenge));
    ui.button(success, "ExitButton", {-150, -360}, {260, 110}, kRed, "EXIT",
              UiLayout::onClick(c, &InGameButton::ExitYes, true));
    ui.button(success, "ShareButton", {150, -360}, {260, 110}, kBlue, "SHARE",
              UiLayout::onClick(c, &InGameButton::ShareButton));

    // A child of the panel and not of a view, so the same ribbon can mark either result. At y =
    // 480 and 110 high it spans 425 to 535, across the views' top edge at 450.
    hf::GameObject& newRecord = ui.picture(resultPanel, "ResultNewimage", {0, 480}, {420, 110}, kRibbon);
    ui.text(newRecord, "Label", {0, 0}, {400, 100}, 44, "NEW RECORD");
    newRecord.setActive(false);
    // The rewarded-video button below either result view; its picture follows the language.
    hf::GameObject& video = ui.picture(resultPanel, "RewardADBt", {0, -540}, {252, 90}, RewardADBt::pictureFor(0));
    // The component comes before the button because the click is bound to it. This button is put
    // together by hand on a picture, so its target image has to be named explicitly. It ends at y
    // = -495, clear of the views' lower edge at -450.
    RewardADBt& videoBt = video.addComponent<RewardADBt>();
    video.addComponent<hf::Button>(UiLayout::onClick(&videoBt, &RewardADBt::ShowRewardAD))
        .setTargetImage(video.getComponent<hf::Image>());
    resultPanel.setActive(false);
    controller.resultPanel = &resultPanel;
    controller.failResult = &fail;
    controller.successResult = &success;
    controller.continueObj = &continueObj;
    controller.retryObj = &retryObj;
    controller.ResultNewimage = &newRecord;

    // Pause popup and its two confirmations.
    hf::GameObject& pausePanel = ui.dimPanel(canvas, "PausePanel");
    hf::GameObject& pausePopup = ui.picture(pausePanel, "PausePopup", {0, 0}, {560, 640}, kPanel);
    ui.text(pausePopup, "Title", {0, 230}, {480, 90}, 60, "PAUSE", hf::Color::black());
    // Bound to the same handler as the corner pause button, so a change to ClickPause affects both
    // pausing and resuming.
    ui.button(pausePopup, "ResumeButton", {0, 80}, {400, 110}, kGreen, "RESUME",
              UiLayout::onClick(c, &InGameButton::ClickPause));
    ui.button(pausePopup, "RetryButton", {0, -60}, {400, 110}, kOrange, "RETRY",
              UiLayout::onClick(c, &InGameButton::PauseRetryClick));
    ui.button(pausePopup, "ExitButton", {0, -200}, {400, 110}, kRed, "EXIT",
              UiLayout::onClick(c, &InGameButton::PauseExitClick));
    // This question and the retry one are siblings of PausePopup, not children, so the pause popup
    // can be hidden while a question stays up. Both answer NO through ExitNo with 0.
    hf::GameObject& realExit =
        question<ExitText>(ui, pausePanel, "RealExitPopup", UiLayout::onClick(c, &InGameButton::ExitYes, false),
                           UiLayout::onClick(c, &InGameButton::ExitNo, 0));
    hf::GameObject& realRetry =
        question<RetryText>(ui, pausePanel, "RealRetryPopup", UiLayout::onClick(c, &InGameButton::PausePopupReTry),
                            UiLayout::onClick(c, &InGameButton::ExitNo, 0));
    // Switched off on their own as well as through the panel; otherwise opening the pause panel
    // would show both questions on top of the pause popup.
    realExit.setActive(false);
    realRetry.setActive(false);
    pausePanel.setActive(false);
    controller.pausePanel = &pausePanel;
    controller.pausePopup = &pausePopup;
    controller.RealExitPopup = &realExit;
    controller.RealRetryPopup = &realRetry;

    // Diamond shortage: the question, then the diamond packs.
    hf::GameObject& diaLack = ui.dimPanel(canvas, "DiaLackPanel");
    hf::GameObject& diaQuestion =
        question<DiaLackText>(ui, diaLack, "DiaLackPopup", UiLayout::onClick(c, &InGameButton::DiaLackPopupYes),
                              UiLayout::onClick(c, &InGameButton::DiaLackPopupNo));
    hf::GameObject& buy = ui.picture(diaLack, "DiaBuyPopup", {0, 0}, {640, 900}, kPanel);
    // k is at once the pack number given to BuyDiamond and the index into kDiamondPacks, so the
    // two orders have to match. Only the object names count from 1.
    for (int k = 0; k < 6; ++k) {
        const float x = k % 2 == 0 ? -150.0f : 150.0f;
        // Even packs go left and odd ones right, two to a row. k / 2 is an integer division made
        // before the cast, giving y = 260, 60 and -140. For k = 3, x is 150 and y is 260 - 200 * 1
        // = 60.
        const float y = 260.0f - 200.0f * static_cast<float>(k / 2);
        hf::GameObject& pack = ui.button(buy, "BuyButton" + std::to_string(k + 1), {x, y}, {260, 170}, kGray, {},
                                         UiLayout::onClick(c, &InGameButton::BuyDiamond, k));
        ui.picture(pack, "DiamondIcon", {0, 30}, {70, 70}, kDiamondIcon);
        ui.text(pack, "Amount", {0, -45}, {240, 60}, 36, kDiamondPacks[static_cast<std::size_t>(k)]);
    }
    ui.button(buy, "CloseButton", {0, -380}, {260, 100}, kRed, "CLOSE",
              UiLayout::onClick(c, &InGameButton::BuyPopupClose));
    // Only the packs are hidden inside the panel and the question stays on, so opening the panel
    // begins with the question.
    buy.setActive(false);
    diaLack.setActive(false);
    controller._DiaLackPanel = &diaLack;
    controller._DiaLackPopup = &diaQuestion;
    controller._DiaBuyPopup = &buy;
    // Wired this late because the shortage panel did not exist when the continue offer was built;
    // it is made after the result panel so that it lies over it.
    progress.diaLackPanel = &diaLack;

    ui.noticeBanner(canvas, 300);
}

}  // namespace game
