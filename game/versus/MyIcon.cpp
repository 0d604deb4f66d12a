#include "game/versus/MyIcon.h"

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Image.h"
#include "game/versus/VersusTable.h"

namespace game {

void MyIcon::start() {
    if (!hf::Files::exists(engine().paths().dataPath() + kMyIconFile)) {
        gameObject().setActive(false);
        return;
    }
    // Bytes that do not decode leave the picture as it was.
    if (auto* image = getComponent<hf::Image>()) VersusTable::ShowPictureFile(engine(), *image, kMyIconFile);
}

}  // namespace game
