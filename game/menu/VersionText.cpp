/*
 * Builds the text once, in awake, so a later change of versionName does not show by itself.
 */
#include "game/menu/VersionText.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void VersionText::awake() {
    if (!text) text = getComponent<hf::Text>();
    if (HF_WIRED(text)) text->setText("v " + hDataManager::getInstance(scene()).versionName);
}

}  // namespace game
