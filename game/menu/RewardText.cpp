/*
 * Cuts the stored uuid at its dashes when the component starts and shows the fifth piece; without
 * one, the text stays as the screen has it.
 */
#include "game/menu/RewardText.h"

#include <vector>

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

std::optional<std::string> RewardText::shortCode(std::string_view uuid) {
    constexpr std::size_t kPiece = 4;  // the fifth piece
    if (uuid.size() < 2) return std::nullopt;
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (;;) {
        std::size_t dash = uuid.find('-', from);
        pieces.push_back(uuid.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
        if (dash == std::string_view::npos) break;
        from = dash + 1;
    }
    // "a-b-c-d" has four pieces and gives no code; "a-b-c-d-e-f" gives "e", as later pieces are
    // ignored.
    if (pieces.size() <= kPiece) return std::nullopt;
    return std::string(pieces[kPiece]);
}

void RewardText::start() {
    if (!text) text = getComponent<hf::Text>();
    if (auto code = shortCode(hDataManager::getInstance(scene()).uuid); code && text) text->setText(*code);
}

}  // namespace game
