#pragma once
// VersionText: shows "v " and the store's versionName when the main menu is created.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class VersionText : public hf::Component {
public:
    hf::Ref<hf::Text> text;  // empty: its own object's

protected:
    void awake() override;
};

}  // namespace game
