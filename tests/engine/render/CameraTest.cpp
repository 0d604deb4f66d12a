// Camera conversions agree with each other and with the projection matrices the renderer uses;
// the main camera, found once, follows every change that can make another camera the main one.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace {

struct CameraFixture : ::testing::Test {
    static hf::EngineConfig cfg() {
        hf::EngineConfig c;
        c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-core-tests";
        return c;
    }
    hf::Engine engine{cfg()};
    hf::Camera& cam = [this]() -> hf::Camera& {
        auto& o = engine.scene().createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, 6, -24});
        o.transform().setEulerAngles({20, 0, 0});
        return o.addComponent<hf::Camera>();
    }();
};

TEST_F(CameraFixture, ScreenAndWorldRoundTrip) {
    EXPECT_EQ(hf::Camera::main(engine.scene()), &cam);
    for (hf::Vec2 p : {hf::Vec2{360, 640}, hf::Vec2{0, 0}, hf::Vec2{720, 1280}, hf::Vec2{100, 900}}) {
        hf::Vec3 w = cam.screenToWorldPoint(p, 14.0f);
        hf::Vec3 back = cam.worldToScreenPoint(w);
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
        EXPECT_NEAR(back.z, 14.0f, 1e-3);
        hf::Ray r = cam.screenPointToRay(p);
        hf::Vec3 toW = (w - r.origin).normalized();
        EXPECT_NEAR(hf::Vec3::dot(toW, r.direction), 1.0f, 1e-4);
    }
}

TEST_F(CameraFixture, MatricesMatchTheConversions) {
    hf::Vec3 world{1.5f, 0.0f, 0.0f};
    hf::Vec3 ndc = cam.viewProjection().transformPoint(world);
    hf::Vec3 screen = cam.worldToScreenPoint(world);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 720, screen.x, 1e-2);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 1280, screen.y, 1e-2);
    // The centre of the screen looks along the camera's forward axis.
    hf::Ray mid = cam.screenPointToRay({360, 640});
    EXPECT_NEAR(hf::Vec3::dot(mid.direction, cam.transform().forward()), 1.0f, 1e-5);
    // +x in the world (camera unrotated about y) is to the right on screen.
    EXPECT_GT(screen.x, 360);
}

TEST_F(CameraFixture, MainCameraFollowsTagsSwitchesAndSceneChanges) {
    hf::Scene& scene = engine.scene();
    ASSERT_EQ(hf::Camera::main(scene), &cam);
    hf::GameObject& other = scene.createObject("Other Camera");
    hf::Camera& second = other.addComponent<hf::Camera>();
    EXPECT_EQ(hf::Camera::main(scene), &cam) << "the tagged camera comes first";
    cam.gameObject().setTag("Untagged");
    other.setTag("MainCamera");
    EXPECT_EQ(hf::Camera::main(scene), &second) << "a tag moved";
    second.setEnabled(false);
    EXPECT_EQ(hf::Camera::main(scene), &cam) << "the main one switched off";
    second.setEnabled(true);
    EXPECT_EQ(hf::Camera::main(scene), &second);
    other.setActive(false);
    EXPECT_EQ(hf::Camera::main(scene), &cam) << "its object hidden";
    cam.gameObject().setActive(false);
    EXPECT_EQ(hf::Camera::main(scene), nullptr);
    other.setActive(true);
    scene.destroy(other);  // a scene change destroys the camera: never a camera that is gone
    EXPECT_EQ(hf::Camera::main(scene), nullptr);
}

}  // namespace
