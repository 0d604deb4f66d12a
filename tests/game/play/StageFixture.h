#pragma once
// A headless challenge level: a harness with a started store, a recording host link, the stage
// play scene of a stage kind, and helpers to press its buttons and read what it played and sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiEventSystem.h"
#include "game/host/RecordingHostLink.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/ChallengeStart.h"
#include "game/play/GoalInCheck.h"
#include "game/play/InGameButton.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

namespace stage_test {

class StageFixture : public ::testing::Test {
protected:
    // Frames from the scene load until the gate has opened and the clock runs (2 s wait, then a
    // 91-degree swing at 90 degrees a second).
    static constexpr int kGateFrames = 185;

    StageFixture() {
        store();
        hub().setHostLink(link);
        h.step();  // the store's first frame (it clears the challenge fields)
    }

    game::hDataManager& store() { return game::hDataManager::getInstance(h.scene()); }
    game::hNetworkMessage& hub() { return game::hNetworkMessage::getInstance(h.scene()); }
    hf::NullAudioBackend& audio() { return static_cast<hf::NullAudioBackend&>(h.engine().audio()); }
    game::InGameButton* controller() { return h.scene().findObjectOfType<game::InGameButton>(true); }
    // The court's goal counter (the balls call its AddScore).
    game::GoalInCheck& goal() {
        auto* counter = h.scene().findObjectOfType<game::GoalInCheck>(true);
        EXPECT_NE(counter, nullptr);
        return *counter;
    }

    // A new challenge on `kind`, its scene loaded now (no frame yet).
    void startLevel(int kind = 1) {
        ASSERT_TRUE(game::ChallengeStart::writeParameters(h.scene(), kind));
        h.load(game::Scene_InGame);
    }
    // Runs until the stage clock has started.
    void openGate() {
        for (int i = 0; i < 400 && !store().bTimeCountStart; ++i) h.step();
        ASSERT_TRUE(store().bTimeCountStart);
    }
    // Runs until the result popup opens (game time then stops).
    void runToResult(int maxFrames = 5000) {
        for (int i = 0; i < maxFrames && !shown("Canvas/ResultPanel"); ++i) h.step();
        ASSERT_TRUE(shown("Canvas/ResultPanel"));
    }

    bool click(const std::string& path) { return hf::UiEventSystem::getInstance(h.scene()).clickPath(path); }
    bool shown(const std::string& path) { return h.scene().find(path) != nullptr; }

    int plays(const std::string& clip) const {
        const auto& p = const_cast<StageFixture*>(this)->audio().plays();
        return static_cast<int>(
            std::count_if(p.begin(), p.end(), [&](const hf::PlayRecord& r) { return r.clip == clip; }));
    }
    int sent(const std::string& text) const {
        return static_cast<int>(std::count(link->sent().begin(), link->sent().end(), text));
    }

    testing_support::GameHarness h;
    std::shared_ptr<game::RecordingHostLink> link = std::make_shared<game::RecordingHostLink>();
};

}  // namespace stage_test
