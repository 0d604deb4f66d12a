#pragma once
// UpgradeText: fills the shop's three upgrade descriptions (balls, rim size, reward bonus) in the
// player's language, once, when first shown. Each field names a child object carrying a Text.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UpgradeText : public hf::Component {
public:
    hf::Ref<hf::GameObject> _ballUpText;
    hf::Ref<hf::GameObject> _sizeUpText;
    hf::Ref<hf::GameObject> _bonusText;

protected:
    void awake() override;
};

}  // namespace game
