#pragma once
// CoinText: the main menu's coins counter, iCoin with comma grouping ("1,234,567"); it follows every
// change of the store on the next frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class CoinText : public hf::Component {
public:
    hf::Ref<hf::Text> text;  // empty: its own object's

protected:
    void awake() override;
    void update() override;
};

}  // namespace game
