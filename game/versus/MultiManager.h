#pragma once
// MultiManager: runs one versus match in the versus scene. It builds the court of the stage
// kind, runs the 45-second clock once the start pad has turned down (ticking through the last ten
// seconds), flashes the time-out banner and opens the result screen with game time stopped. In a
// human match with a host that agrees match ends, the result waits (game time stopped) until the
// host reports both final scores (MSG_MULTIEND out, NativeMultiMsg 510 in), so both players see
// and settle the same result. It carries the result buttons (leave, rematch, new search) and
// settles the stake.

#include <array>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class AudioSource;
class Scene;
}  // namespace hf

namespace game {

class GoalInCheck;
class TimeOutImg_m;

class MultiManager : public hf::Component {
public:
    using CourtTemplate = std::function<void(hf::Scene&)>;
    static constexpr const char* kEndSound = "Audio/9";
    static constexpr const char* kTimeCountSound = "Audio/12";
    static constexpr const char* kClickSound = "Audio/1";
    static constexpr int kCourtKinds = 6;
    static constexpr int kCourtForOtherKinds = 5;
    // Longest real-time wait for the host's agreed end; past it the result opens on the scores
    // known here.
    static constexpr float kEndWaitSeconds = 12.0f;

    hf::Ref<hf::GameObject> ResultPanel_m;
    // The courts of stage kinds 1 to 6 (stage_one ... stage_six), at index kind - 1.
    std::array<CourtTemplate, kCourtKinds> stages;
    hf::Ref<hf::GameObject> buttonSound;
    hf::Ref<hf::GameObject> _TimeOutPanel;
    hf::Ref<TimeOutImg_m> _TimeOutImg;
    bool _isOppExit = false;
    hf::Ref<hf::AudioSource> _Audio;
    hf::AudioClip EndSound, TimeCountSound;
    int TimeCount_Ten = 11;

    void ResultSet();
    void pauseGiveUp() {}
    void ResultExitBt();
    void ResultRetryBt();
    void ResultFindBt();
    // Pays the match out into iCoin (win, draw) once its result is shown; later calls and calls
    // before the result do nothing. Saves the store, so the payout is on file with the stake.
    void GetBettingMoney();
    // Bridge: the opponent left; a result waiting for an agreed end opens at once.
    void SetOppExit();
    // Bridge: the host's agreed end, "mine|opponent's" final scores. They become the player's
    // Score and iEnemyScore, and the waiting result opens; ignored when no result waits for it.
    void MultiEndAgreed(const std::string& scores);

    bool resultShown() const { return resultShown_; }
    // The banner is over and the result waits for the host's agreed end.
    bool waitingForEnd() const { return endWaiting_; }
    bool settled() const { return settled_; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    bool minusMultiPrice();
    void click();
    bool lostWithoutStake() const;
    int playerScore() const;
    bool agreedEndNeeded();
    void showResult();
    hf::Ref<GoalInCheck> score_;
    bool resultShown_ = false;
    bool endWaiting_ = false;
    float endWaitedFor_ = 0;  // real seconds
    bool settled_ = false;
};

}  // namespace game
