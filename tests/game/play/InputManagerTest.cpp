// Touch dispatch: the first touch reaches every handler in order once per physics step and once
// per frame; cancelled touches, UI touches and scenes without handlers report nothing.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/play/InputManager.h"
#include "support/GameHarness.h"

namespace {

using game::InputManager;

// One handler call as it arrived. The position of a report in the vector is the order of the
// calls, so `who`, the subscription index, shows which handler was told first.
struct Report {
    int who, phase;
    hf::Vec3 pos;
};

struct DispatchFixture : ::testing::Test {
    testing_support::GameHarness h;
    std::vector<Report> reports;
    InputManager* input = nullptr;
    // Instance() is called even for n = 0, so the dispatcher exists before any handler does. The
    // index `who` is captured by value: by reference, the handlers would read the loop variable
    // after its end.
    void subscribe(int n) {
        input = &InputManager::Instance(h.scene());
        for (int who = 0; who < n; ++who)
            input->addTouchEvent([this, who](game::InputType type, int phase, hf::Vec3 pos, int id) {
                EXPECT_EQ(type, game::InputType::FINGER);
                EXPECT_EQ(id, 0);
                reports.push_back({who, phase, pos});
            });
    }
    int count(int phase) {
        int n = 0;
        for (const Report& r : reports) n += r.phase == phase;
        return n;
    }
};

TEST_F(DispatchFixture, CreationSetsGravityAndTheSameDispatcherIsFoundAgain) {
    subscribe(0);
    EXPECT_EQ(h.engine().physics().gravity(), (hf::Vec3{0, -60, 0}));
    EXPECT_EQ(&InputManager::Instance(h.scene()), input);
    EXPECT_EQ(input->gameObject().name(), "InputManager");
}

TEST_F(DispatchFixture, ReportsEachPhysicsStepAndFrameInSubscriptionOrder) {
    subscribe(2);
    h.engine().input().fingerDown({100, 200});
    h.engine().frame(0.04f);  // two physics steps and the frame
    ASSERT_EQ(reports.size(), 6u);
    // Three dispatches to two handlers give six reports. The expected order of `who` is 0, 1, 0,
    // 1, 0, 1: a dispatch tells both handlers before the next one starts.
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].who, static_cast<int>(i % 2));
        EXPECT_EQ(reports[i].phase, 0);
        EXPECT_EQ(reports[i].pos, (hf::Vec3{100, 200, 1}));
    }
    // Drops the reports of the held finger, so that the count below sees just the release.
    reports.clear();
    h.engine().input().fingerUp({100, 260});
    h.engine().frame(0.04f);
    EXPECT_EQ(count(3), 6);  // ended three times for each handler
    reports.clear();
    h.engine().frame(0.04f);
    EXPECT_TRUE(reports.empty());  // no finger
}

TEST_F(DispatchFixture, CancelledAndUiTouchesAreNotReported) {
    subscribe(1);
    h.engine().input().fingerDown({10, 10});
    h.step(1);
    // The step with the finger down may report; what matters is that nothing follows the cancel.
    reports.clear();
    h.engine().input().cancelTouch();
    h.step(1);
    EXPECT_TRUE(reports.empty());

    h.engine().input().fingerDown({10, 10});
    // The hook is added before any step runs with the new finger. A single report from a frame
    // ahead of the UI's claim would fail the check below.
    h.engine().addPollHook([this] { h.engine().input().setTouchOwnedByUI(true); });
    h.step(3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DispatchFixture, NoHandlersNoWork) {
    subscribe(0);
    h.engine().input().fingerDown({10, 10});
    h.step(2);
    EXPECT_EQ(input->touchEventCount(), 0u);
}

TEST_F(DispatchFixture, UnsubscribedHandlersHearNothing) {
    subscribe(1);
    // subscribe(1) gives its handler index 0, so a 9 in the reports can come from this handler
    // alone. The phase and position are fillers.
    int extra = input->addTouchEvent([this](game::InputType, int, hf::Vec3, int) { reports.push_back({9, 0, {}}); });
    input->removeTouchEvent(extra);
    h.engine().input().fingerDown({10, 10});
    h.step(1);
    for (const Report& r : reports) EXPECT_NE(r.who, 9);
}

}  // namespace
