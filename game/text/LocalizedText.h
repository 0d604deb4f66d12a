#pragma once
// LocalizedText: the common step of the popup text components. When first shown it fills its text
// element (the one set in `text`, else its own object's) with the table's text for the store's
// language code, once; a code outside 0..15 leaves the scene's text. Later language changes reach
// only elements shown afterwards.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/text/MessageTexts.h"

namespace hf {
class Text;
}

namespace game {

class LocalizedText : public hf::Component {
public:
    hf::Ref<hf::Text> text;

protected:
    explicit LocalizedText(const MessageTexts::Table& table) : table_(table) {}
    void awake() override;

private:
    const MessageTexts::Table& table_;
};

}  // namespace game
