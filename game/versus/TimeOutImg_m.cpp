#include "game/versus/TimeOutImg_m.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/versus/MultiManager.h"

namespace game {

void TimeOutImg_m::ChangeStart() {
    if (!multiManager) multiManager = scene().findObjectOfType<MultiManager>(true);
    startSequence(changes());
}

hf::Sequence TimeOutImg_m::changes() {
    // Each change is due six frames' time after the previous one was due, not after the frame it
    // showed in: a wait that ends a little late shortens the next, so frame rounding never adds up.
    const hf::Time& time = engine().time();
    double due = time.timeAsDouble;
    for (;;) {
        due += static_cast<double>(time.deltaTime) * static_cast<double>(kStepFrames);
        co_await hf::nextFrame();  // at most one change a frame, even after a long stall
        co_await hf::waitUntilTime(due);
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
