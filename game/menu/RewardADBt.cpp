/*
 * Builds the picture path from the stored language code when the button starts, and passes taps on
 * to the channel bridge.
 */
#include "game/menu/RewardADBt.h"

#include "engine/core/Engine.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"
#include "game/text/LanguageCode.h"

namespace game {

std::string RewardADBt::pictureFor(int languageCode) {
    if (!LanguageCode::isValid(languageCode)) return {};
    return kPicturePrefix + std::string(LanguageCode::tag(languageCode));
}

void RewardADBt::start() {
    if (!image) image = getComponent<hf::Image>();
    const std::string picture = pictureFor(hDataManager::getInstance(scene()).iLanguageCode);
    // An invalid language code gives an empty path, and the button then keeps the picture the
    // screen gave it.
    if (image && !picture.empty()) image->setSprite(picture);
}

void RewardADBt::ShowRewardAD() {
    // No completion action: this button's reward, if any, is the host's RewardAdOnRewarded.
    engine().channel().showRewardedVideo({});
}

}  // namespace game
