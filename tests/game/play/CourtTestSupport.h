#pragma once
// Helpers for court tests: a built court in a headless harness, scripted flicks through the real
// touch path, and screen positions for world points.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/courts/CourtBuilder.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/BallReturn.h"
#include "game/play/BallScript.h"
#include "game/play/GoalInCheck.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/RecordingHostLink.h"

namespace court_test {

// Settled: a ball rocking against its neighbours still counts.
constexpr float kRestSpeed = 0.25f;

// `ball` is back for the player: settled in the gutter along the front rail (on the floor, not
// under it), shown whole in the lower half of the screen, and the pick-up ray at its centre finds it.
inline bool backWithinReach(hf::Scene& scene, hf::GameObject& ball) {
    using game::CourtBuilder;
    auto* script = ball.getComponent<game::BallScript>();
    auto* body = ball.getComponent<hf::RigidBody>();
    hf::Camera* camera = hf::Camera::main(scene);
    if (!ball.activeInHierarchy() || !script || !body || !camera || script->isHeld()) return false;
    const float r = CourtBuilder::kBallRadius;
    hf::Vec3 p = ball.transform().position();
    float floor = CourtBuilder::floorY(p.z);
    bool inGutter =
        p.z > CourtBuilder::kRailZ && p.z < CourtBuilder::kRailZ + 2.0f && p.y > floor && p.y < floor + r + 0.35f;
    if (!inGutter || body->velocity().length() > kRestSpeed) return false;
    hf::Vec3 at = camera->worldToScreenPoint(p);
    float rs = camera->worldToScreenPoint(p + hf::Vec3{r, 0, 0}).x - at.x;
    hf::Vec2 size = scene.engine().input().screenSize();
    if (at.x - rs < 0 || at.x + rs > size.x || at.y - rs < 0 || at.y + rs > size.y * 0.5f) return false;
    return script->CanCatch({at.x, at.y, 1});
}

struct CourtGame {
    testing_support::GameHarness harness;
    game::Court court;

    explicit CourtGame(int stageKind = 1, const std::function<void(game::hDataManager&)>& setup = {},
                       const std::function<void(hf::Scene&)>& extraObjects = {}) {
        hf::Scene& scene = harness.scene();
        game::hDataManager& store = game::hDataManager::getInstance(scene);
        harness.step(1);  // the store's first-frame step clears the game fields, as at the intro
        game::hNetworkMessage::getInstance(scene).setHostLink(hostLink);
        store.iStageKind = stageKind;
        store.iBallNumUP = 3;
        if (setup) setup(store);
        scene.beginBuild();
        court = game::CourtBuilder::build(scene, stageKind);
        if (extraObjects) extraObjects(scene);
        scene.endBuild();
        harness.step(30);  // balls settle on the floor
    }

    hf::Engine& engine() { return harness.engine(); }
    // The last message composed for the host ("" when none).
    std::string lastHostMessage() const { return hostLink->sent().empty() ? "" : hostLink->sent().back(); }
    std::shared_ptr<testing_support::RecordingHostLink> hostLink =
        std::make_shared<testing_support::RecordingHostLink>();
    game::hDataManager& store() { return game::hDataManager::getInstance(harness.scene()); }
    hf::Camera& camera() { return *court.camera->getComponent<hf::Camera>(); }
    game::GoalInCheck& counter() { return *court.lowerVolume->getComponent<game::GoalInCheck>(); }
    game::BallScript& ball(int number) { return *court.balls[number - 1]->getComponent<game::BallScript>(); }
    hf::GameObject& ballObject(int number) { return *court.balls[number - 1]; }
    hf::NullAudioBackend& audio() { return static_cast<hf::NullAudioBackend&>(engine().audio()); }
    hf::Vec2 screenSize() { return engine().input().screenSize(); }
    hf::RigidBody& body(int number) { return *ballObject(number).getComponent<hf::RigidBody>(); }
    // Volumes of the recorded plays of one clip, in order.
    std::vector<float> volumesOf(const std::string& clip) {
        std::vector<float> out;
        for (const auto& p : audio().plays())
            if (p.clip == clip) out.push_back(p.volume);
        return out;
    }

    hf::Vec2 screenOf(hf::Vec3 world) {
        hf::Vec3 s = camera().worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Screen x under which a held ball sits at world x.
    float screenXForWorldX(float x) {
        hf::Camera& cam = camera();
        float tanHalf = std::tan(cam.fieldOfView * hf::kDeg2Rad * 0.5f);
        return (x / (tanHalf * cam.aspect() * 14.0f) + 1.0f) * 0.5f * screenSize().x;
    }

    // A flick: finger down on the ball, `frames` moves in a straight line to `to`, then lifted.
    void flick(int ballNumber, hf::Vec2 to, int frames) {
        harness.swipe(screenOf(ballObject(ballNumber).transform().position()), to, frames);
        harness.step(1);
    }
    // Touches ball `ballNumber` and drags it straight up by `stepY` pixels a frame for `frames`
    // frames, the finger still down. Returns where the touch began.
    hf::Vec2 holdAndDrag(int ballNumber, float stepY, int frames) {
        hf::Vec2 from = screenOf(ballObject(ballNumber).transform().position());
        hf::Input& in = engine().input();
        in.fingerDown(from);
        harness.step(1);
        for (int i = 1; i <= frames; ++i) {
            in.fingerMove({from.x, from.y + stepY * static_cast<float>(i)});
            harness.step(1);
        }
        return from;
    }
    bool backWithinReach(int number) { return court_test::backWithinReach(harness.scene(), ballObject(number)); }

    // A quick upward flick that throws the ball released at world x.
    void quickFlick(int ballNumber, float releaseX, int frames = 6) {
        flick(ballNumber, {screenXForWorldX(releaseX), screenSize().y * 0.5f + 40.0f}, frames);
    }
};

}  // namespace court_test
