#pragma once
// ResultPanel_m: the versus result screen. When first shown it counts the match (and a win) and
// saves; each time it is shown it fills both players' sides with scores, outcome pictures, win
// rates, the coins won and the bonus, and chooses between the rematch and the new-search button.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
class Text;
}  // namespace hf

namespace game {

class GoalInCheck;

class ResultPanel_m : public hf::Component {
public:
    hf::Ref<hf::Image> oppNationFlag;
    hf::Ref<hf::Text> oppName, oppWinRate, oppScore;
    hf::Ref<hf::Image> oppBallUpIcon, oppSizeUpIcon, oppBonusUpIcon;
    hf::Ref<hf::Image> oppScoreWin;
    hf::Ref<hf::Text> myWinRate, myName, myScore;
    hf::Ref<hf::Image> myScoreWin;
    hf::Ref<hf::Text> GetCoinText, getBonusText;
    hf::Ref<hf::GameObject> RetryBt, FindBt;
    hf::Ref<GoalInCheck> _score;

    // Shows only the new search (sending MSG_EXIT when no rematch can be paid or no match
    // controller is there) or, in a human match, only the rematch.
    void SetRetryFindBt();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;

private:
    void fill();
    void fillMine();
    void fillOpponent();
    int playerScore() const;
};

}  // namespace game
