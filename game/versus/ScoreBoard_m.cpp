/*
 * Fills in both players once at start, then runs the centre picture as a small state machine. A
 * basket puts its picture on the upper image, and update fades it in over the lower one. When the
 * fade ends, the lower image takes over the picture and a delayed sequence starts the same fade
 * back to the versus picture. bImageChangeFinish tells the two fades apart, so that the second one
 * schedules no further return.
 */
#include "game/versus/ScoreBoard_m.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/ScoreView.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

namespace {
void setIcon(const hf::Ref<hf::Image>& icon, const std::string& picture) {
    if (icon && !picture.empty()) icon->setSprite(picture);
}
}  // namespace

void ScoreBoard_m::start() {
    bIsGoal = bImageChangeFinish = bChangeImage = false;
    fCenterImgAlpha = 1.0f;
    if (!_Audio) _Audio = getComponent<hf::AudioSource>();
    hDataManager& s = hDataManager::getInstance(scene());
    if (HF_WIRED(myName)) myName->setText(VersusTable::ShortName(VersusTable::MyName(engine(), s), kNameKeep));
    if (myWinRate)
        myWinRate->setText(std::to_string(VersusTable::WinRate(s.iMultiPlayWinCount, s.iMultiTotalCount)) + "%");
    if (HF_WIRED(oppNation)) oppNation->setSprite(VersusTable::FlagPicture(engine(), s.sOppNation));
    if (HF_WIRED(oppNameText)) oppNameText->setText(VersusTable::ShortName(s.sOppName, kNameKeep));
    if (HF_WIRED(oppWinRate)) oppWinRate->setText(std::to_string(s.iOppMultiWinRate) + "%");
    setIcon(oppBallUpIcon, VersusTable::BallUpPicture(s.iOppBallUp));
    setIcon(oppSizeUpIcon, VersusTable::SizeUpPicture(s.iOppRimUp));
    setIcon(oppBonusUpIcon, VersusTable::BonusUpPicture(s.iOppBonusUp));
}

void ScoreBoard_m::ShowGoalImage(eGoalImage image) {
    // A return still waiting from the last basket would replace the new picture too early, so it
    // is cancelled first.
    if (bIsGoal) StopImageReturn();
    bImageChangeFinish = false;
    bIsGoal = true;
    if (_CenterPointImg)
        _CenterPointImg->setSprite(image == eGoalImage::e3PointImage ? scoreboard_3point : scoreboard_2point);
    ChangeCenterImage();
}

void ScoreBoard_m::ScoreReText() {
    if (ScoreView* view = scoreView.get()) view->ScoreReText();
}

void ScoreBoard_m::ChangeCenterImage() {
    if (_CenterPointImg) {
        _CenterPointImg->gameObject().setActive(true);
        _CenterPointImg->color.a = 0;
    }
    if (HF_WIRED(_CenterBasicImg)) _CenterBasicImg->color.a = 1;
    fCenterImgAlpha = 1.0f;
    bChangeImage = true;
}

// Does nothing when no return is waiting, because the handle is 0 then.
void ScoreBoard_m::StopImageReturn() {
    if (return_) stopSequence(return_);
    return_ = 0;
}

void ScoreBoard_m::update() {
    if (!bChangeImage) return;
    // At 4 per second a fade takes a quarter of a second. The two alphas add up to 1 throughout:
    // with 0.75 left, the lower image is at 0.75 and the upper at 0.25.
    fCenterImgAlpha -= kFadePerSecond * engine().time().deltaTime;
    if (HF_WIRED(_CenterBasicImg)) _CenterBasicImg->color.a = fCenterImgAlpha;
    if (HF_WIRED(_CenterPointImg)) _CenterPointImg->color.a = 1 - fCenterImgAlpha;
    if (fCenterImgAlpha > 0) return;
    bChangeImage = false;
    if (_CenterBasicImg) {
        _CenterBasicImg->color.a = 1;
        // The lower image takes the new sprite before the upper one is hidden, so the picture
        // stays on screen and the next fade starts from it.
        if (_CenterPointImg) _CenterBasicImg->setSprite(_CenterPointImg->sprite());
    }
    if (_CenterPointImg) {
        _CenterPointImg->color.a = 0;
        _CenterPointImg->gameObject().setActive(false);
    }
    fCenterImgAlpha = 1.0f;
    if (!bImageChangeFinish) return_ = startSequence(imageReturn());
}

hf::Sequence ScoreBoard_m::imageReturn() {
    co_await hf::waitSeconds(kReturnSeconds);
    // The wait is over, so the handle is dropped before the fade begins. A basket from here on has
    // nothing to cancel; it clears bImageChangeFinish and so earns its own return.
    return_ = 0;
    bIsGoal = false;
    bImageChangeFinish = true;
    if (HF_WIRED(_CenterPointImg)) _CenterPointImg->setSprite(scoreboard_multi);
    ChangeCenterImage();
}

}  // namespace game
