/*
 * Puts together a fixed court of primitive meshes and, separately, a HUD filled with sample
 * values. Both functions write straight into the scene they are given and keep no state. The court
 * is created inside one beginBuild()/endBuild() pair, with the theme number choosing its floor,
 * wall, board and ball pictures, while the HUD hangs under a canvas it creates itself. Only
 * drawing, camera and UI components are added, so nothing here moves a ball or changes the score.
 */
#include "game/courts/DemoCourt.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/courts/CourtBuilder.h"

namespace game {

using namespace hf;

namespace {
// Hands back the renderer, not the object, so callers can set material and shadow options; the
// object's transform is still reached through it, as the resting ball does.
MeshRenderer& add(Scene& scene, const char* name, Vec3 pos, MeshSpec mesh, const std::string& texture) {
    GameObject& o = scene.createObject(name);
    o.transform().setLocalPosition(pos);
    auto& mr = o.addComponent<MeshRenderer>();
    mr.mesh = mesh;
    mr.material.texture = texture;
    return mr;
}
}  // namespace

void DemoCourt::build(Scene& scene, int theme) {
    // The number goes straight into texture names, so anything outside 1 to 6 falls back to 1:
    // theme 0 and theme 7 both load Courts/floor1.
    if (theme < 1 || theme > 6) theme = 1;
    std::string k = std::to_string(theme);
    scene.beginBuild();

    GameObject& camObj = scene.createObject("Main Camera");
    camObj.setTag("MainCamera");
    // Same position as CourtBuilder's kCameraY and kCameraZ but written as literals, so a change
    // there does not carry over; the tilt is 20 degrees against 21.4 there.
    camObj.transform().setLocalPosition({0, 6.5f, -24.0f});
    camObj.transform().setLocalEulerAngles({20.0f, 0, 0});
    auto& cam = camObj.addComponent<Camera>();
    cam.clearColor = {0.4f, 0.6f, 0.9f, 1};

    MeshSpec floor{MeshShape::Plane, {40, 1, 40}};
    auto& f = add(scene, "Floor", {0, -8, -6}, floor, "Courts/floor" + k);
    f.material.tiling = {1, 1};

    MeshSpec wall{MeshShape::Quad, {64, 32, 1}};
    auto& w = add(scene, "Backdrop", {0, 6, 14}, wall, "Courts/wall" + k);
    // No light object is created in this function; unlit keeps the backdrop's picture independent
    // of lighting.
    w.material.unlit = true;

    add(scene, "Pole", {0, -4.5f, 3.2f}, MeshSpec{MeshShape::Cylinder, {1, 1, 1}, 0.35f, 0.1f, 7.0f}, "Courts/pole");
    MeshSpec boardBox{MeshShape::Box, {7.0f, 5.0f, 0.2f}};
    add(scene, "Backboard", {0, 2.2f, 1.6f}, boardBox, "Courts/board" + k);

    // Rim and net share one picture: the torus takes its top eighth (0 to 0.125) and the cone the
    // rest (0.125 to 1), so both must keep the same texture.
    MeshSpec torus{MeshShape::Torus, {1, 1, 1}, 1.0f, 0.08f, 1.0f, 48, CourtBuilder::kRimBand};
    add(scene, "Rim", kRing, torus, "170923/ring0");
    MeshSpec cone{MeshShape::Cone, {1, 1, 1}, 1.0f, 0.65f, 1.6f, 32, CourtBuilder::kNetBand};
    auto& net = add(scene, "Net", kRing, cone, "170923/ring0");
    // The cone is open, so its inner side shows too and has to be drawn.
    net.material.doubleSided = true;

    MeshSpec ball{MeshShape::Sphere, {1, 1, 1}, kBallRadius, 0.1f, 1.0f, 32};
    auto& b = add(scene, "Ball", kBall, ball, "170923/ball" + k);
    b.shadowBlob = true;
    // Raised by one radius so that the ball touches the floor plane instead of sinking into it: -8
    // + 0.45 puts its centre at -7.55.
    auto& b2 =
        add(scene, "RestingBall", {kFloorPoint.x, kFloorPoint.y + kBallRadius, kFloorPoint.z}, ball, "170923/ball" + k);
    b2.shadowBlob = true;
    b2.transform().setLocalEulerAngles({0, 70, 20});
    scene.endBuild();
}

void DemoCourt::hud(Scene& scene) {
    GameObject& canvas = scene.createObject("HudCanvas");
    canvas.addComponent<Canvas>();
    // Anchors and pivot are all at (0, 0), so `min` places the element's own (0, 0) corner,
    // measured from that corner of its parent. The panel at {40, 1040} sized {640, 210} thus
    // covers x 40 to 680 and y 1040 to 1250.
    auto element = [&](const char* name, Vec2 min, Vec2 size, GameObject* parent = nullptr) -> GameObject& {
        GameObject& o = scene.createObject(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = min;
        rt.sizeDelta = size;
        return o;
    };
    auto image = [&](const char* name, const char* sprite, Vec2 min, Vec2 size) -> Image& {
        auto& img = element(name, min, size).addComponent<Image>();
        img.setSprite(sprite);
        return img;
    };
    auto text = [&](const char* name, const char* str, Vec2 min, Vec2 size, int fontSize, Color color,
                    Text::Alignment align = Text::Alignment::MiddleCenter) {
        auto& t = element(name, min, size).addComponent<Text>(str);
        t.fontSize = fontSize;
        t.color = color;
        t.alignment = align;
        t.bold = true;
    };
    image("Panel", "UI/kit/panel_dark", {40, 1040}, {640, 210}).color.a = 0.92f;
    text("ScoreLabel", "SCORE", {70, 1180}, {200, 50}, 30, {0.7f, 0.85f, 1, 1});
    text("Score", "24", {70, 1080}, {200, 100}, 84, Color::white());
    text("TimeLabel", "TIME", {450, 1180}, {200, 50}, 30, {0.7f, 0.85f, 1, 1});
    text("Time", "0:32", {450, 1080}, {200, 100}, 84, {1, 0.9f, 0.3f, 1});
    image("Target", "UI/1_ingame/scoreboard_info_target", {260, 1150}, {200, 60});
    text("TargetScore", "30", {260, 1070}, {200, 80}, 64, {1, 0.8f, 0.2f, 1});
    image("ClockBack", "UI/kit/bar_bg", {60, 1000}, {600, 34});
    Image& bar = image("ClockBar", "UI/kit/bar_fill", {60, 1000}, {600, 34});
    // The bar has the same rectangle as ClockBack and is filled to 0.8, leaving a fifth of the
    // back uncovered.
    bar.type = Image::Type::Filled;
    bar.setFillAmount(0.8f);
    image("PauseBt", "UI/kit/icon_pause", {20, 20}, {100, 100});
    image("SoundBt", "UI/4_sidemenu/side_bt_soundon", {600, 20}, {100, 100});
    image("CoinIcon", "UI/kit/icon_coin", {200, 40}, {60, 60});
    text("Coins", "12,500", {270, 40}, {250, 60}, 44, Color::white(), Text::Alignment::MiddleLeft);
}

}  // namespace game
