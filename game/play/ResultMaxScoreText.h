#pragma once
// ResultMaxScoreText: the result popup's best score of the stage kind ("999" for a kind outside 1-6),
// set on the first frame and again each time the popup is shown (a paid continue can raise it).

#include "engine/core/Component.h"

namespace game {

class ResultMaxScoreText : public hf::Component {
protected:
    void start() override;
    void onEnable() override;

private:
    void refresh();
};

}  // namespace game
