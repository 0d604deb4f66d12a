/*
 * Fills the three numbers once at start, then polls the start gate each frame until it opens and
 * plays one shrinking fade. The texts are not refreshed afterwards, so the store must hold the
 * level's values before start runs.
 */
#include "game/play/StageStartBanner.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/play/StartBlockPad.h"
#include "game/state/hDataManager.h"

namespace game {

void StageStartBanner::start() {
    const hDataManager& s = hDataManager::getInstance(scene());
    if (hf::Text* t = levelText.get()) t->setText(std::to_string(s.iStageLevel));
    if (hf::Text* t = targetText.get()) t->setText(std::to_string(s.iPurposeScore));
    if (hf::Text* t = timeText.get()) t->setText(std::to_string(static_cast<int>(std::trunc(s.fLeftTime))));
}

void StageStartBanner::update() {
    if (leaving_) return;
    const StartBlockPad* gate = scene().findObjectOfType<StartBlockPad>();
    // The gate's state is 0 both before and after its swing, so bTimeCountStart tells a finished
    // gate from a waiting one. A scene with no gate counts as open.
    const bool opening = !gate || gate->m_iIsMoveState == -1 || hDataManager::getInstance(scene()).bTimeCountStart;
    if (!opening) return;
    // Set before the tween starts, so later frames cannot restart it.
    leaving_ = true;
    auto* tween = getComponent<hf::UiTween>();
    auto* rect = getComponent<hf::RectTransform>();
    if (!tween || !rect) {
        gameObject().setActive(false);
        return;
    }
    tween->play({rect->anchoredPosition, 1.0f, 1.0f}, {rect->anchoredPosition, 0.0f, 0.0f}, kShrinkSeconds);
}

}  // namespace game
