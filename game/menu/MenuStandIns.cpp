#include "game/menu/MenuStandIns.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "game/state/hDataManager.h"

namespace game {

void MenuStandIns::CrossPopupClose(hf::GameObject& crossPopup) {
    crossPopup.setActive(false);
}

}  // namespace game
