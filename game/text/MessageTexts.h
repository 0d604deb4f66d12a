#pragma once
// MessageTexts: the fixed popup questions and upgrade descriptions in the sixteen languages, one
// table per text component, indexed by language code. "\n" is a line break; spaces are exact.

#include <array>
#include <optional>
#include <string_view>

#include "game/text/LanguageCode.h"

namespace game {

class MessageTexts {
public:
    using Table = std::array<std::string_view, LanguageCode::kCount>;

    static const Table QuitText;      // closing the game (main menu)
    static const Table ReviewText;    // store review request (main menu)
    static const Table LackGoldText;  // not enough coins, go to the shop
    static const Table DiaLackText;   // not enough diamonds, go to the shop
    static const Table ExitText;      // forfeit the game (stage play)
    static const Table RetryText;     // forfeit and restart (stage play)
    static const Table BallUpText;    // shop: ball-count upgrade
    static const Table SizeUpText;    // shop: rim-size upgrade
    static const Table BonusText;     // shop: reward-bonus upgrade

    // The table's text for `code`; empty for a code outside 0..15.
    static std::optional<std::string_view> pick(const Table& table, int code) {
        if (!LanguageCode::isValid(code)) return std::nullopt;
        return table[static_cast<std::size_t>(code)];
    }
};

}  // namespace game
