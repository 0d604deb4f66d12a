#include "game/state/IntroManager.h"

#include "game/state/hDataManager.h"

namespace game {

void IntroManager::awake() { hDataManager::getInstance(scene()).LoadData(); }

}  // namespace game
