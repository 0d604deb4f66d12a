// UiTween on a real UI element: it shows the element, holds, moves it to the end pose in real
// time (also while game time stands still), then hides it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"

namespace {

struct TweenScene {
    hf::Engine engine;
    hf::GameObject* element = nullptr;
    hf::UiTween* tween = nullptr;
    TweenScene() {
        hf::Scene& scene = engine.scene();
        hf::GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<hf::Canvas>();
        element = &scene.createObject("Element", &canvas);
        element->addComponent<hf::RectTransform>();
        element->addComponent<hf::Image>().color = {1, 0.5f, 0, 1};
        element->addComponent<hf::Text>("+3");
        tween = &element->addComponent<hf::UiTween>();
        element->setActive(false);
        engine.frame(1.0f / 60);
    }
    hf::Vec2 position() { return element->getComponent<hf::RectTransform>()->anchoredPosition; }
    float alpha() { return element->getComponent<hf::Image>()->color.a; }
};

TEST(UiTween, ShowsHoldsMovesAndHidesInRealTime) {
    TweenScene t;
    t.engine.time().timeScale = 0;  // a paused game: the effect still plays
    t.tween->play({{100, 100}, 0.5f, 1.0f}, {{100, 300}, 1.5f, 0.0f}, 1.0f, 0.5f, 0.25f);
    EXPECT_TRUE(t.element->activeInHierarchy());
    EXPECT_EQ(t.position(), (hf::Vec2{100, 100}));
    for (int i = 0; i < 12; ++i) t.engine.frame(1.0f / 60);  // within the hold
    EXPECT_EQ(t.position(), (hf::Vec2{100, 100}));
    EXPECT_FLOAT_EQ(t.element->transform().localScale().x, 0.5f);
    for (int i = 0; i < 24; ++i) t.engine.frame(1.0f / 60);  // a third of the way: eased past the middle, not faded yet
    EXPECT_GT(t.position().y, 200.0f);
    EXPECT_FLOAT_EQ(t.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(t.element->getComponent<hf::Image>()->color.r, 1.0f);  // the colour keeps its hue
    for (int i = 0; i < 24; ++i) t.engine.frame(1.0f / 60);
    EXPECT_LT(t.alpha(), 0.6f);
    EXPECT_LT(t.element->getComponent<hf::Text>()->color.a, 0.6f);
    for (int i = 0; i < 20; ++i) t.engine.frame(1.0f / 60);
    EXPECT_FALSE(t.element->activeInHierarchy());
    EXPECT_FALSE(t.tween->playing());
}

TEST(UiTween, APlayWhileOneRunsStartsOverAndStopHidesAtOnce) {
    TweenScene t;
    t.tween->play({{0, 0}, 1, 1}, {{0, 100}, 1, 0}, 0.5f);
    for (int i = 0; i < 20; ++i) t.engine.frame(1.0f / 60);
    t.tween->play({{50, 0}, 1, 1}, {{50, 100}, 1, 0}, 0.5f);
    EXPECT_EQ(t.position(), (hf::Vec2{50, 0}));
    for (int i = 0; i < 20; ++i) t.engine.frame(1.0f / 60);
    EXPECT_TRUE(t.tween->playing());  // 20 frames into the second play, not the first's 40
    t.tween->stop();
    EXPECT_FALSE(t.element->activeInHierarchy());
}

}  // namespace
