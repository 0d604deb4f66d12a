// One engine recorded and a second one replaying it: touches, window focus, named calls, the
// wall clock and a real web answer (from a server on 127.0.0.1 that is gone by the replay) reach
// the replay in the frames they reached the recording, and its checks pass. Another build's
// recording is refused with both versions named; secrets stay out of the data folder's files.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Http.h"
#include "engine/record/SessionReader.h"
#include "engine/record/SessionRecorder.h"
#include "engine/record/SessionReplayer.h"
#include "support/SessionFiles.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

using hf::Engine;
using hf::SessionRecord;

namespace {

// Long enough for two checks, at 60 frames apart, and for clock notes on both sides of the
// midnight that passes at frame 60.
constexpr int kFrames = 130;

// What a run saw, frame by frame: the test's stand-in for a game.
struct Watcher {
    // Each line starts with the frame number, so comparing two of these lists compares what
    // arrived, in which frame and in which order.
    std::vector<std::string> seen;
    void note(Engine& e, const std::string& what) { seen.push_back(std::to_string(e.time().frameCount) + " " + what); }
    void attach(Engine& e) {
        // The hooks keep the watcher and the engine by address, so both must stay alive as long as
        // the engine runs frames.
        e.addPollHook([this, &e] {
            const hf::Input& in = e.input();
            if (in.touchCount())
                note(e, "touch " + std::to_string(static_cast<int>(in.touch(0).phase)) + " " +
                            std::to_string(in.touch(0).position.x));
            if (e.time().frameCount % 50 == 0) note(e, "clock " + e.clock().now().toString());
        });
        e.addFocusHook([this, &e](bool focused) { note(e, focused ? "focus" : "blur"); });
    }
    // The game's own request, made at frame 3 on both runs.
    void request(Engine& e, const std::string& url) {
        e.http().get(url,
                     [this, &e](const hf::HttpResult& r) { note(e, "web " + std::to_string(r.ok) + " " + r.text()); });
    }
    // A named call as a host would post it.
    void post(Engine& e, const hf::NamedCall& call) {
        // The call is copied into the closure, which may run after the caller's object is gone;
        // the tests pass temporaries.
        e.post(call, [this, &e, call] { note(e, "call " + call.method + " " + call.text.value_or("-")); });
    }
};

hf::EngineConfig config(const std::filesystem::path& data) {
    hf::EngineConfig c;
    c.dataDir = data;
    c.cacheDir = data / "cache";
    return c;
}

}  // namespace

TEST(SessionReplayTest, WhatCameInComesBackInItsOwnFrameAndTheChecksPass) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "s.rec";
    Watcher live;
    int frames = 0;
    {
        testing_support::TestHttpServer server;
        server.serve("/news", "fresh news");
        const std::string url = server.url("/news");
        std::filesystem::create_directories(dir.path() / "live");
        Engine e(config(dir.path() / "live"));
        auto wallClock = std::make_unique<hf::FixedClock>(hf::LocalTime{2026, 12, 26, 23, 59, 59});
        // The engine takes ownership of the clock on the next line. This pointer is kept to move
        // the time later and is good only while the engine holds that clock.
        hf::FixedClock* wall = wallClock.get();
        e.setClock(std::move(wallClock));
        hf::SessionRecorderOptions o;
        o.file = file;
        o.build = "test-build";
        // Has to be the same formula as the replay's checksum hook below, or the checks would
        // differ even when the runs agree. At frame 60 with no touch it gives 60 * 31 = 1860.
        o.checksum = [&e] { return static_cast<std::uint64_t>(e.time().frameCount) * 31 + e.input().touchCount(); };
        std::string error;
        hf::SessionRecorder rec(e, std::move(o), &error);
        ASSERT_TRUE(rec.ok()) << error;
        live.attach(e);
        rec.start();
        auto answered = [&] {
            return std::any_of(live.seen.begin(), live.seen.end(),
                               [](const std::string& s) { return s.find(" web ") != std::string::npos; });
        };
        // At least kFrames frames, and on until the web answer has come (it comes when it does).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The count may go past kFrames while the answer is on its way, so the replay is later
        // compared with the real number in frames. The deadline keeps a lost answer from hanging
        // the test.
        for (frames = 0; (frames < kFrames || !answered()) && std::chrono::steady_clock::now() < deadline; ++frames) {
            const int f = frames;
            if (f == 3) live.request(e, url);
            if (f == 10) e.input().fingerDown({100, 200});
            if (f == 12) e.input().fingerMove({150, 260});
            if (f == 14) e.input().fingerUp({150, 260});
            if (f == 20) live.post(e, {"hNetworkMessage", "NativeMultiMsg", std::string("502|no")});
            if (f == 21) live.post(e, {"InGameButton", "onResumeCheck", std::nullopt});
            if (f == 30) e.notifyFocus(false);
            if (f == 31) e.notifyFocus(true);
            // One second after 23:59:59 on the 26th is the 27th, so the clock notes at frames 50
            // and 100 carry different dates. A replay that read the real time would not match
            // them.
            if (f == 60) wall->advance(1);  // midnight passes
            e.frame(1.0f / 60.0f);
            // Without the pause the frames would rush by while the server's thread still works;
            // once the answer is in, there is nothing to wait for.
            if (!answered()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(answered());
    }
    ASSERT_NE(std::find_if(live.seen.begin(), live.seen.end(),
                           [](const std::string& s) { return s.find("web 1 fresh news") != std::string::npos; }),
              live.seen.end());

    std::string error;
    auto replayer = hf::SessionReplayer::open(hf::SessionReader::open(file, &error), "test-build", &error);
    ASSERT_TRUE(replayer) << error;
    std::filesystem::create_directories(dir.path() / "replay");
    Engine e(config(dir.path() / "replay"));
    Watcher again;
    again.attach(e);
    hf::SessionReplayer::Hooks hooks;
    // Recorded calls go through the same post() as in the live run, so they leave the same notes.
    hooks.post = [&](const hf::NamedCall& call) { again.post(e, call); };
    hooks.checksum = [&e] { return static_cast<std::uint64_t>(e.time().frameCount) * 31 + e.input().touchCount(); };
    replayer->attach(e, std::move(hooks));
    replayer->toStart();
    while (auto step = replayer->nextFrame()) {
        // The request is still made, as a game would make it, and counts as started. Its answer
        // can come only from the recording: the server is gone and the notes must still say "fresh
        // news".
        if (e.time().frameCount == 3) again.request(e, "http://127.0.0.1:1/never-asked");
        e.frame(*step);
    }
    EXPECT_EQ(again.seen, live.seen);
    EXPECT_FALSE(replayer->differsAt());
    EXPECT_EQ(replayer->frames(), static_cast<std::uint64_t>(frames));
    // Whole groups of 60 frames, rounded down: 130 frames give 2 checks.
    EXPECT_EQ(replayer->checks(), static_cast<std::uint64_t>(frames / 60));
    EXPECT_EQ(replayer->end(), hf::SessionReader::End::Whole);
    EXPECT_EQ(e.http().startedCount(), 1u);
}

TEST(SessionReplayTest, AnotherBuildsOrFormatsRecordingIsRefusedNamingBoth) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "s.rec";
    SessionRecord h;
    h.kind = SessionRecord::Kind::Header;
    h.format = 1;
    h.build = "0.2.0";
    // Written without a recorder, so the header can claim any build and format; a header alone is
    // enough for open() to judge.
    ASSERT_TRUE(testing_support::writeRecords(file, {h}));
    std::string error;
    EXPECT_FALSE(hf::SessionReplayer::open(hf::SessionReader::open(file, &error), "0.3.0", &error));
    EXPECT_NE(error.find("0.2.0"), std::string::npos) << error;
    EXPECT_NE(error.find("0.3.0"), std::string::npos) << error;
    // Now the build passed to open() matches the header's, so the format is the one thing left to
    // refuse.
    h.format = 2;
    ASSERT_TRUE(testing_support::writeRecords(file, {h}));
    EXPECT_FALSE(hf::SessionReplayer::open(hf::SessionReader::open(file, &error), "0.2.0", &error));
    EXPECT_NE(error.find("format 2"), std::string::npos) << error;
    // A file that is not a recording.
    std::ofstream(file) << "<BasketBallDataSave/>";
    EXPECT_FALSE(hf::SessionReader::open(file, &error));
    EXPECT_NE(error.find("not a session recording"), std::string::npos) << error;
}

TEST(SessionReplayTest, TheDataFolderIsKeptWithoutItsSecrets) {
    testing_support::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    // The secret keys differ in spelling and case, and sit beside a harmless one that must be
    // kept.
    std::ofstream(data / "settings.json")
        << R"({"player.name": "Bo", "match.password": "hunter2", "apiToken": "tok-9f", "x.SecretKey": 5})";
    std::ofstream(data / "matchIdentity.json") << R"({"servers": {"ws://h:1": {"id": "aa", "token": "feedface"}}})";
    std::ofstream(data / "BasketBallDataSave.xml") << "<save coins=\"10\"/>";
    std::ofstream(data / "oppIcon.png") << "\x89PNG not really";
    std::ofstream(data / ".BasketBallDataSave.xml.tmp42") << "half";
    // The names in the second argument are left out altogether, unlike settings.json, which stays
    // in without its secret values.
    const auto files = hf::SessionRecorder::snapshot(data, {"matchIdentity.json"});
    std::string all;
    std::vector<std::string> names;
    for (const auto& f : files) {
        names.push_back(f.name + (f.hashOnly ? " (hash)" : ""));
        // The encoded files are gathered in one string, so the search below covers names and
        // contents alike.
        f.encode(all);
    }
    // The order is part of the check. The picture is there by its hash alone, and the unfinished
    // temporary is not there at all.
    EXPECT_EQ(names, (std::vector<std::string>{"BasketBallDataSave.xml", "oppIcon.png (hash)", "settings.json"}));
    for (const char* secret : {"hunter2", "tok-9f", "feedface"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    // Shows that ordinary settings survive, and that text is findable in the encoded bytes;
    // otherwise the searches for secrets would prove nothing.
    EXPECT_NE(all.find("\"Bo\""), std::string::npos);

    // Restored into an empty folder only.
    SessionRecord h;
    h.kind = SessionRecord::Kind::Header;
    h.format = 1;
    h.build = "b";
    std::vector<SessionRecord> records{h};
    records.insert(records.end(), files.begin(), files.end());
    ASSERT_TRUE(testing_support::writeRecords(dir.path() / "s.rec", records));
    std::string error;
    auto r = hf::SessionReplayer::open(hf::SessionReader::open(dir.path() / "s.rec", &error), "b", &error);
    ASSERT_TRUE(r) << error;
    // This folder still holds the original files, so restoring into it must fail rather than
    // overwrite them. The next target does not exist yet and is accepted.
    EXPECT_FALSE(r->restoreFiles(data, &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    ASSERT_TRUE(r->restoreFiles(dir.path() / "fresh", &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "fresh" / "BasketBallDataSave.xml"));
    // A hash has no contents to write back, so the picture does not reappear.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "fresh" / "oppIcon.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "fresh" / "matchIdentity.json"));
}

TEST(SessionReplayTest, ARecorderThatOutlivesItsEngineLeavesItAloneAndKeepsItsFrames) {
    // The program's early exits destroy the engine before the recorder.
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    // Held by pointer so that it can be destroyed before the recorder, the reverse of the order
    // that two locals would give.
    auto e = std::make_unique<Engine>(config(dir.path() / "data"));
    hf::SessionRecorderOptions o;
    o.file = dir.path() / "s.rec";
    o.build = "b";
    std::string error;
    hf::SessionRecorder rec(*e, std::move(o), &error);
    ASSERT_TRUE(rec.ok()) << error;
    rec.start();
    for (int i = 0; i < 3; ++i) e->frame(1.0f / 60.0f);
    e.reset();
    // The recorder is still alive here, so the three frames must already be in the file; its
    // destructor has not yet had a chance to write them.
    std::size_t frames = 0;
    for (const auto& r : testing_support::readRecords(dir.path() / "s.rec"))
        frames += r.kind == SessionRecord::Kind::Frame;
    EXPECT_EQ(frames, 3u);
}
