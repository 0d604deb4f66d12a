#pragma once
// ReturningPlayer: makes a freshly loaded store look like a player back on the harness's day, so
// no first-run or daily-reward screen shows unless a test asks for one.

#include "engine/core/Clock.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

namespace testing_support {

// Loads the store from its (fresh) save file, runs its first frame, which resets the fields of a
// running game, and dates the last visit today as a later visit of the run.
inline void startAsReturningPlayer(GameHarness& h, game::hDataManager& store) {
    store.LoadData();
    h.step();
    const hf::LocalTime today = h.clock().now();
    store.iRecentDay = today.day;
    store.iRecentMonth = today.month;
    store.iRecentYear = today.year;
    store.bIsFirstStart = true;
}

}  // namespace testing_support
