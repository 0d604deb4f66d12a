// What the built-in desktop host does to the game reaches a session recording as named calls:
// its answers, and the player's name it keeps in the settings at a sign-in, which a replay with
// no host writes again.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "engine/record/SessionReader.h"
#include "engine/record/SessionRecorder.h"
#include "engine/record/SessionReplayer.h"
#include "game/host/EntryPoints.h"
#include "host/HostSetup.h"
#include "support/GameHarness.h"
#include "support/SessionFiles.h"
#include "support/TempDir.h"

// Records a session in which the desktop host answers a name entry, then replays the file into a
// second harness that has no host attached. The recording half steps the engine, sends the answer
// and closes the file by leaving its scope. The replay half feeds the recorded calls and frames
// back in. Both halves end on the same settings key, which ties the live run to the replay.
TEST(HostSetupRecording, ASignInsNameIsRecordedAndAReplayKeepsItWithoutAHost) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "s.rec";
    {
        testing_support::GameHarness h;
        auto desktop = host::HostSetup::attachDesktop(h.engine(), nullptr);
        hf::SessionRecorderOptions o;
        o.file = file;
        o.build = "t";
        std::string error;
        // Declared after the harness and the desktop host, so it is destroyed before them while
        // the engine it was given still exists.
        hf::SessionRecorder rec(h.engine(), std::move(o), &error);
        ASSERT_TRUE(rec.ok()) << error;
        rec.start();
        h.step(2);
        desktop->send("104|Kim|99");  // the name entry's answer
        h.step(2);
        EXPECT_EQ(h.engine().settings().getString(host::DesktopHostOptions::kPlayerNameKey), "Kim");
    }
    const auto records = testing_support::readRecords(file);
    std::vector<std::string> calls;
    for (const auto& r : records)
        if (r.kind == hf::SessionRecord::Kind::Call)
            calls.push_back(r.call.object + "." + r.call.method + " " + r.call.text.value_or(""));
    // One answer has to leave two records: the settings write, and the entry point call that tells
    // the game the name.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Settings.player.name Kim"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hNetworkMessage.PlayerName Kim"), calls.end());

    std::string error;
    // The build label is the same "t" the recorder was given.
    auto replayer = hf::SessionReplayer::open(hf::SessionReader::open(file, &error), "t", &error);
    ASSERT_TRUE(replayer) << error;
    testing_support::GameHarness again;
    hf::Engine& e = again.engine();
    hf::SessionReplayer::Hooks hooks;
    hooks.post = [&e](const hf::NamedCall& call) { game::EntryPoints::postNamed(e, call); };
    replayer->attach(e, std::move(hooks));
    replayer->toStart();
    while (auto step = replayer->nextFrame()) e.frame(*step);
    // Two steps before the answer and two after it, all taken after start(), make four frames.
    EXPECT_EQ(replayer->frames(), 4u);
    EXPECT_EQ(e.settings().getString(host::DesktopHostOptions::kPlayerNameKey), "Kim");
}
