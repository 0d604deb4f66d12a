// Timed sequences: scaled and real waits, cancellation on hide, destroy and stop, children.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

// Runs coroutines on a component and records how far each one gets as strings in marks. The
// fixture builds an engine with one object and one Sequencer, and frames() moves time on in steps
// of 1/60 s. Each test starts sequences, runs a counted number of frames and compares marks, or
// asks the engine how many sequences are still alive.
class Sequencer : public hf::Component {
public:
    std::vector<std::string> marks;
    hf::Sequence waitThenMark(float seconds, std::string mark) {
        co_await hf::waitSeconds(seconds);
        marks.push_back(mark);
    }
    hf::Sequence twoSteps() {
        marks.push_back("begin");
        co_await hf::nextFrame();
        marks.push_back("frame");
        co_await waitThenMark(0.5f, "child");
        marks.push_back("after-child");
    }
    hf::Sequence realtime(float seconds) {
        co_await hf::waitSecondsRealtime(seconds);
        marks.push_back("real");
    }
    hf::Sequence hideSelf() {
        co_await hf::nextFrame();
        // The sequence hides its own object while it is running, so it is ended from inside; the
        // mark after the next wait must not appear.
        gameObject().setActive(false);
        co_await hf::nextFrame();
        marks.push_back("never");
    }
};

struct SequenceFixture : ::testing::Test {
    static hf::EngineConfig cfg() {
        hf::EngineConfig c;
        c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-core-tests";
        return c;
    }
    // The order of these members matters: obj is made from engine and s from obj, and members are
    // initialised in the order they are declared.
    hf::Engine engine{cfg()};
    hf::GameObject& obj = engine.scene().createObject("S");
    Sequencer& s = obj.addComponent<Sequencer>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
};

TEST_F(SequenceFixture, WaitsScaledSeconds) {
    s.startSequence(s.waitThenMark(1.5f, "done"));
    // 1.5 s is 90 frames of 1/60 s. After 89 the wait stands at about 1.48 s, so the mark may come
    // only with the next frame.
    frames(89);
    EXPECT_TRUE(s.marks.empty());
    frames(1);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceFixture, ScaledWaitStopsAtTimeScaleZeroButRealtimeGoesOn) {
    s.startSequence(s.waitThenMark(0.5f, "scaled"));
    s.startSequence(s.realtime(0.5f));
    // Set before any frame has run, so the scaled wait keeps its full 0.5 s. The 60 frames give
    // the real wait 1 s, and the 30 frames after the scale returns to 1 finish the scaled one.
    engine.time().timeScale = 0;
    frames(60);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"real"}));
    engine.time().timeScale = 1;
    frames(30);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(SequenceFixture, RunsToFirstWaitAtOnceAndAwaitsChildren) {
    s.startSequence(s.twoSteps());
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin"}));
    frames(1);
    EXPECT_EQ(s.marks.back(), "frame");
    // The child's 0.5 s takes 30 frames, and the parent has to go on in the same frame in which
    // the child ends.
    frames(30);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin", "frame", "child", "after-child"}));
    EXPECT_EQ(engine.sequences().count(), 0u);
}

TEST_F(SequenceFixture, HidingOrDestroyingTheObjectEndsItsSequences) {
    s.startSequence(s.waitThenMark(0.1f, "a"));
    obj.setActive(false);
    EXPECT_EQ(engine.sequences().count(), 0u);
    obj.setActive(true);
    // The wait was 0.1 s, about 6 frames, so 30 frames would show a sequence that had lived on.
    frames(30);
    EXPECT_TRUE(s.marks.empty());  // showing it again does not bring them back

    s.startSequence(s.hideSelf());
    frames(5);
    EXPECT_TRUE(s.marks.empty());
    EXPECT_EQ(engine.sequences().count(), 0u);

    obj.setActive(true);
    s.startSequence(s.waitThenMark(0.1f, "b"));
    engine.scene().destroy(obj);
    EXPECT_EQ(engine.sequences().count(), 0u);
    frames(30);  // a sequence resumed on the destroyed component would touch freed memory
}

TEST_F(SequenceFixture, StopOneOrAll) {
    auto a = s.startSequence(s.waitThenMark(0.1f, "a"));
    s.startSequence(s.waitThenMark(0.1f, "b"));
    s.stopSequence(a);
    frames(10);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"b"}));
    s.startSequence(s.waitThenMark(0.1f, "c"));
    s.stopAllSequences();
    // Started after the stop, "d" shows that stopping all ends what exists and does not block
    // later starts.
    s.startSequence(s.waitThenMark(0.1f, "d"));
    frames(10);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"b", "d"}));
}

TEST_F(SequenceFixture, NoSequenceStartsOnAHiddenObject) {
    obj.setActive(false);
    // A return of 0 stands for no sequence started.
    EXPECT_EQ(s.startSequence(s.waitThenMark(0.1f, "x")), 0u);
}

}  // namespace
