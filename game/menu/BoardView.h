#pragma once
// BoardView: the main menu's panel that shows a board the host sends (the local leaderboards or
// achievements when no match server is set): a title and its lines, as the host wrote them, with
// a close button. The host's text is untrusted: its lines are counted, cut and cleaned.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class BoardView : public hf::Component {
public:
    static constexpr std::size_t kMaxRows = 12;
    static constexpr std::size_t kMaxRowBytes = 64;

    hf::Ref<hf::Text> title;
    std::array<hf::Ref<hf::Text>, kMaxRows> rows;

    // Shows the panel with "TITLE|line|line..." (lines after the twelfth are left out).
    void Show(const std::string& board);
    void CloseBt();

    bool shown() const;
};

}  // namespace game
