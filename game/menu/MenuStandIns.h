#pragma once
// MenuStandIns: the answers the main menu asks of parts built later (the versus entry), given as
// they are when the host has configured nothing. This is the one place later work replaces.

#include <string>

namespace hf {
class Component;
class GameObject;
class Scene;
}  // namespace hf

namespace game {

class MenuStandIns {
public:
    // StageSelectManager.MultiRestartCheck: clears a pending versus restart. Running the versus
    // stage button of iStageKind arrives with the versus entry.
    static void MultiRestartCheck(hf::Scene& scene);
    // StageSelectManager.MultiCancelBt: hides the versus waiting panel (the click and
    // MSG_MULTICANCEL arrive with the versus entry).
    static void MultiCancelBt(hf::GameObject& waitingPanel);
};

}  // namespace game
