#pragma once
// TimeOutImg: the time-out picture's flashing before the result. Each flash comes six frame times
// after the one before, shows "UI/1_ingame/timeout_2" or "UI/1_ingame/timeout_1" in turn and counts
// itself; after the seventh flash of a level (the count is kept across continues) it asks the stage play controller
// for the result (InGameButton::ResultSet).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InGameButton;

class TimeOutImg : public hf::Component {
public:
    static constexpr float kFlashFrames = 6.0f;  // a flash lasts this many frame times
    static constexpr int kLastFlashCount = 6;    // the flash that finds this count (or more) ends it
    static constexpr const char* kPicture1 = "UI/1_ingame/timeout_1";
    static constexpr const char* kPicture2 = "UI/1_ingame/timeout_2";

    int changeCount = 0;                 // flashes shown
    int imageKind = 0;                   // 0: timeout_2 comes next, 1: timeout_1
    hf::Ref<InGameButton> inGameButton;  // found in the scene when not set

    // Starts the flashing with the picture imageKind names.
    void ChangeStart();

private:
    hf::Sequence flashes();
};

}  // namespace game
