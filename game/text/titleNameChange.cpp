/*
 * Turns the stored language code into a sprite path once on waking, then either shows that sprite
 * or deactivates its own object.
 */
#include "game/text/titleNameChange.h"

#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"
#include "game/text/LanguageCode.h"

namespace game {

void titleNameChange::awake() {
    int code = hDataManager::getInstance(scene()).iLanguageCode;
    const char* title = code == LanguageCode::kKorean     ? kKoreanTitle
                        : code == LanguageCode::kJapanese ? kJapaneseTitle
                                                          : nullptr;
    auto* image = getComponent<hf::Image>();
    // Tested before the image, so a language without a title hides the object even when it has no
    // Image.
    if (!title) {
        gameObject().setActive(false);
        return;
    }
    if (!image) return;
    image->setSprite(title);
    image->setNativeSize();  // keeps the scene's size while the picture's size is unknown
}

}  // namespace game
