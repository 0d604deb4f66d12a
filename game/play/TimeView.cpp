#include "game/play/TimeView.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void TimeView::start() {
    update();
}

void TimeView::update() {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(hDataManager::getInstance(scene()).fLeftTime));
    if (auto* text = getComponent<hf::Text>()) text->setText(digits);
}

}  // namespace game
