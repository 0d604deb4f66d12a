/*
 * Settles a channel button once, in awake: the bridge's channel name, age rating and offers go
 * through the static rule isShown, and a refused button is switched off and gets no handler. A
 * button that stays has its age picture or text chosen if it shows a rating, then its Button is
 * bound. Clicks go straight to the channel bridge, except the language switch, which works through
 * the settings and LocalizationManager.
 */
#include "game/channel/ButtonMgr.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/channel/LocalizationManager.h"

namespace game {

bool ButtonMgr::isShown(BTN button, const std::string& channel, int age, bool videoOffered, bool purchaseOffered) {
    switch (button) {
        case BTN::REWARD: return videoOffered;
        case BTN::ORDER: return purchaseOffered;
        case BTN::MOREGAME: return channel == "oppo";
        case BTN::YINSI: return channel != "none" && channel != "overseas";
        case BTN::KEFU: return channel == "oppo" || channel == "vivo" || channel == "hwedu";
        case BTN::EXIT: return true;
        case BTN::AGE: return channel != "overseas";
        case BTN::LANG: return channel == "hw";
        // On "hw", a rating of 12 shows this button and 18 hides it, while AGE shows there for
        // both.
        case BTN::AgeBt: return (channel == "hwiaa" || channel == "hw") && age != kAdultAge;
    }
    // Reached only by a value outside the enumerators; such a button stays hidden.
    return false;
}

std::string ButtonMgr::agePicture(int age) {
    return kAgePicturePrefix + std::to_string(age);
}

void ButtonMgr::awake() {
    hf::ChannelBridge& channel = engine().channel();
    const std::string channelName = channel.channelName();
    const int age = channel.ageRating();
    // Here name is the button's kind, not the object's name. Returning early leaves a hidden
    // button unbound.
    if (!isShown(name, channelName, age, channel.rewardedVideoOffered(), channel.purchaseOffered())) {
        gameObject().setActive(false);
        return;
    }
    if (name == BTN::AGE) {
        hf::GameObject* text = gameObject().findChild("Text");
        hf::GameObject* img = gameObject().findChild("img");
        // A rating of 18 keeps the text and hides the picture; 12 hides the text and shows
        // "My/Textrues/12". Either child may be absent.
        if (age > kOldestChildAge) {
            if (img) img->setActive(false);
        } else {
            if (text) text->setActive(false);
            if (img) showAgePicture(*img, age);
        }
    } else if (name == BTN::AgeBt) {
        showAgePicture(gameObject(), age);
    }
    bindButton();
}

void ButtonMgr::showAgePicture(hf::GameObject& target, int age) {
    auto* image = target.getComponent<hf::Image>();
    if (!image) return;
    const std::string path = agePicture(age);
    if (engine().resources().findImage(path)) {
        image->setSprite(path);
        image->setEnabled(true);
    } else {
        hf::Log::warn("channel", "no age-rating picture '" + path + "'");
        image->setEnabled(false);  // nothing in its place
    }
}

void ButtonMgr::bindButton() {
    auto* button = getComponent<hf::Button>();
    // A handler the scene has already set is kept, not replaced.
    if (!button || button->hasHandler()) return;
    void (ButtonMgr::*handler)() = nullptr;
    switch (name) {
        case BTN::REWARD: handler = &ButtonMgr::clickReward; break;
        case BTN::ORDER: handler = &ButtonMgr::clickBuy; break;
        case BTN::MOREGAME: handler = &ButtonMgr::more; break;
        case BTN::YINSI: handler = &ButtonMgr::clickYS; break;
        case BTN::EXIT: handler = &ButtonMgr::exit; break;
        case BTN::LANG: handler = &ButtonMgr::changeLang; break;
        case BTN::AgeBt: handler = &ButtonMgr::ClickAge; break;
        // These kinds must return before setOnClick, since the lambda would otherwise call through
        // a null member pointer.
        case BTN::KEFU:
        case BTN::AGE: return;
    }
    // The handler holds a Ref and tests it at each click, so a click does nothing once the Ref
    // yields null.
    button->setOnClick([self = hf::Ref<ButtonMgr>(this), handler] {
        if (ButtonMgr* m = self.get()) (m->*handler)();
    });
}

void ButtonMgr::ClickAge() {
    engine().channel().openAgeNotice();
}
void ButtonMgr::exit() {
    engine().channel().exit();
}
void ButtonMgr::clickYS() {
    engine().channel().openPrivacyNotice();
}
void ButtonMgr::more() {
    engine().channel().moreGames();
}

void ButtonMgr::changeLang() {
    hf::Settings& settings = engine().settings();
    const std::string next = settings.getString(LocalizationManager::kLangKey) == LocalizationManager::chinese
                                 ? LocalizationManager::english
                                 : LocalizationManager::chinese;
    // Stored before GetInstance() because a manager created by that call reads this key in its
    // awake; with no key stored it would start from the channel's default.
    settings.setString(LocalizationManager::kLangKey, next);
    LocalizationManager::GetInstance(scene()).setLang(next);
}

void ButtonMgr::clickReward() {
    engine().channel().showRewardedVideo([] { hf::Log::debug("channel", "激励回调成功"); });
}

void ButtonMgr::clickBuy() {
    engine().channel().pay(kBuyProduct, [] { hf::Log::debug("channel", "计费回调成功"); });
}

}  // namespace game
