/*
 * Writes the rate once on start, so later matches do not change the shown text; the branch for no
 * matches also keeps a zero total away from WinRate.
 */
#include "game/versus/MainWinRate.h"

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void MainWinRate::start() {
    const hDataManager& s = hDataManager::getInstance(scene());
    auto* text = getComponent<hf::Text>();
    if (!text) return;
    if (s.iMultiTotalCount <= 0)
        text->setText("100%");
    else
        text->setText(std::to_string(VersusTable::WinRate(s.iMultiPlayWinCount, s.iMultiTotalCount)) + "%");
}

}  // namespace game
