#pragma once
// ScoreBoard: the challenge scoreboard's centre panel. It shows the level picture at the start,
// cross-fades (a quarter second) to a basket picture after each basket, holds it half a second and
// fades to the target picture, and shows the game-over picture at time-out until a continue. The
// goal counter and the stage play controller drive it; its score counter (ScoreView) shows the
// running score.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/play/GoalScoreboard.h"

namespace hf {
class AudioSource;
class Image;
}  // namespace hf

namespace game {

class ScoreView;

enum class eScoreboard_ImageKind { e2PointImage, e3PointImage, eLevelImage, eNewImage, eOverImage, eTargetImage };

class ScoreBoard : public hf::Component, public GoalScoreboard {
public:
    static constexpr float kFadePerSecond = 4.0f;  // CenterInfo_Alpha lost per second of a fade
    static constexpr float kHoldSeconds = 0.5f;    // a basket picture's hold before the target returns

    // Centre pictures by resource path.
    std::string scoreboard_2point = "UI/1_ingame/scoreboard_info_2point";
    std::string scoreboard_3point = "UI/1_ingame/scoreboard_info_3point";
    std::string scoreboard_lv = "UI/1_ingame/scoreboard_info_lv";
    std::string scoreboard_new = "UI/1_ingame/scoreboard_info_new";
    std::string scoreboard_over = "UI/1_ingame/scoreboard_info_over";
    std::string scoreboard_target = "UI/1_ingame/scoreboard_info_target";

    hf::Ref<hf::Image> CenterInfo;   // the picture in front
    hf::Ref<hf::Image> CenterInfo2;  // the incoming picture during a cross-fade
    hf::Ref<hf::GameObject> newImage;
    hf::Ref<ScoreView> scoreView;     // the score counter
    hf::Ref<hf::AudioSource> _Audio;  // played on 3-point baskets; its own object's source

    bool bChangeImage = false;
    float CenterInfo_Alpha = 1.0f;
    bool bIsFinish = false;
    bool bIsGoal = false;

    const std::string& picture(eScoreboard_ImageKind kind) const;

    // A basket picture (2-point, 3-point or new record).
    void ShowGoalImage(eScoreboard_ImageKind kind);
    // Time-out: the game-over picture at once, no return to the target picture.
    void GameOver();
    // Play goes on after a paid continue: the target picture at once, as after a basket's return,
    // with the running score.
    void BackToPlay();

    // What the goal counter asks of it: the basket picture, the score text on every basket and
    // the scoreboard's sound.
    bool isVersusScoreboard() const override { return false; }
    void ShowGoalImage(eGoalImage image) override;
    void ScoreReText() override;
    hf::AudioSource* scoreboardAudio() override { return _Audio.get(); }

    void ChangeCenterImage();
    void StopImageReturn();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    hf::Sequence returnToTarget();
    // Ends a running cross-fade where it is, keeping the picture in front.
    void stopFade();
    hf::SequenceHandle returnSequence_ = 0;
};

}  // namespace game
