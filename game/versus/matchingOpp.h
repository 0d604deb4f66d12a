#pragma once
// matchingOpp: the opponent's side of the versus waiting panel. When the store says the
// opponent is known (bIsOppNationRecv) it reveals the flag, picture and name; for the computer it
// starts the match a second later through the bridge. StartMultiPlay opens the versus scene after
// a short wait; CreateCoin is the coin shower that plays while the match starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class matchingOpp : public hf::Component {
public:
    static constexpr float kAIStartSeconds = 1.0f;
    static constexpr int kLastCoinPair = 20;  // the shower ends after coin pair 21
    static constexpr std::size_t kNameKeep = 6;
    static constexpr const char* kAIPicturePrefix = "UI/etc/GoogleIcon/multi_matching_profile";
    static constexpr const char* kOppIconFile = "/oppIcon.png";

    hf::Ref<hf::GameObject> oppNation, oppIcon, SearchImg, oppName, cancelBt;
    hf::Ref<hf::GameObject> coinPos1, coinPos2, purposeImg;
    hf::Vec2 coinBasicPosition, coinBasicPosition2;
    int coinCount = 0;
    std::vector<hf::Ref<hf::GameObject>> coinImg;

    // Opens the versus scene about one second (60 frames' time) from now; once per search.
    void StartMultiPlay();
    // Starts the coin shower.
    void CreateCoin();

    bool starting() const { return starting_; }

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void reveal();
    hf::Sequence aiStart();
    hf::Sequence coinShower();
    hf::Sequence openScene(float wait);
    void launchCoin(hf::Vec2 from, bool mine);
    bool starting_ = false;
    bool showering_ = false;
};

}  // namespace game
