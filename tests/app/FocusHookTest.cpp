// The program reports window focus to the game through the engine's focus hooks.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "support/TempDir.h"

TEST(FocusHook, HooksHearLossAndReturnInOrder) {
    testing_support::TempDir dir;
    hf::EngineConfig cfg;
    cfg.dataDir = dir.path();
    hf::Engine engine(cfg);
    std::vector<int> heard;
    engine.addFocusHook([&](bool focused) { heard.push_back(focused ? 1 : 0); });
    engine.addFocusHook([&](bool focused) { heard.push_back(focused ? 11 : 10); });
    engine.notifyFocus(false);
    engine.notifyFocus(true);
    EXPECT_EQ(heard, (std::vector<int>{0, 10, 1, 11}));
}
