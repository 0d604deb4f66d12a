// A new player's first challenge through the real program on a fresh data folder: the hand of
// the first-shot hint shows over the balls, a scripted flick scores, the hint goes, and after a
// restart on the same folder it never returns.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

int run(const std::string& args, const testing_support::TempDir& dir) {
    return testing_support::exitCode("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(HF_APP_PATH) +
                                     "' --headless --seed 7 --challenge 1 --data-dir '" +
                                     (dir.path() / "data").string() + "' " + args + " >>'" +
                                     (dir.path() / "out.txt").string() + "' 2>&1");
}

// Dumps of the scene every 20 frames from `from` to `to`; the frames at which the hint's hand shows.
std::vector<int> handFrames(const testing_support::TempDir& dir, int from, int to, const std::string& args) {
    std::string dumps;
    for (int f = from; f <= to; f += 20)
        dumps += " --dump-scene " + std::to_string(f) + ":'" + (dir.path() / ("d" + std::to_string(f))).string() + "'";
    EXPECT_EQ(run("--frames " + std::to_string(to + 1) + dumps + " " + args, dir), 0)
        << testing_support::fileText(dir.path() / "out.txt");
    std::vector<int> shown;
    for (int f = from; f <= to; f += 20) {
        nlohmann::json dump = nlohmann::json::parse(testing_support::fileText(dir.path() / ("d" + std::to_string(f))));
        for (const auto& o : dump["objects"])
            if (o["name"] == "Hand" && o["parent"] == "FirstShotHint") shown.push_back(f);
    }
    return shown;
}

TEST(FirstRunProgram, TheHintShowsUntilTheFirstBasketAndNeverAfterARestart) {
    testing_support::TempDir dir;
    // Before any touch: the hand shows again and again.
    EXPECT_GE(handFrames(dir, 20, 220, "").size(), 3u);

    // The same run with a flick at five seconds, straight up from the middle ball of the line (at
    // rest there with this seed): it scores, and the hand is gone from then on.
    const auto script = dir.path() / "flick.txt";
    {
        std::ofstream s(script);
        const int touch = 300;
        s << touch << " down 360 262\n";
        for (int i = 1; i <= 6; ++i) s << touch + i << " move 360 " << 262 + 70 * i << "\n";
        s << touch + 7 << " up 360 700\n";
    }
    std::filesystem::remove_all(dir.path() / "data");
    const auto state = dir.path() / "state.json";
    const std::vector<int> after =
        handFrames(dir, 360, 700, "--input-script '" + script.string() + "' --state-out '" + state.string() + "'");
    nlohmann::json st = nlohmann::json::parse(testing_support::fileText(state));
    ASSERT_EQ(st["iGoalCount"], 1) << "the scripted flick did not score";
    EXPECT_TRUE(after.empty()) << "the hand showed again at frame " << after.front();
    nlohmann::json settings = nlohmann::json::parse(testing_support::fileText(dir.path() / "data/settings.json"));
    EXPECT_EQ(settings["tutorial.firstBasket"], 1);

    // A restart on the same data folder: the hand never shows.
    EXPECT_TRUE(handFrames(dir, 20, 400, "").empty());
}

}  // namespace
