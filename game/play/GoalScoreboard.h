#pragma once
// GoalScoreboard: what the goal counter asks of a scoreboard (the challenge scoreboard or the
// versus scoreboard): show a basket picture, refresh the score text, and its own sound source.
// A scoreboard component implements it; the goal counter finds it in the scene.

namespace hf {
class AudioSource;
}

namespace game {

enum class eGoalImage { e2PointImage, e3PointImage, eNewImage };

class GoalScoreboard {
public:
    virtual ~GoalScoreboard() = default;
    // True for the versus scoreboard.
    virtual bool isVersusScoreboard() const = 0;
    virtual void ShowGoalImage(eGoalImage image) = 0;
    virtual void ScoreReText() = 0;
    virtual hf::AudioSource* scoreboardAudio() = 0;
};

}  // namespace game
