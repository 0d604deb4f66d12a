/*
 * Splits the host's board text into a title and rows, cleans each piece, writes it into the wired
 * text objects and then activates the panel. Closing merely hides the object, so old texts stay in
 * place until the next Show overwrites them.
 */
#include "game/menu/BoardView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/host/HostText.h"
#include "game/menu/MenuSound.h"

namespace game {

namespace {
// A line as shown: control characters become blanks, at most `maxBytes` of UTF-8.
std::string line(const std::string& text, std::size_t maxBytes) {
    std::string out = HostText::Field("board line", text, maxBytes);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}
}  // namespace

void BoardView::Show(const std::string& board) {
    const std::vector<std::string> parts = HostText::Split(board);
    if (parts.size() > kMaxRows + 1)
        hf::Log::warn("host", "board with " + std::to_string(parts.size() - 1) + " lines; showing the first " +
                                  std::to_string(kMaxRows));
    if (hf::Text* t = title.get()) t->setText(line(parts.empty() ? std::string() : parts[0], kMaxRowBytes));
    // Part 0 is the title, so row i takes part i + 1: "T|a|b" fills rows 0 and 1, and the other
    // rows are blanked to drop lines of an earlier board.
    for (std::size_t i = 0; i < kMaxRows; ++i)
        if (hf::Text* row = rows[i].get()) row->setText(i + 1 < parts.size() ? line(parts[i + 1], kMaxRowBytes) : "");
    gameObject().setActive(true);
}

void BoardView::CloseBt() {
    MenuSound::play(*this, MenuSound::kButtonSound);
    gameObject().setActive(false);
}

bool BoardView::shown() const {
    return gameObject().activeInHierarchy();
}

}  // namespace game
