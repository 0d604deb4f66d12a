#pragma once
// RewardText: shows the player's short code beside the rewarded-video buttons: the fifth
// "-"-separated piece of the store's uuid (the last 12 hex digits of a standard UUID).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class RewardText : public hf::Component {
public:
    hf::Ref<hf::Text> text;  // empty: its own object's

    // The short code of a uuid; empty when it is shorter than 2 characters or has no fifth piece.
    static std::optional<std::string> shortCode(std::string_view uuid);

protected:
    void start() override;
};

}  // namespace game
