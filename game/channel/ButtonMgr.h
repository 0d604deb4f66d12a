#pragma once
// ButtonMgr: a distribution-channel button (privacy notice, customer service, age rating, exit,
// more games, rewarded video, purchase, Chinese/English switch). When its screen is created it
// shows the button only where the channel needs it, and its handlers forward clicks to the
// channel bridge. Binds its object's Button to the matching handler when the scene left it free.

#include <string>

#include "engine/core/Component.h"

namespace game {

class ButtonMgr : public hf::Component {
public:
    enum class BTN { REWARD = 0, ORDER = 1, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7, AgeBt = 8 };

    static constexpr const char* kAgePicturePrefix = "My/Textrues/";
    static constexpr int kAdultAge = 18;        // AgeBt stays hidden for this rating
    static constexpr int kOldestChildAge = 17;  // AGE shows its text above this age
    static constexpr int kBuyProduct = 0;

    ButtonMgr() = default;
    explicit ButtonMgr(BTN kind) : name(kind) {}

    BTN name = BTN::EXIT;

    // The visibility rule for one button on a channel with an age rating and offers.
    static bool isShown(BTN button, const std::string& channel, int age, bool videoOffered, bool purchaseOffered);
    // "My/Textrues/12" for the age 12.
    static std::string agePicture(int age);

    // Click handlers.
    void ClickAge();
    void exit();
    void clickYS();
    void more();
    void changeLang();
    void clickReward();
    void clickBuy();

protected:
    void awake() override;

private:
    void showAgePicture(hf::GameObject& target, int age);
    void bindButton();
};

}  // namespace game
