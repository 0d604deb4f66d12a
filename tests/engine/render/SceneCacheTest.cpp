// What the frame cache keeps of a 3D scene: objects that stood still long enough while the view
// stood still; never one that has moved in its scene; a kept picture that no longer holds is drawn
// anew, but only once the view stands still.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneCache.h"

namespace {

using Action = hf::SceneCache::Action;

class SceneCacheTest : public ::testing::Test {
protected:
    SceneCacheTest() {
        for (int i = 0; i < 3; ++i) {
            hf::GameObject& o = engine_.scene().createObject("Object" + std::to_string(i));
            renderers_.push_back(&o.addComponent<hf::MeshRenderer>());
            looks_.push_back({renderers_.back(), hf::Mat4::translation({static_cast<float>(i), 0, 0}), {}, {}});
        }
        view_.width = 720;
        view_.height = 1280;
    }
    Action frame() { return cache_.frame(view_, looks_, kept_, moved_, true); }
    // Frames until everything still has settled, answered as a new kept picture at the end.
    void settle() {
        for (int i = 0; i < hf::SceneCache::kSettleFrames; ++i) EXPECT_EQ(frame(), Action::DrawAll);
        ASSERT_EQ(frame(), Action::RedrawKept);
        cache_.keptDrawn(view_, looks_, kept_);
    }
    void moveObject(std::size_t i) { looks_[i].model = looks_[i].model * hf::Mat4::translation({0, 0.1f, 0}); }

    hf::Engine engine_;
    std::vector<hf::MeshRenderer*> renderers_;
    std::vector<hf::SceneCache::Look> looks_;
    hf::SceneCache::View view_;
    hf::SceneCache cache_;
    std::vector<bool> kept_, moved_;
};

TEST_F(SceneCacheTest, StillObjectsAreKeptOnceSettled) {
    settle();
    EXPECT_EQ(kept_, std::vector<bool>(3, true));
    EXPECT_EQ(frame(), Action::UseKept);
    EXPECT_EQ(kept_, std::vector<bool>(3, true));
    EXPECT_EQ(moved_, std::vector<bool>(3, false));
}

TEST_F(SceneCacheTest, AnObjectThatMovedIsDrawnEveryFrameEvenAtRest) {
    settle();
    moveObject(1);
    // The kept picture holds it where it was: drawn anew without it, the view being still.
    EXPECT_EQ(frame(), Action::RedrawKept);
    EXPECT_EQ(kept_, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(moved_, (std::vector<bool>{false, true, false}));
    cache_.keptDrawn(view_, looks_, kept_);
    // At rest for long after, it stays out: no new kept picture for it.
    for (int i = 0; i < 3 * hf::SceneCache::kSettleFrames; ++i) {
        ASSERT_EQ(frame(), Action::UseKept);
        ASSERT_FALSE(kept_[1]);
    }
    cache_.newScene();  // a new scene starts every object afresh
    settle();
    EXPECT_TRUE(kept_[1]);
}

TEST_F(SceneCacheTest, AMovingViewDrawsWholeAndANewPictureWaitsForItToStop) {
    settle();
    for (int i = 0; i < 5; ++i) {
        view_.eye.z -= 0.5f;
        EXPECT_EQ(frame(), Action::DrawAll) << "view step " << i;
        EXPECT_EQ(kept_, std::vector<bool>(3, false));
    }
    EXPECT_EQ(frame(), Action::RedrawKept);  // the objects stood still all along
    cache_.keptDrawn(view_, looks_, kept_);
    EXPECT_EQ(frame(), Action::UseKept);
}

TEST_F(SceneCacheTest, AnObjectThatGoesAndComesBackSettlesAgain) {
    settle();
    std::vector<hf::SceneCache::Look> all = looks_;
    looks_.erase(looks_.begin() + 2);
    EXPECT_EQ(frame(), Action::RedrawKept);  // the kept picture shows it: drawn anew without it
    cache_.keptDrawn(view_, looks_, kept_);
    looks_ = all;
    EXPECT_EQ(frame(), Action::UseKept);
    EXPECT_FALSE(kept_[2]);
    for (int i = 1; i < hf::SceneCache::kSettleFrames; ++i) ASSERT_EQ(frame(), Action::UseKept);
    EXPECT_EQ(frame(), Action::RedrawKept);
    EXPECT_TRUE(kept_[2]);
}

TEST_F(SceneCacheTest, WithoutAFrameCacheEverythingIsDrawn) {
    for (int i = 0; i < 2 * hf::SceneCache::kSettleFrames; ++i)
        ASSERT_EQ(cache_.frame(view_, looks_, kept_, moved_, false), Action::DrawAll);
    EXPECT_FALSE(cache_.holdsKept());
}

}  // namespace
