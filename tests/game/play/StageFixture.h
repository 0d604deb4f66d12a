#pragma once
// A headless challenge level: a harness with a started store, a recording host link, the stage
// play scene of a stage kind, and helpers to press its buttons and read what it played and sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"
#include "game/host/RecordingHostLink.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/BallReturn.h"
#include "game/play/BallScript.h"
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

    // Where a world point shows on the screen (pixels, origin bottom left).
    hf::Vec2 screenOf(hf::Vec3 world) {
        hf::Vec3 at = hf::Camera::main(h.scene())->worldToScreenPoint(world);
        return {at.x, at.y};
    }
    // A ball on the return line that can be picked up now, the one nearest the middle; null when
    // none is back yet.
    hf::GameObject* ballInReach() {
        auto* line = h.scene().findObjectOfType<game::BallReturn>();
        if (!line) return nullptr;
        hf::GameObject* best = nullptr;
        for (const auto& ref : line->balls) {
            hf::GameObject* ball = ref.get();
            if (!ball || !line->onLine(*ball)) continue;
            const hf::Vec2 at = screenOf(ball->transform().position());
            if (!ball->getComponent<game::BallScript>()->CanCatch({at.x, at.y, 1})) continue;
            if (!best || std::abs(at.x - 360) < std::abs(screenOf(best->transform().position()).x - 360)) best = ball;
        }
        return best;
    }
    // A flick from the ball to `to` (screen pixels) in `frames` moves.
    void flick(hf::GameObject& ball, hf::Vec2 to, int frames) {
        h.swipe(screenOf(ball.transform().position()), to, frames);
        h.step();
    }
    // A quick flick straight up from the ball in reach, released just above mid-screen: a basket
    // on a still rim.
    void quickFlick() {
        hf::GameObject* ball = ballInReach();
        ASSERT_NE(ball, nullptr);
        flick(*ball, {360, 680}, 6);
    }
    // A slow push from the ball in reach that falls short of the rim.
    void slowFlick() {
        hf::GameObject* ball = ballInReach();
        ASSERT_NE(ball, nullptr);
        flick(*ball, {screenOf(ball->transform().position()).x, 650}, 40);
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
