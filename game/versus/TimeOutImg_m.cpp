#include "game/versus/TimeOutImg_m.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/versus/MultiManager.h"

namespace game {

void TimeOutImg_m::ChangeStart() {
    if (!multiManager) multiManager = scene().findObjectOfType<MultiManager>(true);
    startSequence(changes());
}

hf::Sequence TimeOutImg_m::changes() {
    for (;;) {
        co_await hf::waitSeconds(engine().time().deltaTime * kStepFrames);
        if (auto* image = getComponent<hf::Image>()) image->setSprite(imageKind == 0 ? kPicture2 : kPicture1);
        imageKind = imageKind == 0 ? 1 : 0;
        changeCount += 1;
        if (changeCount >= kChanges) {
            if (MultiManager* manager = multiManager.get()) manager->ResultSet();
            co_return;
        }
    }
}

}  // namespace game
