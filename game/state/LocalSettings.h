#pragma once
// LocalSettings: the player's facts that live in the settings store, not in the save file (so a
// cloud record or a foreign save never brings them along): whether the first basket ever was
// made (the first-shot hint is shown until then), how many "faster!" cues were shown, and whether
// baskets vibrate the phone.

namespace hf {
class Settings;
}

namespace game {

class LocalSettings {
public:
    static constexpr const char* kFirstBasketKey = "tutorial.firstBasket";  // 1 once a basket was made
    static constexpr const char* kSlowCuesKey = "tutorial.slowCues";        // "faster!" cues shown so far
    static constexpr const char* kVibrationKey = "vibration";               // 1 on (default), 0 off
    static constexpr int kSlowCueLimit = 3;                                 // cues shown at the most

    static bool firstBasketMade(const hf::Settings& settings);
    static void markFirstBasket(hf::Settings& settings);
    // Whether a "faster!" cue may still be shown; counting one uses it up.
    static bool slowCueDue(const hf::Settings& settings);
    static void countSlowCue(hf::Settings& settings);
    static bool vibrationOn(const hf::Settings& settings);
    static void setVibration(hf::Settings& settings, bool on);
};

}  // namespace game
