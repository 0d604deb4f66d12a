/*
 * Records the finished match and then shows its outcome from the shared store and the goal
 * counter. The count is made in awake, ahead of the fills in onEnable and start, so the win rate
 * on screen already includes this match. Each fill writes both sides, picks the button and finally
 * marks a popup as open. The coin figures are display only: no coins are added or taken here.
 */
#include "game/versus/ResultPanel_m.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/GoalInCheck.h"
#include "game/state/hDataManager.h"
#include "game/versus/MultiManager.h"
#include "game/versus/VersusTable.h"

namespace game {

namespace {
// An empty path means the level has no picture; the icon then keeps what it shows.
void setIcon(const hf::Ref<hf::Image>& icon, const std::string& picture) {
    if (icon && !picture.empty()) icon->setSprite(picture);
}
void setPicture(const hf::Ref<hf::Image>& image, const char* picture) {
    if (!image) return;
    image->setSprite(picture);
    image->setNativeSize();  // each outcome picture at its own size
}
void setText(const hf::Ref<hf::Text>& text, const std::string& shown) {
    if (text) text->setText(shown);
}
}  // namespace

void ResultPanel_m::awake() {
    if (!_score) _score = scene().findObjectOfType<GoalInCheck>(true);
    hDataManager& s = hDataManager::getInstance(scene());
    // Counted in awake and not in fill, which runs on each showing and would count the same match
    // again. A draw raises the total but not the wins, so it lowers the win rate.
    s.iMultiTotalCount = hDataManager::addClamped(s.iMultiTotalCount, 1);
    if (playerScore() > s.iEnemyScore) s.iMultiPlayWinCount = hDataManager::addClamped(s.iMultiPlayWinCount, 1);
    s.SaveData();
}

void ResultPanel_m::onEnable() {
    fill();
}

void ResultPanel_m::start() {
    fill();
}

int ResultPanel_m::playerScore() const {
    // Without a goal counter the player's score reads as 0.
    return _score ? _score->Score : 0;
}

void ResultPanel_m::fill() {
    // A button pressed on the screen's very first frame has ended it already: nothing to show.
    if (MultiManager* manager = scene().findObjectOfType<MultiManager>(); manager && manager->settled()) return;
    fillMine();
    fillOpponent();
    SetRetryFindBt();
    hDataManager::getInstance(scene()).bIsPopup = true;
}

void ResultPanel_m::fillMine() {
    hDataManager& s = hDataManager::getInstance(scene());
    setText(myName, VersusTable::MyName(engine(), s));
    setText(myScore, std::to_string(playerScore()));
    setPicture(myScoreWin, playerScore() > s.iEnemyScore ? VersusTable::kWinPicture : VersusTable::kScorePicture);
    setText(myWinRate, std::to_string(VersusTable::WinRate(s.iMultiPlayWinCount, s.iMultiTotalCount)) + "%");
}

void ResultPanel_m::fillOpponent() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (HF_WIRED(oppNationFlag)) oppNationFlag->setSprite(VersusTable::FlagPicture(engine(), s.sOppNation));
    setText(oppName, s.sOppName);
    setText(oppScore, std::to_string(s.iEnemyScore));
    setIcon(oppBallUpIcon, VersusTable::BallUpPicture(s.iOppBallUp));
    setIcon(oppSizeUpIcon, VersusTable::SizeUpPicture(s.iOppRimUp));
    setIcon(oppBonusUpIcon, VersusTable::BonusUpPicture(s.iOppBonusUp));
    const int mine = playerScore();
    const int kind = s.iStageKind;
    // With a stake of 100, a loss shows 0, a win 200 (400 during the event) and a draw the stake
    // itself, 100. Only a win can carry a bonus.
    if (mine < s.iEnemyScore) {
        setPicture(oppScoreWin, VersusTable::kWinPicture);
        setText(GetCoinText, "0");
        setText(getBonusText, "+0");
    } else if (mine > s.iEnemyScore) {
        setPicture(oppScoreWin, VersusTable::kScorePicture);
        setText(GetCoinText, hDataManager::MakeCommaNum(VersusTable::WinPayout(kind, s.bIsEventTime)));
        // BonusPercent gives -1 for a level outside 0 to 5, and the bonus text is then left alone;
        // level 0 passes and shows +0.
        if (VersusTable::BonusPercent(s.iBonusCoinUP) >= 0)
            setText(getBonusText, "+" + std::to_string(VersusTable::WinBonus(kind, s.bIsEventTime, s.iBonusCoinUP)));
    } else {
        setText(GetCoinText, hDataManager::MakeCommaNum(VersusTable::Stake(kind)));
        setText(getBonusText, "+0");
    }
    setText(oppWinRate, std::to_string(s.iOppMultiWinRate) + "%");
}

// Decides from the current state on each call, since the bridge can call it again while the result
// is up. The tests run in order: a stake the loser cannot pay, no match controller, then an
// opponent who has left or is the computer. Only when none applies is the rematch offered.
void ResultPanel_m::SetRetryFindBt() {
    hDataManager& s = hDataManager::getInstance(scene());
    auto showFind = [this] {
        if (HF_WIRED(FindBt)) FindBt->setActive(true);
        if (HF_WIRED(RetryBt)) RetryBt->setActive(false);
    };
    const bool lost = playerScore() < s.iEnemyScore;
    const int stake = VersusTable::Stake(s.iStageKind);
    // With a stake of 100 a loser holding 80 coins gets only the new search, while one holding
    // exactly 100 may still ask for a rematch. Winners and draws skip this test.
    if (lost && stake > 0 && s.iCoin < stake) {
        s.bRecvReMatch = s.bSendReMatch = false;
        hNetworkMessage::getInstance(scene()).JniMessage(MSG_EXIT, 0);
        showFind();
        return;
    }
    MultiManager* manager = scene().findObjectOfType<MultiManager>();
    if (!manager) {
        hNetworkMessage::getInstance(scene()).JniMessage(MSG_EXIT, 0);
        showFind();
        return;
    }
    // No MSG_EXIT is sent on this path, unlike the two above; only the rematch flags are cleared.
    if (manager->_isOppExit || s.bIsAI) {
        s.bRecvReMatch = s.bSendReMatch = false;
        showFind();
        return;
    }
    if (HF_WIRED(FindBt)) FindBt->setActive(false);
    if (HF_WIRED(RetryBt)) RetryBt->setActive(true);
}

}  // namespace game
