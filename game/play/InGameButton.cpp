/*
 * Runs one level from building its court to loading the next scene. update() counts the store's
 * fLeftTime down while bTimeCountStart is set, timeOut() stops that clock and records the best
 * score, and ResultSet() compares the score with the target. The buttons then write what the next
 * load needs into the hDataManager store and start a short waiting sequence that loads the scene,
 * so level, target, time and carried score pass through the store and not through this object.
 * Pausing uses the engine's time scale together with the store's bIsPopup flag.
 */
#include "game/play/InGameButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/ui/Image.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/GoalInCheck.h"
#include "game/play/IngameBgm.h"
#include "game/play/ScoreBoard.h"
#include "game/play/SoundManager.h"
#include "game/play/StageRules.h"
#include "game/play/TimeOutImg.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// Channel states reported to the distribution channel.
constexpr int kChannelStateLevelStart = 2;
constexpr int kChannelStatePause = 11;

hDataManager& storeOf(hf::Scene& scene) {
    return hDataManager::getInstance(scene);
}

}  // namespace

// --- Lifecycle ---

void InGameButton::awake() {
    if (!_ButtonSound) _ButtonSound = &gameObject().addComponent<hf::AudioSource>();
    if (!_EndAudio) _EndAudio = &gameObject().addComponent<hf::AudioSource>();
    sendHost(MSG_SHOWBANDAD);
    const int kind = storeOf(scene()).iStageKind;
    // Kind 3 takes stages[2]. Kind 0, which ExitYes() leaves in the store, takes stages[0], so the
    // index stays inside the array.
    const CourtTemplate& court = stages[kind >= 1 && kind <= kCourtKinds ? static_cast<std::size_t>(kind - 1) : 0];
    if (court) {
        // The court's objects are wired before any of them wakes, as in a scene build.
        const bool building = scene().building();
        // A build is opened here only when none is running. Inside a running build the court joins
        // it, and calling endBuild() here would close the outer build too early.
        if (!building) scene().beginBuild();
        court(scene());
        if (!building) scene().endBuild();
    }
    // The search comes after the court is built, so a scoreboard the court brings can be found as
    // well.
    _scoreBoard = scene().findObjectOfType<ScoreBoard>(true);
}

void InGameButton::start() {
    hDataManager& store = storeOf(scene());
    // 11 differs from every whole second that can tick (9 and below), so the first one is not
    // skipped.
    TimeCount_Ten = 11;
    _score = scene().findObjectOfType<GoalInCheck>(true);
    BonusPercent = StageRules::BonusPercent(store.iBonusCoinUP);
    if (HF_WIRED(_SoundOnOffImg)) _SoundOnOffImg->setSprite(store.bIsSound ? kSoundOnPicture : kSoundOffPicture);
    if (store.bIsSound) {
        const IngameBgm* bgm = scene().findObjectOfType<IngameBgm>(true);
        // Without an IngameBgm in the scene the music is looked up by stage kind instead.
        SoundManager::Instance(scene()).PlayBGM(bgm ? bgm->clip() : SoundManager::StageMusic(store.iStageKind));
    }
}

void InGameButton::update() {
    hDataManager& store = storeOf(scene());
    if (store.bTimeCountStart) {
        store.fLeftTime -= engine().time().deltaTime;
        const int whole = static_cast<int>(store.fLeftTime);
        // Ticks once per whole second: going from 10.01 to 9.98 changes the whole part from 10 to
        // 9 and ticks, while 9.95 is still 9 and stays silent. The cast cuts toward zero, so 0.98
        // gives 0 and ticks too.
        if (store.fLeftTime < kTickBelowSeconds && whole != TimeCount_Ten) endAudio(TimeCountSound);
        TimeCount_Ten = whole;
    }
    // The flag is part of the test because timeOut() clears it. Without it, the time-out would run
    // again on each frame with no time left.
    if (store.fLeftTime <= 0 && store.bTimeCountStart) timeOut();
}

void InGameButton::showNewRecordBadge(hDataManager& store) {
    // Clearing the flag after showing makes a record show its badge once. timeOut() and
    // ResultSet() both call this, and the second call does nothing unless a new record came in
    // between.
    if (!store.bHighScoreNew) return;
    show(ResultNewimage, true);
    store.bHighScoreNew = false;
}

void InGameButton::timeOut() {
    hDataManager& store = storeOf(scene());
    store.bTimeCountStart = false;
    endAudio(EndSound);
    showNewRecordBadge(store);
    const int levelScore = score();
    // Pointers let one index reach the six separate store fields: kind 4 compares with and writes
    // iStageFourMaxScore. A kind outside 1 to 6 records nothing, and an equal score leaves the
    // best as it is.
    int* best[6] = {&store.iStageOneMaxScore,  &store.iStageTwoMaxScore,  &store.iStageThreeMaxScore,
                    &store.iStageFourMaxScore, &store.iStageFiveMaxScore, &store.iStageSixMaxScore};
    if (store.iStageKind >= 1 && store.iStageKind <= 6 && levelScore > *best[store.iStageKind - 1])
        *best[store.iStageKind - 1] = levelScore;
    store.SaveData();
    show(_TimeOutPanel, true);
    if (TimeOutImg* flashes = _TimeOutImage.get()) flashes->ChangeStart();
    if (ScoreBoard* board = _scoreBoard.get()) board->GameOver();
}

// --- Result ---

void InGameButton::ResultSet() {
    hDataManager& store = storeOf(scene());
    show(_TimeOutPanel, false);
    // A ball that dropped in during the flashes may have set a new record since the time-out: it
    // is this level's, so its badge shows here and the flag does not pass to the next level.
    showNewRecordBadge(store);
    // Stops scaled game time behind the result. ResultDiaContinue(), NextChallenge(),
    // InGameResetReTry() and ExitYes() set it back to 1.
    setTimeScale(0);
    store.bIsPopup = true;
    // Reaching the target exactly counts as cleared. A failed level first offers the continue and
    // hides retry, and ContinueProgressEnd() later swaps the two.
    if (score() < store.iPurposeScore) {
        store.continueTime = 1.0f;
        show(resultPanel, true);
        show(failResult, true);
        show(continueObj, true);
        show(retryObj, false);
        show(successResult, false);
    } else {
        show(resultPanel, true);
        show(successResult, true);
        show(failResult, false);
    }
}

void InGameButton::ContinueProgressEnd() {
    storeOf(scene()).continueTime = 1.0f;
    show(continueObj, false);
    show(retryObj, true);
}

void InGameButton::ResultDiaContinue() {
    hDataManager& store = storeOf(scene());
    store.continueTime = 1.0f;
    if (store.diaContinueCount < 1) return;
    // The price is taken from the count before it goes up below, so this continue pays for the
    // current count and the next one is priced at count + 1.
    const int price = StageRules::ContinuePrice(store.diaContinueCount);
    if (store.iDiamond < price) {
        alertSound();
        show(_DiaLackPanel, true);
        show(_DiaLackPopup, true);
        show(_DiaBuyPopup, false);
        return;
    }
    clickSound();
    // The price is widened before it is negated and added. At this point iDiamond is at least the
    // price: 50 diamonds at a price of 20 leave 30.
    store.iDiamond = hDataManager::addClamped(store.iDiamond, -static_cast<long long>(price));
    store.diaContinueCount += 1;
    // Fresh time has to go with the restarted clock. If fLeftTime stayed at or below zero,
    // update() would call timeOut() again on the next frame.
    store.fLeftTime = StageRules::kContinueSeconds;
    store.bIsPopup = false;
    show(resultPanel, false);
    show(failResult, false);
    show(successResult, false);
    setTimeScale(1);
    store.bTimeCountStart = true;
    // The board leaves the game-over picture of the time-out: play goes on from here.
    if (ScoreBoard* board = _scoreBoard.get()) board->BackToPlay();
    store.SaveData();
}

// Reads iGoalCount and iStageKind from the store, so callers must pay before they reset either
// one. InGameResetReTry() pays before firstLevelParameters() clears the goal count, and ExitYes()
// pays before it zeroes both.
void InGameButton::payOut() {
    hDataManager& store = storeOf(scene());
    const int coins = StageRules::PayOutCoins(BonusPercent, store.iGoalCount, store.iStageKind);
    store.iCoin = hDataManager::addClamped(store.iCoin, coins);
}

// Leaves iSaveScore alone. Both callers set it to 0 themselves, otherwise the old score would stay
// in the store for the new challenge.
void InGameButton::firstLevelParameters() {
    hDataManager& store = storeOf(scene());
    store.iStageLevel = StageRules::kFirstLevel;
    store.fLeftTime = StageRules::kFirstLeftTime;
    store.iPurposeScore = StageRules::kFirstPurposeScore;
    store.iGoalCount = 0;
    store.fRimSpeed = StageRules::kFirstRimSpeed;
}

void InGameButton::NextChallenge() {
    hDataManager& store = storeOf(scene());
    clickSound();
    store.bIsPopup = false;
    show(pausePanel, false);
    show(resultPanel, false);
    store.iSaveScore = score();
    // The level goes up first because the target and the time below are worked out for the new
    // level: leaving level 3 asks for the values of level 4.
    store.iStageLevel += 1;
    store.iPurposeScore = StageRules::NextPurposeScore(store.iStageLevel, store.iPurposeScore);
    store.fLeftTime = StageRules::LeftTime(store.iStageLevel);
    const float rimSpeed = StageRules::NextRimSpeed(store.fRimSpeed);
    setTimeScale(1);
    // With enough reviews counted, the ad is asked on entering levels 4, 6, 8 and so on.
    if (store.iReviewCount >= kFullAdReviewCount && store.iStageLevel > 3 && store.iStageLevel % 2 == 0)
        sendHost(MSG_SHOWFULLAD);
    store.fRimSpeed = rimSpeed;
    startSequence(reloadAfterWait(true));
    engine().channel().reportState(kChannelStateLevelStart);
}

void InGameButton::InGameResetReTry() {
    hDataManager& store = storeOf(scene());
    clickSound();
    store.iSaveScore = 0;
    store.bIsPopup = false;
    show(pausePanel, false);
    show(resultPanel, false);
    payOut();
    firstLevelParameters();
    // Counted before the ad test below, so a count of 49 becomes 50 and asks for the ad in this
    // same call.
    store.iReviewCount = hDataManager::addClamped(store.iReviewCount, 1);
    store.SaveData();
    setTimeScale(1);
    if (store.iReviewCount >= kFullAdReviewCount) sendHost(MSG_SHOWFULLAD);
    startSequence(reloadAfterWait());
}

// Coins are paid only when isGetCoin is true. Otherwise the goal count is cleared unpaid.
void InGameButton::ExitYes(bool isGetCoin) {
    hDataManager& store = storeOf(scene());
    clickSound();
    if (isGetCoin) payOut();
    store.bIsPopup = false;
    store.iSaveScore = 0;
    show(pausePanel, false);
    store.iStageKind = 0;
    store.iStageLevel = 0;
    store.fLeftTime = 0;
    store.iPurposeScore = 0;
    store.bTimeCountStart = false;
    store.iGoalCount = 0;
    store.fRimSpeed = StageRules::kFirstRimSpeed;
    store.SaveData();
    sendHost(MSG_HIDEBANDAD);
    sendHost(MSG_HIDEMIDAD);
    if (store.iReviewCount >= kFullAdReviewCount) sendHost(MSG_SHOWFULLAD);
    setTimeScale(1);
    startSequence(exitAfterWait());
}

// The pending flag is read before the wait and compared afterwards: a record already pending stays
// pending, while one that appeared during the wait is cleared.
hf::Sequence InGameButton::reloadAfterWait(bool carryScore) {
    const bool recordPending = storeOf(scene()).bHighScoreNew;
    co_await hf::waitSeconds(kReloadSeconds);
    hDataManager& store = storeOf(scene());
    store.bIsPopup = false;
    if (carryScore) store.iSaveScore = score();
    // A record set by a ball that dropped in during the wait was shown on this level's scoreboard;
    // the level it belongs to is over, so it does not pass as pending into the next one.
    if (!recordPending) store.bHighScoreNew = false;
    engine().scenes().load(Scene_InGame);
}

hf::Sequence InGameButton::exitAfterWait() {
    co_await hf::waitSeconds(kReloadSeconds);
    storeOf(scene()).bIsPopup = false;
    engine().scenes().load(Scene_Intro);
}

// --- Pause popup ---

void InGameButton::ClickPause() {
    // Works as a toggle: the panel's visibility decides whether this press pauses or resumes. Each
    // direction sets the popup flag, time scale and both host ads together, so a change to one
    // branch needs its counterpart in the other.
    hDataManager& store = storeOf(scene());
    engine().channel().reportState(kChannelStatePause);
    if (shown(pausePanel)) {
        clickSound();
        store.bIsPopup = false;
        show(pausePanel, false);
        setTimeScale(1);
        sendHost(MSG_HIDEMIDAD);
        sendHost(MSG_SHOWBANDAD);
    } else {
        clickSound();
        store.bIsPopup = true;
        show(pausePanel, true);
        show(pausePopup, true);
        show(RealExitPopup, false);
        show(RealRetryPopup, false);
        setTimeScale(0);
        sendHost(MSG_HIDEBANDAD);
        sendHost(MSG_SHOWMIDAD);
    }
}

void InGameButton::PauseExitClick() {
    alertSound();
    show(pausePanel, true);
    show(RealExitPopup, true);
    show(pausePopup, false);
    show(RealRetryPopup, false);
}

void InGameButton::PauseRetryClick() {
    hDataManager& store = storeOf(scene());
    alertSound();
    // The clock stops while the restart question is open; ExitNo puts it back as it was.
    if (!shown(RealRetryPopup)) clockBeforeRetryConfirm_ = store.bTimeCountStart;
    // The clock state is saved only while the question is still closed. Otherwise a second press
    // would save the false written here, and ExitNo() would leave the clock stopped.
    store.bTimeCountStart = false;
    show(pausePanel, true);
    show(RealRetryPopup, true);
    show(pausePopup, false);
    show(RealExitPopup, false);
}

void InGameButton::ExitNo(int PopupKind) {
    hDataManager& store = storeOf(scene());
    clickSound();
    // Must come before RealRetryPopup is hidden at the end, because its visibility tells whether
    // there is a saved clock state to restore.
    if (shown(RealRetryPopup)) store.bTimeCountStart = clockBeforeRetryConfirm_;
    // Kind 1 closes the pause and resumes play, and kind 0 returns to the pause popup.
    if (PopupKind == 1) {
        store.bIsPopup = false;
        show(pausePanel, false);
        show(pausePopup, false);
        setTimeScale(1);
        sendHost(MSG_HIDEMIDAD);
        sendHost(MSG_SHOWBANDAD);
    } else if (PopupKind == 0) {
        // Back to the pause popup: play stays paused, so the popup flag stays set with it.
        store.bIsPopup = true;
        show(pausePanel, true);
        show(pausePopup, true);
    } else {
        store.bIsPopup = false;
    }
    show(RealExitPopup, false);
    show(RealRetryPopup, false);
}

// Restarts from the first level without payOut() and without raising iReviewCount, unlike
// InGameResetReTry(). The baskets counted so far earn no coins.
void InGameButton::PausePopupReTry() {
    hDataManager& store = storeOf(scene());
    clickSound();
    firstLevelParameters();
    store.iSaveScore = 0;
    show(pausePanel, false);
    show(pausePopup, false);
    show(RealExitPopup, false);
    show(RealRetryPopup, false);
    sendHost(MSG_HIDEMIDAD);
    sendHost(MSG_SHOWBANDAD);
    if (store.iReviewCount >= kFullAdReviewCount) sendHost(MSG_SHOWFULLAD);
    store.bIsPopup = false;
    setTimeScale(1);
    startSequence(reloadAfterWait());
    engine().channel().reportState(kChannelStateLevelStart);
}

void InGameButton::onResumeCheck(const std::string& /*text*/) {
    // ClickPause() toggles, so calling it with the pause panel open would resume play. The checks
    // leave an open pause or result, or time that is already stopped, as it is.
    if (shown(resultPanel) || shown(pausePanel) || engine().time().timeScale == 0) return;
    ClickPause();
}

// --- Diamond shortage, share, sound ---

void InGameButton::BuyDiamond(int buttonkind) {
    clickSound();
    // Only passes the button number to the host; no diamonds are added here.
    sendHost(MSG_PURCHASE, buttonkind);
}

void InGameButton::BuyPopupClose() {
    clickSound();
    show(_DiaLackPanel, false);
}

void InGameButton::DiaLackPopupYes() {
    clickSound();
    show(_DiaLackPopup, false);
    show(_DiaBuyPopup, true);
}

void InGameButton::DiaLackPopupNo() {
    clickSound();
    show(_DiaLackPanel, false);
}

void InGameButton::ShareButton() {
    clickSound();
    sendHost(MSG_SHARE_LINK, 0, 0);
}

void InGameButton::SoundOnOffBt() {
    hDataManager& store = storeOf(scene());
    SoundManager& music = SoundManager::Instance(scene());
    if (store.bIsSound) {
        store.bIsSound = false;
        music.SetMute(true);
        if (HF_WIRED(_SoundOnOffImg)) _SoundOnOffImg->setSprite(kSoundOffPicture);
    } else {
        store.bIsSound = true;
        if (HF_WIRED(_ButtonSound)) _ButtonSound->clip = hf::AudioClip(kClickSound);
        // The music is chosen again because start() skips PlayBGM() when the level opens with
        // sound off.
        music.PlayBGM(SoundManager::StageMusic(store.iStageKind));
        music.SetMute(false);
        if (HF_WIRED(_SoundOnOffImg)) _SoundOnOffImg->setSprite(kSoundOnPicture);
    }
    store.SaveData();
}

// --- Helpers ---

void InGameButton::buttonSound(const char* clip) {
    // The setting is read at each press, so switching sound off silences the very next click.
    if (!storeOf(scene()).bIsSound || !_ButtonSound) return;
    _ButtonSound->clip = hf::AudioClip(clip);
    _ButtonSound->play();
}

void InGameButton::endAudio(const hf::AudioClip& clip) {
    if (storeOf(scene()).bIsSound && _EndAudio) _EndAudio->playOneShot(clip);
}

// Uses the live counter while the reference holds one, and otherwise asks StageRules, for example
// before start() has looked it up.
int InGameButton::score() {
    if (GoalInCheck* counter = _score.get()) return counter->Score;
    return StageRules::GoalScore(scene());
}

void InGameButton::sendHost(int kind, int num1, int num2) {
    hNetworkMessage::getInstance(scene()).JniMessage(kind, num1, num2);
}

void InGameButton::setTimeScale(float scale) {
    engine().time().timeScale = scale;
}

void InGameButton::show(const hf::Ref<hf::GameObject>& object, bool shown) {
    // An empty reference is skipped, so a scene may leave a popup unwired.
    if (hf::GameObject* o = object.get()) o->setActive(shown);
}

// Tests the whole parent chain: a popup that is active inside a hidden panel counts as not shown,
// and so does an empty reference.
bool InGameButton::shown(const hf::Ref<hf::GameObject>& object) {
    const hf::GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

}  // namespace game
