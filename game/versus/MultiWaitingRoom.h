#pragma once
// MultiWaitingRoom: a diagnostic screen of the versus matching: it asks the host for a match when
// created and shows the player's id and country as the host reports them.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class MultiWaitingRoom : public hf::Component {
public:
    hf::Ref<hf::Text> MyIdText;
    hf::Ref<hf::Text> MyNationText;

    // Host entry points: the text is shown unchanged after its label.
    void MyIdChange(const std::string& str);
    void MyNationChange(const std::string& str);

protected:
    void awake() override;
};

}  // namespace game
