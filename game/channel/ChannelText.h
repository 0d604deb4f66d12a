#pragma once
// ChannelText: a text of the channel shell's own Chinese/English table (LocalizationManager) on
// its object's Text, "@@" shown as a line break, with an optional fixed ending. It reads the
// table again whenever the language has changed (the switch button), so the channel's texts on
// screen follow the switch.

#include <string>

#include "engine/core/Component.h"

namespace game {

class ChannelText : public hf::Component {
public:
    ChannelText() = default;
    ChannelText(std::string tableKey, std::string ending = {}) : key(std::move(tableKey)), suffix(std::move(ending)) {}

    std::string key;
    std::string suffix;  // shown after the table's text ("\n18+" on the age badge)

protected:
    void start() override;
    void update() override;

private:
    void refresh();
    std::string shownLanguage_;
    bool shown_ = false;
};

}  // namespace game
