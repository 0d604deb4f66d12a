#include "game/versus/MultiManager.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/host/HostText.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/menu/NoticeBanner.h"
#include "game/play/GoalInCheck.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "game/versus/TimeOutImg_m.h"
#include "game/versus/VersusScreens.h"
#include "game/versus/VersusTable.h"

namespace game {

namespace {
constexpr float kTickBelow = 10.0f;
}

void MultiManager::awake() {
    VersusScreens::Register(scene());
    hDataManager& s = hDataManager::getInstance(scene());
    _isOppExit = s.bIsAI;
    if (!_Audio) _Audio = getComponent<hf::AudioSource>();
    if (!_Audio) _Audio = &gameObject().addComponent<hf::AudioSource>();
    EndSound = hf::AudioClip::load(engine().resources(), kEndSound);
    TimeCountSound = hf::AudioClip::load(engine().resources(), kTimeCountSound);
    s.iReviewCount = hDataManager::addClamped(s.iReviewCount, 1);
    s.SaveData();
    s.iEnemyScore = 0;
    const int kind = s.iStageKind >= 1 && s.iStageKind <= kCourtKinds ? s.iStageKind : kCourtForOtherKinds;
    if (const CourtTemplate& court = stages[static_cast<std::size_t>(kind - 1)]) {
        // The court's objects are wired before any of them wakes, as in a scene build.
        const bool building = scene().building();
        if (!building) scene().beginBuild();
        court(scene());
        if (!building) scene().endBuild();
    }
}

void MultiManager::start() {
    hDataManager& s = hDataManager::getInstance(scene());
    score_ = scene().findObjectOfType<GoalInCheck>(true);
    TimeCount_Ten = 11;
    s.bSendReMatch = s.bRecvReMatch = s.bTimeCountStart = false;
    if (s.fLeftTime <= 1) s.fLeftTime = VersusTable::kMatchSeconds;
}

void MultiManager::update() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (endWaiting_) {
        // Game time is stopped while the result waits: the wait is counted in real time.
        endWaitedFor_ += engine().time().unscaledDeltaTime;
        if (endWaitedFor_ >= kEndWaitSeconds) {
            hf::Log::warn("versus", "the host agreed no match end in time; the result shows the scores known here");
            showResult();
        }
        return;
    }
    if (!s.bTimeCountStart) return;
    s.fLeftTime -= engine().time().deltaTime;
    const int whole = static_cast<int>(std::trunc(s.fLeftTime));
    if (s.fLeftTime < kTickBelow && whole != TimeCount_Ten && s.bIsSound && _Audio)
        _Audio->playOneShot(TimeCountSound, 1.0f);
    if (s.fLeftTime <= 0) {
        s.bTimeCountStart = false;
        if (_TimeOutPanel) _TimeOutPanel->setActive(true);
        if (TimeOutImg_m* banner = _TimeOutImg.get()) banner->ChangeStart();
        if (s.bIsSound && _Audio) _Audio->playOneShot(EndSound, 1.0f);
    }
    TimeCount_Ten = whole;
}

bool MultiManager::agreedEndNeeded() {
    const hDataManager& s = hDataManager::getInstance(scene());
    return !s.bIsAI && !_isOppExit && hNetworkMessage::getInstance(scene()).hostAgreesMultiEnd();
}

void MultiManager::ResultSet() {
    if (endWaiting_) return;
    if (!resultShown_ && agreedEndNeeded()) {
        // The score is final now (game time stops and no ball can be picked up, as under a
        // popup): the host hears it and answers with both final scores once the opponent's side
        // has ended too.
        endWaiting_ = true;
        endWaitedFor_ = 0;
        engine().time().timeScale = 0;
        hDataManager::getInstance(scene()).bIsPopup = true;
        hNetworkMessage::getInstance(scene()).JniMessage(MSG_MULTIEND, playerScore(), 0);
        return;
    }
    showResult();
}

void MultiManager::showResult() {
    endWaiting_ = false;
    if (_TimeOutPanel) _TimeOutPanel->setActive(false);
    resultShown_ = true;
    if (ResultPanel_m) ResultPanel_m->setActive(true);
    engine().time().timeScale = 0;
}

void MultiManager::SetOppExit() {
    _isOppExit = true;
    // Said on screen: during the match the computer takes over under the same name.
    const std::string& name = hDataManager::getInstance(scene()).sOppName;
    const std::string who = name.empty() ? "Your opponent" : name;
    NoticeBanner::Show(scene(),
                       resultShown_ || endWaiting_ ? who + " left" : who + " left \u2014 the computer plays on");
    if (endWaiting_) {
        hf::Log::info("versus", "the opponent left at the end; the result shows the scores known here");
        showResult();
    }
}

void MultiManager::MultiEndAgreed(const std::string& scores) {
    if (!endWaiting_) {
        hf::Log::info("versus", "an agreed match end with no result waiting for it; ignored");
        return;
    }
    const std::vector<std::string> parts = HostText::Split(scores);
    const std::optional<int> mine = parts.size() == 2 ? HostText::ParseDecimal(parts[0]) : std::nullopt;
    const std::optional<int> theirs = parts.size() == 2 ? HostText::ParseDecimal(parts[1]) : std::nullopt;
    if (!mine || !theirs || *mine < 0 || *theirs < 0) {
        hf::Log::warn("versus", "the agreed match end is not two scores; the result shows the scores known here");
    } else {
        // Both screens show what the host agreed: a basket it did not count is no basket here either.
        if (*mine != playerScore()) {
            hf::Log::warn("versus", "the agreed end gives this side " + std::to_string(*mine) + " points, not " +
                                        std::to_string(playerScore()) + "; the agreed score stands");
            if (score_) score_->Score = *mine;
        }
        hDataManager::getInstance(scene()).iEnemyScore = *theirs;
    }
    showResult();
}

int MultiManager::playerScore() const {
    return score_ ? score_->Score : 0;
}

void MultiManager::click() {
    if (!hDataManager::getInstance(scene()).bIsSound) return;
    hf::AudioSource* source = buttonSound ? buttonSound->getComponent<hf::AudioSource>() : nullptr;
    if (source)
        source->play();
    else if (_Audio)
        _Audio->playOneShot(hf::AudioClip(kClickSound), 1.0f);
}

bool MultiManager::lostWithoutStake() const {
    const hDataManager& s = hDataManager::getInstance(scene());
    return playerScore() < s.iEnemyScore && s.iCoin < VersusTable::Stake(s.iStageKind);
}

void MultiManager::GetBettingMoney() {
    // One settlement per match, and only of a match that has ended: a late or repeated rematch
    // answer, or a button pressed after another ended the screen, pays nothing more.
    if (!resultShown_ || settled_) return;
    settled_ = true;
    hNetworkMessage::getInstance(scene()).ReleaseMultiStake();
    hDataManager& s = hDataManager::getInstance(scene());
    const int kind = s.iStageKind, mine = playerScore();
    long long coins = 0;
    if (mine > s.iEnemyScore)
        coins = static_cast<long long>(VersusTable::WinPayout(kind, s.bIsEventTime)) +
                VersusTable::WinBonus(kind, s.bIsEventTime, s.iBonusCoinUP);
    else if (mine == s.iEnemyScore)
        coins = VersusTable::Stake(kind);
    s.iCoin = hDataManager::addClamped(s.iCoin, coins);
    // Saved at once: the stake went to the file when it was taken, so must the payout, or a quit
    // or a crash before the next save would cost the player the winnings.
    s.SaveData();
}

bool MultiManager::minusMultiPrice() {
    return hNetworkMessage::getInstance(scene()).TakeMultiStake();
}

void MultiManager::ResultExitBt() {
    if (settled_) return;
    click();
    hDataManager& s = hDataManager::getInstance(scene());
    hNetworkMessage::getInstance(scene()).JniMessage(MSG_EXIT, 0, 0);
    GetBettingMoney();
    // Leaving ends any rematch request: a late answer must not restart a match from the menu.
    s.bSendReMatch = s.bRecvReMatch = false;
    engine().time().timeScale = 1;
    s.bIsPopup = false;
    engine().scenes().load(Scene_MainMenu);
}

void MultiManager::ResultRetryBt() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (s.bSendReMatch || settled_) return;
    if (lostWithoutStake()) return;
    click();
    s.bIsPopup = false;
    hNetworkMessage& bridge = hNetworkMessage::getInstance(scene());
    if (s.bRecvReMatch) {
        GetBettingMoney();
        s.bSendReMatch = true;
        bridge.JniMessage(MSG_RETRY, 0, 0);
        engine().time().timeScale = 1;
        if (!minusMultiPrice()) {
            hf::Log::warn("versus", "rematch stake could not be taken; back to the main menu");
            s.bSendReMatch = s.bRecvReMatch = false;
            engine().scenes().load(Scene_MainMenu);
            return;
        }
        engine().scenes().load(Scene_Multi);
        return;
    }
    s.bSendReMatch = true;
    bridge.JniMessage(MSG_RETRY, 0, 0);
}

void MultiManager::ResultFindBt() {
    if (settled_) return;
    click();
    GetBettingMoney();
    hDataManager& s = hDataManager::getInstance(scene());
    s.bIsPopup = false;
    engine().time().timeScale = 1;
    hNetworkMessage::getInstance(scene()).JniMessage(MSG_EXIT, 0, 0);
    s.bSendReMatch = s.bRecvReMatch = false;
    s.bMultiReStart = true;
    engine().scenes().load(Scene_MainMenu);
}

}  // namespace game
