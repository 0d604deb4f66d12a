#pragma once
// ShopDiaTapCost: the store prices of the six diamond packs on the shop's diamond tab, taken from
// the host's price list (sInappList) when the tab starts, and the host's note on its store
// (sInappNote: a sandbox says it is one).

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class ShopDiaTapCost : public hf::Component {
public:
    hf::Ref<hf::Text> Buy1Cost, Buy2Cost, Buy3Cost, Buy4Cost, Buy5Cost, Buy6Cost;
    hf::Ref<hf::Text> StoreNote;

protected:
    void start() override;
};

}  // namespace game
