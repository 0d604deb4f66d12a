#pragma once
// VersusScreens: plugs the versus screens into the host bridge: the screen methods the bridge
// calls by name (waiting panel, matching view, match controller, result screen, opponent score,
// rematch button) and the versus entry points carried by screen components (the main menu's
// waiting-panel openers, the waiting room, the opponent's score). Run by the screens that live
// while the host may call them; running it again changes nothing.

namespace hf {
class Scene;
}

namespace game {

class VersusScreens {
public:
    static void Register(hf::Scene& scene);
};

}  // namespace game
