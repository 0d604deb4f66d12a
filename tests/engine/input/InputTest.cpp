// The touch phases a frame derives from the raw finger reports, in particular when several
// reports arrive between two frames (a slow frame in a browser or on a busy phone).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"

namespace {

// Feeds raw finger reports to an Input in batches, one batch before each frame, and compares the
// one touch the frame then shows with a Seen. A case whose later batches are empty shows what the
// input held back from an earlier frame.
struct Seen {
    hf::TouchPhase phase;
    hf::Vec2 position;
    hf::Vec2 delta;
};

struct Case {
    const char* name;
    // Reports fed before each frame, one function per frame.
    std::vector<std::function<void(hf::Input&)>> frames;
    // Needs one entry for each function in frames, because the loop uses the same index for both.
    std::vector<Seen> expected;
};

TEST(Input, PhasesFromReportsBunchedBetweenFrames) {
    using P = hf::TouchPhase;
    const std::vector<Case> cases = {
        {"press, then a move a frame",
         {[](hf::Input& in) {
              in.fingerDown({10, 20});
          },
          [](hf::Input& in) {
              in.fingerMove({10, 50});
          },
          [](hf::Input& in) {
              in.fingerUp({10, 50});
          }},
         {{P::Began, {10, 20}, {0, 0}}, {P::Moved, {10, 50}, {0, 30}}, {P::Ended, {10, 50}, {0, 0}}}},
        {"press and two moves in one frame: Began at the press point, the moves next frame",
         {[](hf::Input& in) {
              // Frame 1 shows only the press at y 20. Frame 2 joins both moves into one, with
              // delta 100 - 20 = 80, and frame 3 has nothing left to tell.
              in.fingerDown({10, 20});
              in.fingerMove({10, 60});
              in.fingerMove({10, 100});
          },
          [](hf::Input&) {}, [](hf::Input&) {}},
         {{P::Began, {10, 20}, {0, 0}}, {P::Moved, {10, 100}, {0, 80}}, {P::Stationary, {10, 100}, {0, 0}}}},
        {"press, move and release in one frame",
         {[](hf::Input& in) {
              // The release waits for frame 2, so the press is seen first. Its delta, 90 - 20 =
              // 70, takes in the move as well.
              in.fingerDown({10, 20});
              in.fingerMove({10, 60});
              in.fingerUp({10, 90});
          },
          [](hf::Input&) {}},
         {{P::Began, {10, 20}, {0, 0}}, {P::Ended, {10, 90}, {0, 70}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hf::Input in;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            c.frames[i](in);
            in.beginFrame();
            // Stops the test here if there is no touch, since touch(0) is read next. A touch still
            // counts in the frame where it ends.
            ASSERT_EQ(in.touchCount(), 1) << "frame " << i;
            const hf::Touch& t = in.touch(0);
            EXPECT_EQ(t.phase, c.expected[i].phase) << "frame " << i;
            EXPECT_FLOAT_EQ(t.position.x, c.expected[i].position.x) << "frame " << i;
            EXPECT_FLOAT_EQ(t.position.y, c.expected[i].position.y) << "frame " << i;
            // The fingers in these cases move along y only.
            EXPECT_FLOAT_EQ(t.deltaPosition.y, c.expected[i].delta.y) << "frame " << i;
        }
    }
}

}  // namespace
