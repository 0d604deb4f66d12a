#include "game/play/TimeOutImg.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/play/InGameButton.h"

namespace game {

void TimeOutImg::ChangeStart() {
    if (!inGameButton) inGameButton = scene().findObjectOfType<InGameButton>(true);
    startSequence(flashes());
}

hf::Sequence TimeOutImg::flashes() {
    for (;;) {
        const char* picture = imageKind == 0 ? kPicture2 : kPicture1;
        co_await hf::waitSeconds(kFlashFrames * engine().time().deltaTime);
        if (auto* image = getComponent<hf::Image>()) image->setSprite(picture);
        const int c = changeCount;
        changeCount += 1;
        imageKind = imageKind == 0 ? 1 : 0;
        if (c >= kLastFlashCount) {
            if (InGameButton* button = inGameButton.get()) button->ResultSet();
            co_return;
        }
    }
}

}  // namespace game
