// What a basket looks and feels like in a real level: the burst and the rising points at the
// hoop (gold for a clean basket), the streak from three in a row that a miss ends, and the
// vibration only where the device has one and the player keeps it on.

#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/BasketFeedback.h"
#include "game/play/StageFixture.h"
#include "game/state/LocalSettings.h"

namespace {

class BasketFeedbackTest : public stage_test::StageFixture {
protected:
    void SetUp() override {
        startLevel(1);
        openGate();
    }
    game::BasketFeedback& feedback() { return *h.scene().findObjectOfType<game::BasketFeedback>(); }
    bool showing(const char* element) { return shown(std::string("Canvas/BasketFeedback/") + element); }
    hf::GameObject& element(const char* name) {
        return *h.scene().find(std::string("Canvas/BasketFeedback"))->findChild(name);
    }
    std::string text(const char* name) { return element(name).getComponent<hf::Text>()->text(); }
    // The hoop (the goal counter's volume) as a canvas point.
    hf::Vec2 hoop() {
        const hf::Vec2 at = screenOf(goal().transform().position());
        return h.scene().find("Canvas")->getComponent<hf::Canvas>()->screenToReference(at);
    }
};

TEST_F(BasketFeedbackTest, ABasketBurstsAtTheHoopAndItsPointsRiseFromIt) {
    EXPECT_FALSE(showing("Burst"));
    EXPECT_FALSE(showing("Points"));
    goal().AddScore(2);
    ASSERT_TRUE(showing("Burst"));
    ASSERT_TRUE(showing("Points"));
    EXPECT_EQ(text("Points"), "+2");
    const hf::Vec2 burstAt = element("Burst").getComponent<hf::RectTransform>()->anchoredPosition;
    EXPECT_NEAR(burstAt.x, hoop().x, 1.0f);
    EXPECT_NEAR(burstAt.y, hoop().y, 1.0f);
    const float startY = element("Points").getComponent<hf::RectTransform>()->anchoredPosition.y;
    h.step(20);
    EXPECT_GT(element("Points").getComponent<hf::RectTransform>()->anchoredPosition.y, startY + 50);
    h.step(60);  // both gone within a second and a half: the court is still again
    EXPECT_FALSE(showing("Burst"));
    EXPECT_FALSE(showing("Points"));

    // A clean basket: gold, and the burst grows larger.
    goal().AddScore(3);
    EXPECT_EQ(text("Points"), "+3");
    const hf::Color gold = element("Points").getComponent<hf::Text>()->color;
    EXPECT_GT(gold.r, gold.b + 0.5f);
    EXPECT_EQ(element("Burst").getComponent<hf::Image>()->color.b, gold.b);
    h.step(30);
    EXPECT_GT(element("Burst").transform().localScale().x, 1.3f);
}

TEST_F(BasketFeedbackTest, ThreeInARowShowTheStreakAndAMissEndsIt) {
    goal().AddScore(2);
    goal().AddScore(3);
    EXPECT_FALSE(showing("Streak"));
    goal().AddScore(2);
    ASSERT_TRUE(showing("Streak"));
    EXPECT_EQ(text("Streak"), "3 IN A ROW!");
    goal().AddScore(2);
    EXPECT_EQ(text("Streak"), "4 IN A ROW!");
    h.step(100);
    EXPECT_FALSE(showing("Streak"));

    // A real throw that falls short: the streak is over, and the next basket starts again.
    slowFlick();
    for (int i = 0; i < 240 && feedback().streakCount() != 0; ++i) h.step();
    EXPECT_EQ(feedback().streakCount(), 0);
    goal().AddScore(2);
    EXPECT_FALSE(showing("Streak"));
}

TEST_F(BasketFeedbackTest, VibratesOnlyWhereTheDeviceCanAndThePlayerKeepsItOn) {
    hf::Device& device = h.engine().device();
    device.overrideVibration(false);  // the desktop
    goal().AddScore(2);
    EXPECT_EQ(device.vibrations(), 0);
    device.overrideVibration(true);  // a phone's browser
    goal().AddScore(3);
    EXPECT_EQ(device.vibrations(), 1);
    game::LocalSettings::setVibration(h.engine().settings(), false);
    goal().AddScore(2);
    EXPECT_EQ(device.vibrations(), 1);
}

TEST_F(BasketFeedbackTest, AFlickThatScoresPlaysTheFeedbackThroughTheRealPath) {
    quickFlick();
    for (int i = 0; i < 120 && !showing("Points"); ++i) h.step();
    ASSERT_TRUE(showing("Points"));
    EXPECT_EQ(text("Points"), "+" + std::to_string(goal().Score));
}

}  // namespace
