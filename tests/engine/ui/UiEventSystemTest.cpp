// Touch routing to UI buttons: hit-testing order, hidden and disabled buttons, and the touch
// ownership that keeps the game's own touch handling away from button presses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace {

using hf::Vec2;

// Each button made here appends its name to `clicks`, so a test can check which buttons fired, in
// what order and how often. Hit tests ask the event system directly, while taps go through the
// engine's input and frames.
struct UiEventSystemTest : ui_test::UiFixture {
    std::vector<std::string> clicks;
    hf::Button& button(hf::GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
        auto& rt = element(parent, name, pos, size);
        rt.gameObject().addComponent<hf::Image>();
        // The name is captured by copy because the callback runs long after the parameter is gone.
        return rt.gameObject().addComponent<hf::Button>([this, name] { clicks.push_back(name); });
    }
    hf::UiEventSystem& events() { return hf::UiEventSystem::getInstance(scene()); }
    // Reference pixels equal screen pixels on the default 720x1280 screen.
    void tap(Vec2 down, Vec2 up) {
        // The press gets a frame of its own, so the UI sees where the touch began before the
        // finger moves. Move and release then arrive together in the second frame.
        engine.input().fingerDown(down);
        engine.frame(1.0f / 60);
        engine.input().fingerMove(up);
        engine.input().fingerUp(up);
        engine.frame(1.0f / 60);
    }
};

TEST_F(UiEventSystemTest, LaterSiblingsChildrenAndHigherCanvasesAreOnTop) {
    auto& low = canvas("Low", 0);
    auto& a = button(low, "A", {0, 0}, {200, 200});
    auto& b = button(low, "B", {50, 0}, {200, 200});  // overlaps A's right part, drawn after it
    // A spans x 260 to 460 and B 310 to 510, so 300 touches A alone and 400 lies in both.
    EXPECT_EQ(events().hitTest({300, 640}), &a);
    EXPECT_EQ(events().hitTest({400, 640}), &b);
    auto& inner = button(a.gameObject(), "Inner", {-80, 0}, {40, 40});  // child of A: above A
    EXPECT_EQ(events().hitTest({280, 640}), &inner);
    // Inner spans x 260 to 300; a point exactly on its right edge still counts as inside.
    EXPECT_EQ(events().hitTest({300, 640}), &inner);
    // B grows about its centre at x 410 to span 260 to 560. Hit testing uses the scaled rectangle,
    // and a later sibling beats the whole subtree of an earlier one, children included.
    b.transform().setLocalScale({1.5f, 1, 1});  // B now reaches over Inner: later sibling wins
    EXPECT_EQ(events().hitTest({280, 640}), &b);
    b.transform().setLocalScale({1, 1, 1});
    EXPECT_EQ(events().hitTest({10, 10}), nullptr);

    auto& high = canvas("High", 5);
    auto& c = button(high, "C", {0, 0}, {100, 100});
    auto& later = canvas("LaterButLower", 1);
    button(later, "D", {0, 0}, {100, 100});
    EXPECT_EQ(events().hitTest({360, 640}), &c);
    // Sort order is read when the hit test runs, so changing it on a live canvas takes effect at
    // once. High drops below both other canvases, and D on the canvas with order 1 wins.
    high.getComponent<hf::Canvas>()->setSortOrder(-1);
    EXPECT_EQ(events().hitTest({360, 640}), later.findChild("D")->getComponent<hf::Button>());
}

TEST_F(UiEventSystemTest, HiddenButtonsAreSkippedAndCoveringElementsBlock) {
    auto& root = canvas();
    auto& under = button(root, "Under", {0, 0}, {300, 300});
    auto& over = button(root, "Over", {0, 0}, {100, 100});
    over.gameObject().setActive(false);
    EXPECT_EQ(events().hitTest({360, 640}), &under);  // hidden: not there at all
    over.gameObject().setActive(true);
    over.setInteractable(false);
    EXPECT_EQ(events().hitTest({360, 640}), nullptr);  // shown but not interactable: blocks
    // This point is right of Over, which ends at x 410, but inside Under, which reaches 510. A
    // button that is not interactable blocks only its own rectangle.
    EXPECT_EQ(events().hitTest({460, 640}), &under);

    // A label on the button lets touches through to it; a dim picture over everything blocks.
    over.setInteractable(true);
    auto& label = element(over.gameObject(), "Label", {0, 0}, {100, 100});
    label.gameObject().addComponent<hf::Text>("OK");
    EXPECT_EQ(events().hitTest({360, 640}), &over);
    // Created last under the root, so it lies above both buttons and their children.
    auto& dim = element(root, "Dim", {0, 0}, {720, 1280});
    auto& dimImage = dim.gameObject().addComponent<hf::Image>();
    EXPECT_EQ(events().hitTest({360, 640}), nullptr);
    dimImage.raycastTarget = false;
    EXPECT_EQ(events().hitTest({360, 640}), &over);
}

TEST_F(UiEventSystemTest, TouchStartingOnAButtonIsTheUisAndClicksOnRelease) {
    auto& root = canvas();
    button(root, "Ok", {0, 0}, {200, 100});
    engine.input().fingerDown({360, 640});
    engine.frame(1.0f / 60);
    EXPECT_TRUE(engine.input().touchOwnedByUI());
    EXPECT_TRUE(clicks.empty());
    // The finger moves but stays within the button, which spans (260, 590) to (460, 690), so the
    // press is kept and the release still clicks.
    engine.input().fingerMove({380, 650});
    engine.frame(1.0f / 60);
    EXPECT_TRUE(engine.input().touchOwnedByUI());
    engine.input().fingerUp({380, 650});
    engine.frame(1.0f / 60);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(UiEventSystemTest, ReleaseAwayFromTheButtonOrStartElsewhereDoesNotClick) {
    auto& root = canvas();
    button(root, "Ok", {0, 0}, {200, 100});
    tap({360, 640}, {360, 100});  // dragged off before release
    EXPECT_TRUE(clicks.empty());

    // Ownership is settled where the touch starts: this one stays with the game even though it is
    // released over the button.
    engine.input().fingerDown({360, 100});  // starts on empty screen
    engine.frame(1.0f / 60);
    EXPECT_FALSE(engine.input().touchOwnedByUI());
    engine.input().fingerMove({360, 640});
    engine.input().fingerUp({360, 640});  // ends on the button
    engine.frame(1.0f / 60);
    EXPECT_FALSE(engine.input().touchOwnedByUI());
    EXPECT_TRUE(clicks.empty());

    // A normal tap afterwards shows that neither failed attempt left a state behind that swallows
    // or doubles a click.
    tap({360, 640}, {361, 641});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(UiEventSystemTest, TouchesAreMappedThroughTheLetterbox) {
    engine.input().setScreenSize({1920, 1080});  // scale 0.84375, bars of 656.25 px at the sides
    auto& root = canvas();
    auto& ok = button(root, "Ok", {0, 0}, {100, 100});
    // The middle of the screen is the middle of the canvas: (960 - 656.25) / 0.84375 = 360.
    EXPECT_EQ(events().hitTestScreen({960, 540}), &ok);
    // This is 60 reference pixels right of the centre, past the button's half width of 50.
    EXPECT_EQ(events().hitTestScreen({960 + 60 * 0.84375f, 540}), nullptr);
    EXPECT_EQ(events().hitTestScreen({100, 540}), nullptr);  // in the bar
}

TEST_F(UiEventSystemTest, ClickByPathHonoursVisibilityAndInteractable) {
    auto& root = canvas();
    auto& ok = button(root, "Ok", {0, 0}, {100, 100});
    // The path joins object names from the root down with slashes, and the result tells whether a
    // click took place.
    EXPECT_TRUE(events().clickPath("Canvas/Ok"));
    ok.setInteractable(false);
    EXPECT_FALSE(events().clickPath("Canvas/Ok"));
    ok.setInteractable(true);
    ok.gameObject().setActive(false);
    EXPECT_FALSE(events().clickPath("Canvas/Ok"));
    EXPECT_FALSE(events().clickPath("Canvas/Missing"));
    // Only the first call got through; a refused click returns false and does not run the
    // callback.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(UiEventSystemTest, OneEventSystemSurvivesSceneChanges) {
    // The builder runs on each load, so the second load makes a new canvas and button. The button
    // keeps the default 100 x 100 size at the canvas centre, where the tap below lands.
    engine.scenes().registerScene(1, "One", [this](hf::Scene& s) {
        auto& o = s.createObject("Canvas");
        o.addComponent<hf::Canvas>();
        auto& b = s.createObject("Ok", &o);
        b.addComponent<hf::RectTransform>();
        b.addComponent<hf::Button>([this] { clicks.push_back("Ok"); });
    });
    engine.scenes().loadNow(1);
    hf::UiEventSystem* first = scene().instance<hf::UiEventSystem>();
    ASSERT_NE(first, nullptr);
    engine.scenes().loadNow(1);
    // The same pointer after a reload means the event system was carried over rather than made
    // again.
    EXPECT_EQ(scene().instance<hf::UiEventSystem>(), first);
    EXPECT_EQ(scene().findObjectsOfType<hf::UiEventSystem>(true).size(), 1u);
    // If each load added another input hook, this single tap would be recorded twice.
    tap({360, 640}, {360, 640});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));  // one hook, one click
}

}  // namespace
