/*
 * Lays out a screen of picture buttons on a 720x1280 background and registers its images and icon
 * buttons with one UIMoregames component. Every press, on an icon or a control, goes through
 * MoreButton::OnClick, and the button's _type tells the presses apart. Most images start with no
 * sprite, so the wall component needs these references to reach them later.
 */
#include "game/scenes/MoreGamesSceneBuilder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/UiLayout.h"
#include "game/services/MoreButton.h"
#include "game/services/MoreManager.h"
#include "game/services/UIMoregames.h"

namespace game {

namespace {

constexpr hf::Vec2 kCenter{0.5f, 0.5f};

std::function<void()> click(MoreButton& b) {
    return UiLayout::onClick(&b, &MoreButton::OnClick);
}

}  // namespace

void MoreGamesSceneBuilder::build(hf::Scene& scene) {
    UiLayout ui(scene);
    hf::GameObject& controller = scene.createObject("UIMoregames");
    auto& wall = controller.addComponent<UIMoregames>();

    hf::GameObject& canvas = ui.canvas("");
    hf::GameObject& bg = ui.node(canvas, "Bg", kCenter, {0, 0}, {720, 1280});
    wall._imgBg = &ui.image(bg, "", {0.1f, 0.12f, 0.2f, 1});

    // Every icon is created at the canvas centre; no grid position is set here. The push order
    // makes _moreBtns[k] the object named "MoreBtn" plus k.
    for (int k = 0; k < MoreManager::kWallIcons; ++k) {
        hf::GameObject& o = ui.node(canvas, "MoreBtn" + std::to_string(k), kCenter, {0, 0}, {150, 150});
        auto& button = o.addComponent<MoreButton>();
        button._type = MoreButton::GAME;
        // The button's own image is made clear but remains the click target. The pictures above it
        // turn raycastTarget off so that they don't take the press.
        ui.button(o, "", click(button)).targetImage()->color = hf::Color::clear();
        hf::GameObject& shadow = ui.node(o, "Shadow", kCenter, {0, -6}, {150, 150});
        button._imgShadow = &ui.image(shadow, "", hf::Color::clear());
        button._imgShadow->raycastTarget = false;
        hf::GameObject& icon = ui.node(o, "Icon", kCenter, {0, 0}, {140, 140});
        button._imgIcon = &ui.image(icon, "", hf::Color::clear());
        button._imgIcon->raycastTarget = false;
        hf::GameObject& got = ui.node(o, "GotIt", kCenter, {40, -40}, {60, 60});
        button._imgGotIt = &ui.image(got, "");
        button._imgGotIt->raycastTarget = false;
        got.setActive(false);
        wall._moreBtns.push_back(&button);
    }

    // The image member points at a field of the wall, so one loop can fill three different
    // references.
    struct Control {
        const char* name;
        hf::Vec2 anchor, pos, size;
        MoreButton::MOREBUTTON_TYPE type;
        hf::Ref<hf::Image>* image;
    };
    // CloseBt has the same START type as StartBt, so OnClick can't tell them apart by _type.
    const Control controls[] = {
        {"MoreBt", {0.5f, 0}, {-160, 130}, {280, 100}, MoreButton::MORE, &wall._imgMore},
        {"StartBt", {0.5f, 0}, {160, 130}, {280, 100}, MoreButton::START, &wall._imgStart},
        {"CloseBt", {1, 1}, {-60, -60}, {80, 80}, MoreButton::START, &wall._imgClose},
    };
    for (const Control& c : controls) {
        hf::GameObject& o = ui.node(canvas, c.name, c.anchor, c.pos, c.size);
        auto& button = o.addComponent<MoreButton>();
        button._type = c.type;
        hf::Button& b = ui.button(o, "", click(button));
        *c.image = b.targetImage();
    }
}

}  // namespace game
