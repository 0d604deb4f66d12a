#pragma once
// RewardGiftpanel: the host reward panel; whenever it is shown it names the diamonds the host
// announced (iUUIDRewardDiaNum). The confirm button is StageSelectManager::RewardGiftBt.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class RewardGiftpanel : public hf::Component {
public:
    hf::Ref<hf::Text> RewardDiaText;

protected:
    void onEnable() override;
};

}  // namespace game
