/*
 * Keeps each fact as an integer under its key, with the default given at the read, so an empty
 * store means no basket, no cues and vibration on.
 */
#include "game/state/LocalSettings.h"

#include <algorithm>

#include "engine/platform/Settings.h"

namespace game {

bool LocalSettings::firstBasketMade(const hf::Settings& settings) {
    return settings.getInt(kFirstBasketKey, 0) != 0;
}

void LocalSettings::markFirstBasket(hf::Settings& settings) {
    // Later baskets find the mark and write nothing.
    if (!firstBasketMade(settings)) settings.setInt(kFirstBasketKey, 1);
}

bool LocalSettings::slowCueDue(const hf::Settings& settings) {
    return settings.getInt(kSlowCuesKey, 0) < kSlowCueLimit;
}

void LocalSettings::countSlowCue(hf::Settings& settings) {
    // Clamping first keeps the sum small: -5 becomes 1, and 3 or more becomes 4.
    const int shown = std::clamp(settings.getInt(kSlowCuesKey, 0), 0, kSlowCueLimit);
    settings.setInt(kSlowCuesKey, shown + 1);
}

bool LocalSettings::vibrationOn(const hf::Settings& settings) {
    return settings.getInt(kVibrationKey, 1) != 0;
}

void LocalSettings::setVibration(hf::Settings& settings, bool on) {
    settings.setInt(kVibrationKey, on ? 1 : 0);
}

}  // namespace game
