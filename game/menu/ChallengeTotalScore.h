#pragma once
// ChallengeTotalScore: shows the sum of the six stage best scores when the main menu starts; it is
// not refreshed while the menu is open.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class ChallengeTotalScore : public hf::Component {
public:
    hf::Ref<hf::Text> text;  // empty: its own object's

protected:
    void start() override;
};

}  // namespace game
