#pragma once
// InGameButton: the stage play controller. It builds the court of the stage kind, runs the stage
// clock, ends the level at time-out, judges it against the target score, and carries every button
// of the pause, result, continue and diamond-shortage popups. It pays the challenge's coins when
// the challenge ends from the result popup, and writes the next level into the store before the
// scene is loaded again. The host's onResumeCheck entry point opens its pause popup.

#include <array>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class AudioSource;
class Image;
}  // namespace hf

namespace game {

class GoalInCheck;
class hDataManager;
class ScoreBoard;
class TimeOutImg;

class InGameButton : public hf::Component {
public:
    // Builds one court into the scene, placed at the world origin.
    using CourtTemplate = std::function<void(hf::Scene&)>;

    static constexpr float kReloadSeconds = 0.4f;      // before a level is loaded again or left
    static constexpr float kTickBelowSeconds = 10.0f;  // the clock ticks each whole second below this
    static constexpr int kFullAdReviewCount = 50;      // iReviewCount from which full-screen ads are asked
    static constexpr const char* kClickSound = "Audio/1";
    static constexpr const char* kAlertSound = "Audio/10";
    static constexpr const char* kSoundOnPicture = "UI/4_sidemenu/side_bt_soundon";
    static constexpr const char* kSoundOffPicture = "UI/4_sidemenu/side_bt_soundoff";

    // --- Popups and views (wired by the scene) ---
    hf::Ref<hf::GameObject> pausePanel, pausePopup, RealExitPopup, RealRetryPopup;
    hf::Ref<hf::GameObject> resultPanel, failResult, successResult, continueObj, retryObj, ResultNewimage;
    hf::Ref<hf::GameObject> _DiaLackPanel, _DiaLackPopup, _DiaBuyPopup;
    hf::Ref<hf::GameObject> _TimeOutPanel;
    hf::Ref<TimeOutImg> _TimeOutImage;
    hf::Ref<hf::Image> _SoundOnOffImg;

    static constexpr int kCourtKinds = 6;
    // The courts of stage kinds 1 to 6 (stage_one ... stage_six), at index kind - 1; another kind
    // plays on the first.
    std::array<CourtTemplate, kCourtKinds> stages;

    // Sound sources on its own object (the button source takes the click or alert clip before
    // each play; the other plays the time-out and last-seconds tick clips).
    hf::Ref<hf::AudioSource> _ButtonSound;
    hf::Ref<hf::AudioSource> _EndAudio;
    hf::AudioClip EndSound{"Audio/9"};
    hf::AudioClip TimeCountSound{"Audio/12"};

    int TimeCount_Ten = 11;
    float BonusPercent = 0.0f;

    // --- Button operations ---
    void ClickPause();
    void PauseExitClick();
    void PauseRetryClick();
    void ExitYes(bool isGetCoin);
    void ExitNo(int PopupKind);
    void NextChallenge();
    void PausePopupReTry();
    void InGameResetReTry();
    void ResultDiaContinue();
    void BuyDiamond(int buttonkind);
    void BuyPopupClose();
    void DiaLackPopupYes();
    void DiaLackPopupNo();
    void ShareButton();
    void SoundOnOffBt();

    // --- Internal steps ---
    void ResultSet();            // after the time-out flashes
    void ContinueProgressEnd();  // the continue bar ran out or was closed

    // Host entry point (the application is back in the foreground); the text is ignored. The
    // desktop program calls it when the window regains focus.
    void onResumeCheck(const std::string& text = {});

    // The scoreboard found at creation and the goal counter found on the first frame.
    ScoreBoard* scoreBoard() const { return _scoreBoard.get(); }
    GoalInCheck* goalCounter() const { return _score.get(); }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void buttonSound(const char* clip);
    void clickSound() { buttonSound(kClickSound); }
    void alertSound() { buttonSound(kAlertSound); }
    void endAudio(const hf::AudioClip& clip);
    int score();
    void sendHost(int kind, int num1 = 0, int num2 = 0);
    void setTimeScale(float scale);
    static void show(const hf::Ref<hf::GameObject>& object, bool shown);
    static bool shown(const hf::Ref<hf::GameObject>& object);
    void timeOut();
    // Shows the result's new-record badge when a record is pending, and clears it.
    void showNewRecordBadge(hDataManager& store);
    void payOut();
    void firstLevelParameters();
    // Reloads the stage play scene after the short wait. `carryScore`: the score carried into the
    // next level is taken again at the reload, so a basket made during the wait is not lost.
    hf::Sequence reloadAfterWait(bool carryScore = false);
    hf::Sequence exitAfterWait();

    hf::Ref<ScoreBoard> _scoreBoard;
    hf::Ref<GoalInCheck> _score;
    // The stage clock as it was when the restart confirmation opened; a "no" puts it back.
    bool clockBeforeRetryConfirm_ = false;
};

}  // namespace game
