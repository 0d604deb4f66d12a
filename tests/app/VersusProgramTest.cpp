// A whole computer match through the real program, headless, with its built-in desktop host:
// the daily reward closed, the versus tab, stage 1, the host's computer search, flicks along the
// front rail through the 45 seconds, the result screen, and its exit back to the main menu. Taps
// on buttons are found from scene dumps of earlier runs of the same (deterministic) start. The
// whole run is recorded and replays headless to the same store and save file.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

constexpr int kMenuFrame = 160;    // the intro is over and the main menu has started
constexpr int kTapGap = 40;        // frames between the menu taps
constexpr int kFlicksFrom = 1040;  // the versus court is open and its clock runs
constexpr int kResultFrame = 3900;
// Where the resting balls lie on screen along the front rail (720x1280, origin bottom left),
// and where a flick lets go: the middle of the screen, a little above half height.
constexpr int kRailY = 245, kReleaseX = 360, kReleaseY = 680;
constexpr int kRailX[7] = {141, 214, 287, 360, 433, 506, 579};

class VersusProgram : public ::testing::Test {
protected:
    int run(const std::string& args) {
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        std::ofstream(dir.path() / "input.txt") << script;
        const std::string cmd = "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 USER=tester SDL_AUDIODRIVER=dummy '" +
                                std::string(HF_APP_PATH) + "' --headless --seed 7 --data-dir '" + data().string() +
                                "' --input-script '" + (dir.path() / "input.txt").string() + "' " + args + " >'" +
                                (dir.path() / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() {
        std::stringstream ss;
        ss << std::ifstream(dir.path() / "out.txt").rdbuf();
        return ss.str();
    }
    std::filesystem::path data() const { return dir.path() / "data"; }
    // The scene at `frame` of a run with the taps so far.
    nlohmann::json dumpAt(int frame) {
        const auto file = dir.path() / "dump.json";
        EXPECT_EQ(run("--frames " + std::to_string(frame + 1) + " --dump-scene " + std::to_string(frame) + ":'" +
                      file.string() + "'"),
                  0)
            << output();
        std::ifstream f(file);
        return nlohmann::json::parse(f);
    }
    static const nlohmann::json* find(const nlohmann::json& dump, const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o["name"] == name) return &o;
        return nullptr;
    }
    // Taps the named button as the dump at `frame` shows it.
    void tap(const std::string& name, int frame) {
        nlohmann::json dump = dumpAt(frame);
        const nlohmann::json* bt = find(dump, name);
        ASSERT_TRUE(bt) << name << " is not on screen at frame " << frame;
        const float x = (*bt)["rect"][0], y = (*bt)["rect"][1];
        std::ostringstream taps;
        taps << frame << " down " << x << " " << y << "\n" << frame + 2 << " up " << x << " " << y << "\n";
        script += taps.str();
    }
    // A flick from a rail position up to the release point, every 30 frames, one ball after another.
    void flicks(int from, int to) {
        std::ostringstream s;
        for (int frame = from, i = 0; frame < to; frame += 30, ++i) {
            const int x = kRailX[i % 7];
            s << frame << " down " << x << " " << kRailY << "\n";
            for (int k = 1; k <= 6; ++k)
                s << frame + k << " move " << x + (kReleaseX - x) * k / 6 << " "
                  << kRailY + (kReleaseY - kRailY) * k / 6 << "\n";
            s << frame + 7 << " up " << kReleaseX << " " << kReleaseY << "\n";
        }
        script += s.str();
    }

    testing_support::TempDir dir;
    std::string script;
};

TEST_F(VersusProgram, ComputerMatchFromTheVersusTabToTheResultAndBackToTheMenu) {
    tap("OkBt", kMenuFrame);  // a fresh start shows the daily reward
    tap("MultiTabBt", kMenuFrame + kTapGap);
    const auto before = dir.path() / "before.json";
    ASSERT_EQ(run("--frames " + std::to_string(kMenuFrame + 2 * kTapGap) + " --state-out '" + before.string() + "'"),
              0);
    std::ifstream bf(before);
    const int coinsBefore = nlohmann::json::parse(bf)["iCoin"];
    tap("MultiStage1", kMenuFrame + 2 * kTapGap);
    flicks(kFlicksFrom, kResultFrame - 500);

    nlohmann::json result = dumpAt(kResultFrame);
    ASSERT_TRUE(find(result, "ResultPanel_m")) << "no result screen at frame " << kResultFrame;
    const nlohmann::json* coins = find(result, "GetCoinText");
    ASSERT_TRUE(coins);
    int myScore = -1;
    for (const auto& o : result["objects"])
        if (o["name"] == "Score" && o["parent"] == "MySide") myScore = std::stoi(o["text"].get<std::string>());
    EXPECT_GT(myScore, 0);  // the flicks scored at the versus rim
    tap("ExitBt", kResultFrame);

    const int end = kResultFrame + 60;
    const auto state = dir.path() / "state.json", menu = dir.path() / "menu.json";
    const auto recording = dir.path() / "match.rec";
    ASSERT_EQ(
        run("--frames " + std::to_string(end + 1) + " --log-host --state-out '" + state.string() + "' --dump-scene " +
            std::to_string(end) + ":'" + menu.string() + "' --record '" + recording.string() + "'"),
        0)
        << output();
    const std::string out = output();
    EXPECT_NE(out.find("126|0|0"), std::string::npos);  // a first match asks for the computer
    EXPECT_NE(out.find("506|0|0"), std::string::npos);  // the exit
    std::ifstream sf(state), mf(menu);
    nlohmann::json st = nlohmann::json::parse(sf), back = nlohmann::json::parse(mf);
    EXPECT_TRUE(find(back, "StageSelectManager"));
    EXPECT_FALSE(find(back, "MultiManager"));
    EXPECT_EQ(st["iMultiTotalCount"], 1);
    EXPECT_TRUE(st["bIsAI"].get<bool>());
    EXPECT_GT(st["iEnemyScore"].get<int>(), 0);
    const std::string paid = (*coins)["text"];
    const int won = paid == "1,000" ? 1000 : paid == "500" ? 500 : 0;
    EXPECT_EQ(st["iMultiPlayWinCount"], won == 1000 ? 1 : 0);
    EXPECT_EQ(st["iCoin"].get<int>(), coinsBefore - 500 + won);  // the stake taken once, the match settled once
    EXPECT_FALSE(st["bIsPopup"].get<bool>());

    // The recorded match replays headless, host calls and all, to the same store and save file.
    const auto again = dir.path() / "again", replayed = dir.path() / "replayed.json";
    const std::string replay = "SDL_AUDIODRIVER=dummy '" + std::string(HF_APP_PATH) + "' --replay '" +
                               recording.string() + "' --check --data-dir '" + again.string() + "' --state-out '" +
                               replayed.string() + "' >'" + (dir.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(replay.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output();
    EXPECT_NE(output().find("replay: frames " + std::to_string(end + 1) + " "), std::string::npos) << output();
    std::ifstream rf(replayed);
    EXPECT_EQ(nlohmann::json::parse(rf), st);
    std::stringstream liveSave, replaySave;
    liveSave << std::ifstream(data() / "BasketBallDataSave.xml").rdbuf();
    replaySave << std::ifstream(again / "BasketBallDataSave.xml").rdbuf();
    EXPECT_FALSE(liveSave.str().empty());
    EXPECT_EQ(replaySave.str(), liveSave.str());
}

}  // namespace
