// Safe-area scaling: the screen-scale text rules, the once-per-run shift, and what a layout's
// creation does to its panels and the channel state.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/UISafearea.h"
#include "support/GameHarness.h"

namespace {

using game::UISafearea;
using hf::Vec2;

// Pairs a scale text with the scale it has to give. An axis whose text cannot be used is expected
// to be 1, which means no scaling.
struct ParseCase {
    const char* text;
    Vec2 scale;
};

class ScreenScaleText : public ::testing::TestWithParam<ParseCase> {};

// The text is added to each failure message, since the cases themselves are only numbered.
TEST_P(ScreenScaleText, ParsesByTheRules) {
    Vec2 got = UISafearea::parseScreenScale(GetParam().text);
    EXPECT_FLOAT_EQ(got.x, GetParam().scale.x) << GetParam().text;
    EXPECT_FLOAT_EQ(got.y, GetParam().scale.y) << GetParam().text;
}

// The axes are judged separately, so "abc|0.5" keeps its y. A text without a separator gives 1 for
// both, and a third piece is ignored. Blanks, tabs and carriage returns around a number are
// dropped. Zero, nan, inf, hexadecimal, trailing letters and values too large for a float, such as
// 1e50, fall back to 1, while negative numbers are accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenScaleText,
                         ::testing::Values(ParseCase{"1.0|1.0", {1, 1}}, ParseCase{"0.9|0", {0.9f, 1}},
                                           ParseCase{"0|0.8", {1, 0.8f}}, ParseCase{"0.9", {1, 1}},
                                           ParseCase{"", {1, 1}}, ParseCase{"0.8|0.9|0.5", {0.8f, 0.9f}},
                                           ParseCase{" 0.95 | 0.85 ", {0.95f, 0.85f}}, ParseCase{"abc|0.5", {1, 0.5f}},
                                           ParseCase{"0.7|", {0.7f, 1}}, ParseCase{"nan|inf", {1, 1}},
                                           ParseCase{"1.2x|0.9", {1, 0.9f}}, ParseCase{"-0.5|2", {-0.5f, 2}},
                                           ParseCase{"+0.9|.5", {0.9f, 0.5f}}, ParseCase{"1e50|0x1p-1", {1, 1}},
                                           ParseCase{"1e-1|\t0.75\r", {0.1f, 0.75f}}));

// Builds a layout with one panel and one background inside a harness. The scene owns the objects;
// the pointers refer to the layout built last, so a second build() replaces them.
struct SafeLayout {
    testing_support::GameHarness game;
    hf::RectTransform* panel = nullptr;
    hf::RectTransform* bg = nullptr;

    void build(bool withCanvas = true) {
        hf::Scene& s = game.scene();
        s.beginBuild();  // wire the fields before the layout wakes
        auto& root = s.createObject("Layout");
        if (withCanvas) root.addComponent<hf::Canvas>();
        auto stretch = [&](const char* name) {
            auto& rt = s.createObject(name, &root).addComponent<hf::RectTransform>();
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 1};
            // With anchors on the parent's corners and a centred pivot, the negative size becomes
            // an inset of half on each side: offsets (10, 20) and (-10, -20).
            rt.sizeDelta = {-20, -40};
            return &rt;
        };
        panel = stretch("Panel");
        bg = stretch("Bg");
        auto& safe = root.addComponent<UISafearea>();
        safe._panel = panel;
        // The null entry stands for an unfilled slot, which the layout has to pass over.
        safe._bg = {bg, nullptr};
        s.endBuild();
    }
};

// The tolerance is far below the 0.05 shift the tests look for, so a missing shift cannot pass.
void expectOffsets(const hf::RectTransform& rt, Vec2 min, Vec2 max) {
    EXPECT_NEAR(rt.offsetMin().x, min.x, 1e-5f);
    EXPECT_NEAR(rt.offsetMin().y, min.y, 1e-5f);
    EXPECT_NEAR(rt.offsetMax().x, max.x, 1e-5f);
    EXPECT_NEAR(rt.offsetMax().y, max.y, 1e-5f);
}

TEST(UISafearea, FixedScaleMovesNothingAndReportsStateOncePerLayout) {
    SafeLayout layout;
    layout.build();
    expectOffsets(*layout.panel, {10, 20}, {-10, -20});
    expectOffsets(*layout.bg, {10, 20}, {-10, -20});
    EXPECT_EQ(UISafearea::shiftValue(layout.game.scene()), (Vec2{0, 0}));
    EXPECT_EQ(layout.game.engine().channel().reportedStates(), (std::vector<int>{1}));
    layout.build();
    // The state is reported for each layout created, although the shift is worked out only once
    // per run.
    EXPECT_EQ(layout.game.engine().channel().reportedStates(), (std::vector<int>{1, 1}));
}

TEST(UISafearea, ScaleBelowOneShrinksThePanelAndGrowsTheBackgrounds) {
    SafeLayout layout;
    layout.game.engine().device().overrideScreenScale("0.9|0");
    layout.build();
    Vec2 shift = UISafearea::shiftValue(layout.game.scene());
    // The shift is half the distance from 1: (0.9 - 1) / 2 = -0.05. The zero for y is read as 1
    // and gives no shift.
    EXPECT_NEAR(shift.x, -0.05f, 1e-6f);
    EXPECT_EQ(shift.y, 0.0f);
    // The panel adds the shift to its lower offset and subtracts it from its upper one, 10 to 9.95
    // and -10 to -9.95. The background does the reverse.
    expectOffsets(*layout.panel, {10 - 0.05f, 20}, {-10 + 0.05f, -20});
    expectOffsets(*layout.bg, {10 + 0.05f, 20}, {-10 - 0.05f, -20});
}

TEST(UISafearea, ScaleAndShiftAreWorkedOutOncePerRun) {
    SafeLayout layout;
    hf::Scene& s = layout.game.scene();
    // This first read fixes the scale for the run, so the device override below comes too late.
    EXPECT_EQ(UISafearea::screenScale(s), (Vec2{1, 1}));
    layout.game.engine().device().overrideScreenScale("0.5|0.5");
    EXPECT_EQ(UISafearea::screenScale(s), (Vec2{1, 1}));  // cached
    // Setting the scale directly replaces the cached one. No shift has been asked for yet, so it
    // comes from these values: (0.8 - 1) / 2 = -0.1 and (0.6 - 1) / 2 = -0.2.
    UISafearea::setScreenScale(s, {0.8f, 0.6f});
    Vec2 shift = UISafearea::shiftValue(s);
    EXPECT_NEAR(shift.x, -0.1f, 1e-6f);
    EXPECT_NEAR(shift.y, -0.2f, 1e-6f);
    UISafearea::setScreenScale(s, {1, 1});
    EXPECT_EQ(UISafearea::shiftValue(s), shift);  // the shift stays once computed

    layout.game.engine().scenes().registerScene(50, "Other", [](hf::Scene&) {});
    layout.game.load(50);  // kept across scene changes
    EXPECT_EQ(UISafearea::shiftValue(layout.game.scene()), shift);
}

TEST(UISafearea, WithoutACanvasOnlyTheStateIsReported) {
    SafeLayout layout;
    layout.game.engine().device().overrideScreenScale("0.9|0.9");
    layout.build(false);
    // The scale of 0.9 would move both axes, so unchanged offsets show that the missing canvas
    // stopped the shift.
    expectOffsets(*layout.panel, {10, 20}, {-10, -20});
    EXPECT_EQ(layout.game.engine().channel().reportedStates(), (std::vector<int>{1}));
}

}  // namespace
