#pragma once
// GdprPopup: the two-page consent popup (the consent scene and the main menu's option slide).
// Each showing opens on the first page; agreeing or refusing goes through GdprManager, and a
// refusal closes the program. The back key hides it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GdprPopup : public hf::Component {
public:
    hf::Ref<hf::GameObject> _firstPage;
    hf::Ref<hf::GameObject> _secondPage;

    void setAgree();
    void setDisagree();
    void viewDetail();
    void viewSeconePage();
    void closePopup();

protected:
    void onEnable() override;
    void update() override;
};

}  // namespace game
