// A challenge on each of the six courts, as the stage play scene shows it after its intro, through
// the GL renderer on SDL's offscreen driver: the ring, a resting ball and the floor are drawn
// where the court's camera projects them, not hidden by the UI (taking the object away changes
// those pixels); the ring shows in the upper half and the balls in the lower half, where a finger
// picks them up. The screenshots go to the tests' output folder (courts/court_K.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/ImageDecode.h"
#include "engine/render/Camera.h"
#include "engine/render/GlLeakCheck.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"
#include "game/courts/CourtBuilder.h"
#include "game/play/ChallengeStart.h"
#include "game/state/SCENENUM.h"
#include "support/GameHarness.h"

namespace {

// Mean colour difference (sum of channels) of a 5x5 patch around a screen point.
float patchDifference(const hf::Picture& a, const hf::Picture& b, hf::Vec2 screen) {
    float sum = 0;
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int x = static_cast<int>(screen.x) + dx, y = a.height - 1 - (static_cast<int>(screen.y) + dy);
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            const std::uint8_t* p = a.pixel(x, y);
            const std::uint8_t* q = b.pixel(x, y);
            for (int c = 0; c < 3; ++c) sum += static_cast<float>(std::abs(p[c] - q[c]));
            ++n;
        }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

// The stage intro (start gate, camera moves) is over after four seconds.
constexpr int kIntroFrames = 240;

class CourtScreenshotTest : public ::testing::TestWithParam<int> {};

TEST_P(CourtScreenshotTest, RingBallAndFloorAreWhereTheCameraPutsThem) {
    const int kind = GetParam();
    std::string error;
    auto context = hf::OffscreenContext::create(error);
    ASSERT_TRUE(context) << "no GL context in SDL's offscreen driver: " << error;
    hf::GlLeakCheck::runAtExitBeforeDriversUnload();
    testing_support::GameHarness h;
    ASSERT_TRUE(game::ChallengeStart::begin(h.scene(), kind));
    h.load(game::Scene_Intro);
    h.step(kIntroFrames);
    ASSERT_EQ(h.engine().scenes().current(), game::Scene_InGame);
    hf::Scene& scene = h.scene();
    hf::GameObject* ring = scene.find("Rim");
    hf::GameObject* floor = scene.find("Floor");
    ASSERT_TRUE(ring && floor);
    std::vector<hf::GameObject*> balls;
    for (int i = 1; i <= game::CourtBuilder::kBallCount; ++i)
        if (hf::GameObject* b = scene.find("Ball_" + std::to_string(i))) balls.push_back(b);
    ASSERT_FALSE(balls.empty());

    hf::GlRenderer renderer(h.engine().resources());
    renderer.resize(720, 1280);
    auto shot = [&] {
        hf::UiDrawList ui;
        hf::UiRenderer::collect(scene, ui);
        renderer.render(scene, ui);
        return renderer.readPixels();
    };
    hf::Picture full = shot();
    auto dir = std::filesystem::path(HF_TEST_OUTPUT) / "courts";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(hf::ImageDecode::savePng(full, dir / ("court_" + std::to_string(kind) + ".png")));

    hf::Camera* cam = hf::Camera::main(scene);
    ASSERT_NE(cam, nullptr);
    hf::GameObject* ball = balls[balls.size() / 2];
    const hf::Vec3 ringFront = ring->transform().position() + hf::Vec3{0, 0, -game::CourtBuilder::kRingRadius};
    struct Probe {
        const char* what;
        hf::GameObject* object;
        hf::Vec3 point;
    };
    const Probe probes[] = {{"ring", ring, ringFront}, {"ball", ball, ball->transform().position()}};
    for (const Probe& p : probes) {
        hf::Vec3 s = cam->worldToScreenPoint(p.point);
        ASSERT_GT(s.z, 0) << p.what;
        ASSERT_TRUE(s.x >= 0 && s.x < 720 && s.y >= 0 && s.y < 1280)
            << p.what << " off screen at " << s.x << "," << s.y;
        p.object->setActive(false);
        hf::Picture without = shot();
        p.object->setActive(true);
        EXPECT_GT(patchDifference(full, without, {s.x, s.y}), 30.0f)
            << "court " << kind << ": the " << p.what << " is not drawn at " << s.x << "," << s.y;
    }
    // The floor, seen at a few points beside the balls' path (one may match the backdrop's colour).
    floor->setActive(false);
    hf::Picture noFloor = shot();
    floor->setActive(true);
    float best = 0;
    for (float x : {-3.0f, 3.0f})
        for (float z : {-8.0f, -5.0f}) {
            hf::Vec3 s = cam->worldToScreenPoint({x, game::CourtBuilder::floorY(z), z});
            best = std::max(best, patchDifference(full, noFloor, {s.x, s.y}));
        }
    EXPECT_GT(best, 30.0f) << "court " << kind << ": the floor is not drawn";
    EXPECT_GT(cam->worldToScreenPoint(ringFront).y, 640.0f) << "the ring belongs in the upper half";
    for (hf::GameObject* b : balls)
        EXPECT_LT(cam->worldToScreenPoint(b->transform().position()).y, 640.0f)
            << b->name() << " out of a finger's reach";
}

INSTANTIATE_TEST_SUITE_P(SixCourts, CourtScreenshotTest, ::testing::Range(1, 7));

}  // namespace
