// The start gate, the versus camera flight, the second camera turn and the net texture.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/NetTexture.h"
#include "game/play/StageFixture.h"
#include "game/play/StartBlockPad.h"
#include "game/play/StartCameraMove.h"
#include "game/play/StartLeftCameraMove.h"

namespace {

// Runs the gate, the camera moves and the net texture as single components on bare objects in the
// fixture's scene, without loading the stage scene. Each test first sets what its component reads,
// a pose, a clip or a store field, then adds the component and counts frames at 60 a second. The
// gate reports its end through the shared store's bTimeCountStart, the flight through its onArrive
// callback.
class StageIntroTest : public stage_test::StageFixture {};

TEST_F(StageIntroTest, GateWaitsTwoSecondsSwingsIntoItsWindowAndStartsTheClock) {
    hf::GameObject& gate = h.scene().createObject("Gate");
    gate.transform().setLocalEulerAngles({-80, 0, 0});
    gate.addComponent<hf::AudioSource>().clip = hf::AudioClip("Audio/gate");
    auto& pad = gate.addComponent<game::StartBlockPad>();
    // 119 frames are 1.98 s, just short of the two-second wait; the two frames stepped next pass
    // it.
    h.step(119);
    EXPECT_EQ(pad.m_iIsMoveState, 0);
    EXPECT_EQ(plays("Audio/gate"), 0);
    h.step(2);
    EXPECT_EQ(pad.m_iIsMoveState, -1);
    EXPECT_EQ(plays("Audio/gate"), 1);
    int frames = 0;
    // The clock must still be stopped on each pass that finds the gate active, so hiding the gate
    // and starting the clock have to fall in the same frame. The cap of 200 ends the loop if the
    // gate never closes.
    while (gate.activeSelf() && frames < 200) {
        EXPECT_FALSE(store().bTimeCountStart);
        h.step();
        ++frames;
    }
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_TRUE(store().bTimeCountStart);
    EXPECT_NEAR(frames, 61, 2);  // 91 degrees at 1.5 degrees a frame
    const float angle = gate.transform().eulerAngles().x;
    // From -80 a turn of 91 degrees ends at 11. In whole frames it is 61 x 1.5 = 91.5, which gives
    // 11.5.
    EXPECT_GE(angle, 11.0f);
    EXPECT_LE(angle, 20.0f);
}

TEST_F(StageIntroTest, CameraFlightEndsAtTheCourtAndHandsOverOnce) {
    // Set before the component is added, because the music of kind 3 is expected right after that,
    // with no frame in between.
    store().iStageKind = 3;
    hf::GameObject& rig = h.scene().createObject("Rig");
    hf::GameObject& cam = h.scene().createObject("Camera", &rig);
    rig.transform().setLocalPosition({0, 5, 6.44f * 2});
    auto& move = rig.addComponent<game::StartCameraMove>();
    move._camera = &cam;
    int arrivals = 0;
    move.onArrive = [&] { ++arrivals; };
    EXPECT_EQ(move.actionKind, 1);
    EXPECT_EQ(plays("Audio/t3"), 1);
    h.step(58);
    EXPECT_FALSE(move.isLeft);
    h.step(3);
    EXPECT_TRUE(move.isLeft);  // 7.96 to the right after one second
    h.step(69);
    EXPECT_EQ(move.actionKind, 2);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(rig.transform().position(), (hf::Vec3{0, 0.1f, 0}));
    // Angles read back between 0 and 360, so a pitch of -30 shows as 330.
    EXPECT_LT(cam.transform().localEulerAngles().x, 360.0f);
    EXPECT_GT(cam.transform().localEulerAngles().x, 300.0f);  // pitched up by about 30 degrees
    // Half a second more after the arrival must not call onArrive again.
    h.step(30);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(StageIntroTest, SecondCameraTurnStopsAt333Degrees) {
    hf::GameObject& o = h.scene().createObject("Turn");
    auto& turn = o.addComponent<game::StartLeftCameraMove>();
    h.step(60);
    EXPECT_TRUE(turn.bIsStart);
    h.step(60);
    EXPECT_FALSE(turn.bIsStart);
    // 333 is the same heading as -27 degrees.
    EXPECT_NEAR(o.transform().localEulerAngles().y, 333.0f, 0.3f);
}

TEST_F(StageIntroTest, NetTextureFollowsTheRimSizeUpgrade) {
    const std::pair<int, const char*> cases[] = {
        {0, "170923/ring0"}, {2, "170923/ring2"}, {3, "170923/ring3"}, {4, "layout"}};
    for (const auto& [level, texture] : cases) {
        // Written before NetTexture is added: no frame runs before the check, so the texture is
        // chosen while the component is being added.
        store().iRimSizeUP = level;
        hf::GameObject& net = h.scene().createObject("Net");
        auto& renderer = net.addComponent<hf::MeshRenderer>();
        // A marker value. Level 4 has no ring picture here, and still finding "layout" shows that
        // the material was left alone.
        renderer.material.texture = "layout";
        net.addComponent<game::NetTexture>();
        EXPECT_EQ(renderer.material.texture, texture) << level;
    }
}

}  // namespace
