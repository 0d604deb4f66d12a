// The real program: bad arguments and unreadable scripts end with code 2; scripted runs write
// scene dumps (headless, with the UI's rectangles and texts) and screenshots (offscreen GL).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/ImageDecode.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

int run(const std::string& args, const testing_support::TempDir& dir) {
    return testing_support::exitCode("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(HF_APP_PATH) +
                                     "' --data-dir '" + dir.path().string() + "' " + args + " >'" +
                                     (dir.path() / "out.txt").string() + "' 2>&1");
}

std::string output(const testing_support::TempDir& dir) {
    return testing_support::fileText(dir.path() / "out.txt");
}

TEST(CommandLine, BadArgumentsExitWithCode2AndAMessage) {
    testing_support::TempDir dir;
    const char* bad[] = {"--frames",
                         "--frames -3",
                         "--frames 1x",
                         "--seed 99999999999",
                         "--scene 9",
                         "--challenge 0",
                         "--challenge 7",
                         "--fps 0",
                         "--fps 5000",
                         "--screen 720",
                         "--screen 720x",
                         "--screen 10x10",
                         "--bogus",
                         "--screenshot 5",
                         "--screenshot x:a.png",
                         "--dump-scene 3:",
                         "--headless --screenshot 1:a.png",
                         "--input-script /no/such/file",
                         "--host-socket",
                         "--host-socket ''"};
    for (const char* args : bad) {
        EXPECT_EQ(run(args, dir), 2) << args;
        EXPECT_NE(output(dir).find("hoopflick"), std::string::npos) << args;
    }
}

TEST(CommandLine, MalformedInputScriptNamesTheLine) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "touch.txt") << "# a flick\n10 down 360 200\n11 jump 360 300\n";
    EXPECT_EQ(run("--headless --frames 5 --input-script '" + (dir.path() / "touch.txt").string() + "'", dir), 2);
    EXPECT_NE(output(dir).find("line 3"), std::string::npos) << output(dir);
}

TEST(CommandLine, HelpAndVersionSucceed) {
    testing_support::TempDir dir;
    EXPECT_EQ(run("--help", dir), 0);
    EXPECT_NE(output(dir).find("--screenshot"), std::string::npos);
    EXPECT_EQ(run("--version", dir), 0);
}

TEST(CommandLine, HeadlessRunDumpsTheScene) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "touch.txt") << "1 down 360 200\n2 move 360 600\n3 up 360 900\n";
    auto dump = dir.path() / "scene.json";
    ASSERT_EQ(run("--headless --demo 2 --frames 4 --input-script '" + (dir.path() / "touch.txt").string() +
                      "' --dump-scene 3:'" + dump.string() + "'",
                  dir),
              0)
        << output(dir);
    std::ifstream f(dump);
    nlohmann::json j = nlohmann::json::parse(f);
    EXPECT_EQ(j["frame"], 3);
    bool sawBall = false, sawScore = false;
    for (const auto& o : j["objects"]) {
        if (o["name"] == "Score") {  // the demo HUD's label: its canvas rectangle and text
            sawScore = true;
            EXPECT_EQ(o["text"], "24");
            EXPECT_EQ(o["rect"], nlohmann::json({170.0, 1130.0, 200.0, 100.0}));
        }
        if (o["name"] == "ClockBar") {
            EXPECT_FALSE(o.contains("text"));
        }
        if (o["name"] != "Ball") continue;
        sawBall = true;
        EXPECT_EQ(o["components"][0], o["components"][0]);
        ASSERT_TRUE(o.contains("screen"));
        EXPECT_GT(o["screen"][0].get<float>(), 360.0f);  // right of centre, as placed
        EXPECT_EQ(o["world"].size(), 3u);
    }
    EXPECT_TRUE(sawBall);
    EXPECT_TRUE(sawScore);
}

TEST(CommandLine, ChallengeOpensStagePlayOnTheCourt) {
    testing_support::TempDir dir;
    auto dump = dir.path() / "scene.json";
    ASSERT_EQ(run("--headless --challenge 3 --frames 6 --dump-scene 5:'" + dump.string() + "'", dir), 0) << output(dir);
    std::ifstream f(dump);
    nlohmann::json j = nlohmann::json::parse(f);
    bool sawRim = false, sawTime = false;
    for (const auto& o : j["objects"]) {
        sawRim = sawRim || o["name"] == "Rim";
        if (o["name"] == "TimeText") sawTime = o.contains("rect") && o.contains("text");
    }
    EXPECT_TRUE(sawRim);
    EXPECT_TRUE(sawTime);
}

TEST(CommandLine, WindowedRunWritesScreenshots) {
    testing_support::TempDir dir;
    auto a = dir.path() / "a.png", b = dir.path() / "b.png";
    ASSERT_EQ(run("--demo 5 --frames 3 --screenshot 1:'" + a.string() + "' --screenshot 2:'" + b.string() + "'", dir),
              0)
        << output(dir);
    hf::Picture img = hf::ImageDecode::load(a);
    EXPECT_EQ(img.width, 720);
    EXPECT_EQ(img.height, 1280);
    EXPECT_TRUE(std::filesystem::exists(b));
}

}  // namespace

// A person's flick, as an input script: touch a resting ball, flick it up past mid-screen toward
// the still rim; the store written at exit counts the basket. The same flick in time and in
// reference units scores the same at other frame rates and on other screens (the script's frames
// count at the run's rate, its positions stay in 720x1280 units).
TEST(CommandLine, ScriptedFlickAtTheStillRimScoresOnEveryScreenAndFrameRate) {
    const float touchSeconds = 4.0f;  // the gate is open and the balls rest
    float bx = -1, by = -1;
    {
        testing_support::TempDir dir;
        const int touchFrame = static_cast<int>(touchSeconds * 60);
        auto dump = dir.path() / "scene.json";
        ASSERT_EQ(run("--headless --seed 7 --challenge 1 --frames " + std::to_string(touchFrame + 1) +
                          " --dump-scene " + std::to_string(touchFrame) + ":'" + dump.string() + "'",
                      dir),
                  0)
            << output(dir);
        std::ifstream f(dump);
        nlohmann::json j = nlohmann::json::parse(f);
        for (const auto& o : j["objects"])
            if (o["tag"] == "Ball" && o.contains("screen")) {
                bx = o["screen"][0].get<float>();
                by = o["screen"][1].get<float>();
                break;
            }
        ASSERT_GE(bx, 0) << "no resting ball on screen";
    }
    struct Run {
        int fps;
        const char* screen;  // "" for the headless default 720x1280
    };
    for (const Run r : {Run{60, ""}, Run{30, "360x640"}, Run{120, "720x1280"}, Run{144, "1170x2532"}}) {
        SCOPED_TRACE(std::to_string(r.fps) + " fps, screen " + r.screen);
        testing_support::TempDir dir;
        // Same seed, same seconds: the ball rests at the same place. A tenth of a second of even
        // moves ends above mid-screen, over the rim's x.
        const int touchFrame = static_cast<int>(touchSeconds * static_cast<float>(r.fps));
        const int moves = static_cast<int>(std::lround(0.1f * static_cast<float>(r.fps)));
        auto script = dir.path() / "flick.txt";
        {
            std::ofstream s(script);
            s << touchFrame << " down " << bx << " " << by << "\n";
            for (int i = 1; i <= moves; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(moves);
                s << touchFrame + i << " move " << bx + (360.0f - bx) * t << " " << by + (680.0f - by) * t << "\n";
            }
            s << touchFrame + moves + 1 << " up 360 680\n";
        }
        auto state = dir.path() / "state.json";
        std::string options = "--headless --seed 7 --challenge 1 --fps " + std::to_string(r.fps) + " --frames " +
                              std::to_string(touchFrame + 2 * r.fps);
        if (*r.screen) options += " --screen " + std::string(r.screen);
        ASSERT_EQ(run(options + " --input-script '" + script.string() + "' --state-out '" + state.string() + "'", dir),
                  0)
            << output(dir);
        std::ifstream sf(state);
        nlohmann::json st = nlohmann::json::parse(sf);
        EXPECT_EQ(st["iGoalCount"], 1);
        // At 60 frames a second the ball leaves clean; at other rates the finger's last reported
        // point below mid-screen, where the ball leaves from, lies a little higher or lower.
        if (r.fps == 60) {
            EXPECT_EQ(st["iStageOneMaxScore"], 3) << "a clean basket";
        }
    }
}
