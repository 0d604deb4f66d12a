#pragma once
// RewardADBt: a rewarded-video button (the stage result screen's). Its picture follows the
// player's language; a tap asks the channel bridge for a video whose completion grants nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
}

namespace game {

class RewardADBt : public hf::Component {
public:
    static constexpr const char* kPicturePrefix = "UI/2_result/RewardAD/ad_reward_result_";

    hf::Ref<hf::Image> image;  // empty: its own object's

    void ShowRewardAD();
    // The button picture for a language code; empty outside 0 to 15.
    static std::string pictureFor(int languageCode);

protected:
    void start() override;
};

}  // namespace game
