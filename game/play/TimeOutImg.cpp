#include "game/play/TimeOutImg.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/play/InGameButton.h"

namespace game {

void TimeOutImg::ChangeStart() {
    if (!inGameButton) inGameButton = scene().findObjectOfType<InGameButton>(true);
    startSequence(flashes());
}

hf::Sequence TimeOutImg::flashes() {
    // Each flash is due six frames' time after the previous one was due, not after the frame it
    // showed in: a wait that ends a little late shortens the next, so frame rounding never adds up.
    const hf::Time& time = engine().time();
    double due = time.timeAsDouble;
    for (;;) {
        const char* picture = imageKind == 0 ? kPicture2 : kPicture1;
        due += static_cast<double>(time.deltaTime) * static_cast<double>(kFlashFrames);
        co_await hf::nextFrame();  // at most one flash a frame, even after a long stall
        co_await hf::waitUntilTime(due);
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
