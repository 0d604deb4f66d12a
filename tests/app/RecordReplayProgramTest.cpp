// The real program recording and replaying itself: a windowed autoplay session (offscreen
// driver, real frame times, the dummy sound driver) replays headless to the same store, save file
// and checksums; a recording cut at a random byte replays to its last whole frame or is refused;
// one touch moved in a recording is found at the first checked frame after it; another build's
// recording and a replay with start options of its own are refused with a clear message; a replay
// in the window shows the scene the recording had at each frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "engine/record/SessionRecorder.h"
#include "support/ProgramRun.h"
#include "support/SessionFiles.h"
#include "support/TempDir.h"

using hf::SessionRecord;
using testing_support::exitCode;
using testing_support::fileText;

namespace {

class RecordReplayProgram : public ::testing::Test {
protected:
    testing_support::TempDir dir;

    std::string program() const { return "SDL_AUDIODRIVER=dummy '" + std::string(HF_APP_PATH) + "'"; }
    std::string quiet(const std::string& out) const { return " >'" + (dir.path() / out).string() + "' 2>&1"; }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    // A headless autoplay session of `frames`, recorded.
    void recordHeadless(long long frames, const std::string& rec) {
        ASSERT_EQ(exitCode(program() + " --headless --autoplay --seed 3 --data-dir '" + path("live") + "' --frames " +
                           std::to_string(frames) + " --record '" + path(rec) + "' --state-out '" + path("live.json") +
                           "'" + quiet("live.txt")),
                  0)
            << fileText(path("live.txt"));
    }
    // Replays `rec` with checks into the empty folder `data`; the exit code.
    int replay(const std::string& rec, const std::string& data, const std::string& state = "replay.json") {
        return exitCode(program() + " --replay '" + path(rec) + "' --check --data-dir '" + path(data) +
                        "' --state-out '" + path(state) + "'" + quiet("replay.txt"));
    }
    std::string replayed() const { return fileText(path("replay.txt")); }
};

// Frames run before each touch-down of a flick (a down followed by moves) in a recording.
std::vector<std::pair<std::size_t, std::uint64_t>> flickStarts(const std::vector<SessionRecord>& records) {
    std::vector<std::pair<std::size_t, std::uint64_t>> out;
    std::uint64_t frames = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].kind == SessionRecord::Kind::Frame) ++frames;
        if (records[i].kind == SessionRecord::Kind::Input && records[i].feed.kind == hf::InputFeed::Kind::Down &&
            i + 3 < records.size() && records[i + 2].feed.kind == hf::InputFeed::Kind::Move)
            out.emplace_back(i, frames);
    }
    return out;
}

}  // namespace

// Two minutes of real time in the window (about 125 s): the session length the replay must hold.
TEST_F(RecordReplayProgram, ATwoMinuteWindowedAutoplaySessionReplaysHeadlessToTheSameStoreAndSaveFile) {
    ASSERT_EQ(exitCode("SDL_VIDEODRIVER=offscreen " + program() + " --autoplay --seed 5 --frames 7200 --data-dir '" +
                       path("live") + "' --record '" + path("w.rec") + "' --state-out '" + path("live.json") + "'" +
                       quiet("live.txt")),
              0)
        << fileText(path("live.txt"));
    const auto records = testing_support::readRecords(path("w.rec"));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().kind, SessionRecord::Kind::Header);
    // Real frame times: not every step is the same.
    std::set<float> steps;
    for (const auto& r : records)
        if (r.kind == SessionRecord::Kind::Frame) steps.insert(r.stepSeconds);
    EXPECT_GT(steps.size(), 10u);
    EXPECT_LT(std::filesystem::file_size(path("w.rec")), 1u << 20);

    ASSERT_EQ(replay("w.rec", "again"), 0) << replayed();
    EXPECT_NE(replayed().find("recording whole"), std::string::npos) << replayed();
    EXPECT_NE(replayed().find("checks 120"), std::string::npos) << replayed();
    EXPECT_EQ(fileText(path("replay.json")), fileText(path("live.json")));
    const std::string save = "/BasketBallDataSave.xml";
    ASSERT_FALSE(fileText(path("live") + save).empty());
    EXPECT_EQ(fileText(path("again") + save), fileText(path("live") + save));
}

TEST_F(RecordReplayProgram, ARecordingCutAtARandomByteReplaysToItsLastWholeFrameOrIsRefused) {
    recordHeadless(1800, "s.rec");
    const std::string bytes = fileText(path("s.rec"));
    std::mt19937 random(25);
    for (int i = 0; i < 6; ++i) {
        const std::size_t cut = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(bytes.size()));
        { std::ofstream(path("cut.rec"), std::ios::binary) << bytes.substr(0, cut); }
        std::filesystem::remove_all(path("cut"));
        const int code = replay("cut.rec", "cut");
        if (code == 2) {  // too little left for the header and the files
            EXPECT_NE(replayed().find("--replay"), std::string::npos) << replayed();
            continue;
        }
        ASSERT_EQ(code, 0) << replayed();
        EXPECT_NE(replayed().find("recording cut"), std::string::npos) << replayed();
        // The whole frames the cut file holds, every one of them replayed.
        std::uint64_t frames = 0;
        for (const auto& r : testing_support::readRecords(path("cut.rec")))
            frames += r.kind == SessionRecord::Kind::Frame;
        EXPECT_NE(replayed().find("frames " + std::to_string(frames) + " "), std::string::npos) << replayed();
    }
}

TEST_F(RecordReplayProgram, ATouchMovedInARecordingIsFoundAtTheFirstCheckedFrameAfterIt) {
    recordHeadless(1800, "s.rec");
    ASSERT_EQ(replay("s.rec", "same"), 0) << replayed();  // untouched, it replays clean
    auto records = testing_support::readRecords(path("s.rec"));
    const auto flicks = flickStarts(records);
    // A flick on the court, well after the menus.
    auto onCourt = std::find_if(flicks.begin(), flicks.end(), [](const auto& f) { return f.second > 600; });
    ASSERT_NE(onCourt, flicks.end());
    const auto [at, frames] = *onCourt;
    records[at].feed.position.x += 200;  // the flick starts off the ball
    ASSERT_TRUE(testing_support::writeRecords(path("edited.rec"), records));
    EXPECT_EQ(replay("edited.rec", "edited"), 1) << replayed();
    const std::uint64_t checked = (frames / hf::SessionRecorder::kCheckEvery + 1) * hf::SessionRecorder::kCheckEvery;
    EXPECT_NE(replayed().find("frame " + std::to_string(checked) + " differs"), std::string::npos)
        << replayed() << " (the touch went into frame " << frames << ")";
}

TEST_F(RecordReplayProgram, AnotherBuildsRecordingAndReplaysWithOptionsOfTheirOwnAreRefused) {
    recordHeadless(30, "s.rec");
    auto records = testing_support::readRecords(path("s.rec"));
    ASSERT_FALSE(records.empty());
    records.front().build = "0.0.1-other";
    ASSERT_TRUE(testing_support::writeRecords(path("other.rec"), records));
    EXPECT_EQ(replay("other.rec", "other"), 2);
    EXPECT_NE(replayed().find("made by hoopflick 0.0.1-other"), std::string::npos) << replayed();
    EXPECT_FALSE(std::filesystem::exists(path("other") + "/BasketBallDataSave.xml"));

    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {" --check", "--check goes with --replay"},       {" --window", "--window goes with --replay"},
        {" --replay REC --seed 4", "drop --seed"},        {" --replay REC --autoplay", "drop --autoplay"},
        {" --replay REC --record REC2", "drop --record"}, {" --replay REC --input-script REC", "drop --input-script"},
        {" --replay MISSING", "no such recording"},       {" --replay LIVE", "not a session recording"},
    };
    for (const auto& c : cases) {
        std::string args = c.args;
        for (auto [name, value] : {std::pair<std::string, std::string>{"REC2", path("x.rec")},
                                   {"REC", path("s.rec")},
                                   {"MISSING", path("none.rec")},
                                   {"LIVE", path("live.json")}}) {
            for (auto p = args.find(name); p != std::string::npos; p = args.find(name))
                args.replace(p, name.size(), value);
        }
        SCOPED_TRACE(args);
        EXPECT_EQ(exitCode(program() + args + quiet("bad.txt")), 2);
        EXPECT_NE(fileText(path("bad.txt")).find(c.says), std::string::npos) << fileText(path("bad.txt"));
    }
}

TEST_F(RecordReplayProgram, AReplayInTheWindowShowsTheRecordedSceneAtItsFrames) {
    ASSERT_EQ(exitCode(program() + " --headless --autoplay --seed 4 --challenge 2 --frames 150 --data-dir '" +
                       path("live") + "' --record '" + path("c.rec") + "' --dump-scene 120:'" + path("live-dump.json") +
                       "'" + quiet("live.txt")),
              0)
        << fileText(path("live.txt"));
    ASSERT_EQ(exitCode("SDL_VIDEODRIVER=offscreen " + program() + " --replay '" + path("c.rec") +
                       "' --window --check --dump-scene 120:'" + path("window-dump.json") + "' --screenshot 120:'" +
                       path("window.png") + "'" + quiet("replay.txt")),
              0)
        << replayed();
    EXPECT_NE(replayed().find("replay: frames 150 "), std::string::npos) << replayed();
    EXPECT_EQ(fileText(path("window-dump.json")), fileText(path("live-dump.json")));
    EXPECT_GT(std::filesystem::file_size(path("window.png")), 10000u);
}
