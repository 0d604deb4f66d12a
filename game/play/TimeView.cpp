/*
 * Formats the store's remaining time and writes it to the text on its own object.
 */
#include "game/play/TimeView.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void TimeView::start() {
    update();
}

void TimeView::update() {
    const int seconds = static_cast<int>(hDataManager::getInstance(scene()).fLeftTime);
    // seconds_ begins at 0, so the empty test is needed to format a clock that starts at 0.
    if (digits_.empty() || seconds != seconds_) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", seconds);
        digits_ = digits;
        seconds_ = seconds;
    }
    if (auto* text = getComponent<hf::Text>(); text && text->text() != digits_) text->setText(digits_);
}

}  // namespace game
