#pragma once
// OppIcon: the opponent picture's holder on the versus screens; it hides itself when its object
// starts (the waiting panel shows the opponent's picture).

#include "engine/core/Component.h"

namespace game {

class OppIcon : public hf::Component {
protected:
    void start() override { gameObject().setActive(false); }
};

}  // namespace game
