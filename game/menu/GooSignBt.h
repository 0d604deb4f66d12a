#pragma once
// GooSignBt: the sign-in button's picture, following the host's sign-in state (bIsGoogleSign)
// every frame: the sign-in picture while signed out, the sign-out picture while signed in.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GooSignBt : public hf::Component {
public:
    hf::Ref<hf::GameObject> gooSignInImg;   // shown when signed out
    hf::Ref<hf::GameObject> gooSignOutImg;  // shown when signed in

protected:
    void start() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
};

}  // namespace game
