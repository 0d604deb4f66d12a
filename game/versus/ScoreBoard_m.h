#pragma once
// ScoreBoard_m: the versus scoreboard. It shows both players (names, win rates, the opponent's
// flag and upgrades) and the centre picture, which cross-fades to the 2- or 3-point picture on
// each basket the goal counter reports and back to the versus picture half a second later. Its
// sound source plays on 3-point baskets.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/play/GoalScoreboard.h"

namespace hf {
class AudioSource;
class Image;
class Text;
}  // namespace hf

namespace game {

class ScoreView;

class ScoreBoard_m : public hf::Component, public GoalScoreboard {
public:
    static constexpr float kFadePerSecond = 4.0f;
    static constexpr float kReturnSeconds = 0.5f;
    static constexpr std::size_t kNameKeep = 7;

    hf::Ref<hf::Text> myName, myWinRate, oppNameText, oppWinRate;
    hf::Ref<hf::Image> oppNation, oppBallUpIcon, oppSizeUpIcon, oppBonusUpIcon;
    hf::Ref<hf::AudioSource> _Audio;
    hf::Ref<hf::Image> _CenterBasicImg, _CenterPointImg;
    hf::Ref<ScoreView> scoreView;  // the player's score
    bool bChangeImage = false;
    float fCenterImgAlpha = 1.0f;
    bool bImageChangeFinish = false;
    std::string scoreboard_2point = "UI/1_ingame/scoreboard_info_2point";
    std::string scoreboard_3point = "UI/1_ingame/scoreboard_info_3point";
    std::string scoreboard_multi = "UI/7_multi/scoreboard_info_multi";
    bool bIsGoal = false;

    void ChangeCenterImage();
    void StopImageReturn();

    // What the goal counter asks of it.
    bool isVersusScoreboard() const override { return true; }
    void ShowGoalImage(eGoalImage image) override;
    void ScoreReText() override;
    hf::AudioSource* scoreboardAudio() override { return _Audio.get(); }

protected:
    void start() override;
    void update() override;

private:
    hf::Sequence imageReturn();
    hf::SequenceHandle return_ = 0;
};

}  // namespace game
