// The real program with its built-in desktop host, headless, on a fresh data folder under an
// English desktop: the menu speaks English, a sandbox diamond purchase and the rewarded-video
// button pay and save, and --no-host keeps the old silence. Taps are found from scene dumps of
// earlier runs of the same (deterministic) start, as a player would see the buttons.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/ImageDecode.h"
#include "game/state/SaveFileText.h"
#include "game/text/MessageTexts.h"
#include "host/DesktopHost.h"
#include "support/TempDir.h"

namespace {

constexpr int kMenuFrame = 160;  // the intro is over and the main menu has started
constexpr int kTapGap = 40;      // frames between taps: popups have opened

class DesktopProgram : public ::testing::Test {
protected:
    // Runs the program on this test's data folder under an English desktop; returns its exit code.
    int run(const std::string& args, bool headless = true) {
        std::string cmd =
            "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 USER=tester SDL_VIDEODRIVER=offscreen "
            "SDL_AUDIODRIVER=dummy '" +
            std::string(HF_APP_PATH) + "' " + (headless ? "--headless " : "") + "--data-dir '" + data().string() +
            "' " + args + " >'" + (dir.path() / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() {
        std::ifstream f(dir.path() / "out.txt");
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::filesystem::path data() const { return dir.path() / "data"; }
    nlohmann::json readJson(const std::filesystem::path& file) {
        std::ifstream f(file);
        return nlohmann::json::parse(f);
    }
    // A fresh data folder for the next run (each run below starts the game anew), with the save
    // file's elements in `saveEdits` set as a returning player's.
    void freshStart() {
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        if (saveEdits.empty()) return;
        ASSERT_EQ(run("--no-host --frames 2"), 0) << output();
        for (const auto& [name, value] : saveEdits)
            testing_support::editSaveFile(testing_support::saveFilePath(data()), name, value);
    }
    static const nlohmann::json* find(const nlohmann::json& dump, const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o["name"] == name) return &o;
        return nullptr;
    }
    static std::vector<std::string> texts(const nlohmann::json& dump) {
        std::vector<std::string> out;
        for (const auto& o : dump["objects"])
            if (o.contains("text")) out.push_back(o["text"]);
        return out;
    }

    // Taps the named buttons one after the other from the menu's start (the daily reward's OK
    // first: a fresh start opens it), each found in a dump of the run so far; returns the input
    // script and the frame after the last tap.
    std::string tapScript(std::vector<std::string> buttons, int& frame) {
        std::string script;
        frame = kMenuFrame;
        buttons.insert(buttons.begin(), "OkBt");
        for (const std::string& name : buttons) {
            freshStart();
            const auto scriptFile = dir.path() / "taps.txt";
            std::ofstream(scriptFile) << script;
            const auto dumpFile = dir.path() / "dump.json";
            EXPECT_EQ(run("--frames " + std::to_string(frame + 1) + " --input-script '" + scriptFile.string() +
                          "' --dump-scene " + std::to_string(frame) + ":'" + dumpFile.string() + "'"),
                      0)
                << output();
            nlohmann::json dump = readJson(dumpFile);
            const nlohmann::json* bt = find(dump, name);
            if (!bt) {
                ADD_FAILURE() << name << " is not on screen at frame " << frame;
                return script;
            }
            const float x = (*bt)["rect"][0], y = (*bt)["rect"][1];
            std::ostringstream taps;
            taps << frame << " down " << x << " " << y << "\n" << frame + 2 << " up " << x << " " << y << "\n";
            script += taps.str();
            frame += kTapGap;
        }
        return script;
    }
    // Taps `buttons`, runs `extraFrames` more and returns the store written at exit.
    nlohmann::json tapAndRun(const std::vector<std::string>& buttons, int extraFrames, const std::string& args = "") {
        int frame = 0;
        const std::string script = tapScript(buttons, frame);
        freshStart();
        const auto scriptFile = dir.path() / "taps.txt";
        std::ofstream(scriptFile) << script;
        const auto state = dir.path() / "state.json";
        EXPECT_EQ(run("--frames " + std::to_string(frame + extraFrames) + " --input-script '" + scriptFile.string() +
                      "' --state-out '" + state.string() + "' " + args),
                  0)
            << output();
        return readJson(state);
    }
    int savedDiamonds() {
        auto v = testing_support::saveElement(testing_support::saveFilePath(data()), "Diamond");
        return v ? std::stoi(*v) : -1;
    }

    testing_support::TempDir dir;
    std::map<std::string, std::string> saveEdits;
};

TEST_F(DesktopProgram, EnglishDesktopShowsTheMenuInEnglish) {
    freshStart();
    const auto dumpFile = dir.path() / "menu.json", state = dir.path() / "state.json";
    ASSERT_EQ(run("--frames " + std::to_string(kMenuFrame + 1) + " --dump-scene " + std::to_string(kMenuFrame) + ":'" +
                  dumpFile.string() + "' --state-out '" + state.string() + "'"),
              0)
        << output();
    nlohmann::json st = readJson(state);
    EXPECT_EQ(st["iLanguageCode"], 0);
    EXPECT_EQ(st["sNation"], "US");
    EXPECT_EQ(st["sMyName"], "tester");
    nlohmann::json menu = readJson(dumpFile);
    const nlohmann::json* video = find(menu, "RewardADBt_Main");
    ASSERT_TRUE(video);
    EXPECT_EQ((*video)["sprite"], "UI/2_result/RewardAD/ad_reward_result_en");
    // The channel's own texts follow the desktop's locale too (a first run stores the choice).
    const std::vector<std::string> menuTexts = texts(menu);
    EXPECT_NE(std::find(menuTexts.begin(), menuTexts.end(), "Exit Game"), menuTexts.end());
    EXPECT_EQ(readJson(data() / "settings.json")["lang"], "en");

    // The shop button opens the upgrade tab: its three descriptions are the English ones.
    int frame = 0;
    const std::string script = tapScript({"ShopBt"}, frame);
    freshStart();
    std::ofstream(dir.path() / "taps.txt") << script;
    ASSERT_EQ(run("--frames " + std::to_string(frame + 1) + " --input-script '" + (dir.path() / "taps.txt").string() +
                  "' --dump-scene " + std::to_string(frame) + ":'" + dumpFile.string() + "'"),
              0)
        << output();
    const std::vector<std::string> shown = texts(readJson(dumpFile));
    for (const auto* table :
         {&game::MessageTexts::BallUpText, &game::MessageTexts::SizeUpText, &game::MessageTexts::BonusText}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), std::string((*table)[0])), shown.end()) << (*table)[0];
        EXPECT_EQ(std::find(shown.begin(), shown.end(), std::string((*table)[9])), shown.end()) << (*table)[9];
    }
}

TEST_F(DesktopProgram, TheChannelsExitButtonAsksAndEndsTheProgram) {
    int frame = 0;
    const std::string script = tapScript({"ExitBt", "OkBt"}, frame);  // the quit popup's yes
    freshStart();
    std::ofstream(dir.path() / "taps.txt") << script;
    const auto late = dir.path() / "late.json";
    ASSERT_EQ(run("--frames " + std::to_string(frame + 600) + " --input-script '" + (dir.path() / "taps.txt").string() +
                  "' --dump-scene " + std::to_string(frame + 300) + ":'" + late.string() + "'"),
              0)
        << output();
    EXPECT_FALSE(std::filesystem::exists(late)) << "the program went on after the exit button";
}

TEST_F(DesktopProgram, SandboxDiamondPurchaseFromTheShopPaysAndSaves) {
    // Pack 2 (the third diamond button) is bought; the sandbox confirms it after its wait.
    const int waitFrames = 60 * 2 + 30;
    const int before = tapAndRun({"ShopBt", "DiaTabBt"}, waitFrames)["iDiamond"];
    nlohmann::json st = tapAndRun({"ShopBt", "DiaTabBt", "BuyDia3"}, waitFrames);
    EXPECT_EQ(st["iDiamond"], before + 2750);
    EXPECT_EQ(savedDiamonds(), before + 2750);
    EXPECT_EQ(st["sInappList"][2], "$1.99");
    EXPECT_EQ(st["sInappNote"], host::DesktopHost::kSandboxNote);
    EXPECT_EQ(st["sInappList"].size(), 6u);
    // Without the host nothing is bought.
    st = tapAndRun({"ShopBt", "DiaTabBt", "BuyDia3"}, waitFrames, "--no-host");
    EXPECT_EQ(st["iDiamond"], before);
}

TEST_F(DesktopProgram, RewardedVideoButtonPays) {
    const int videoFrames = 60 * 3 + 30;
    const int before = tapAndRun({}, videoFrames)["iDiamond"];
    nlohmann::json st = tapAndRun({"RewardADBt_Main"}, videoFrames);
    EXPECT_EQ(st["iDiamond"], before + 30);
    EXPECT_EQ(savedDiamonds(), before + 30);
    // The shop's own video button pays its 500 through the channel bridge's completion.
    st = tapAndRun({"ShopBt", "DiaTabBt", "BuyDia1"}, videoFrames);
    EXPECT_EQ(st["iDiamond"], before + 500);
    EXPECT_EQ(savedDiamonds(), before + 500);
}

// From the versus tab's first court to the result screen, with nobody but the built-in host:
// a first match is against the computer (MSG_MULTIAIMODE answered by MultiAIModeStart); after
// four matches the host searches (WaitingRoomShow) and, finding nobody, lets the computer play.
TEST_F(DesktopProgram, VersusFromTheTabReachesTheResult) {
    for (int played : {0, 4}) {
        SCOPED_TRACE("matches played before: " + std::to_string(played));
        if (played) saveEdits["multiTotalCount"] = std::to_string(played);
        int frame = 0;
        const std::string script = tapScript({"MultiTabBt", "MultiStage1"}, frame);
        freshStart();
        std::ofstream(dir.path() / "taps.txt") << script;
        // Matching (8 s against the computer, or 3 s of search), the start, the 45-second match.
        const int end = frame + 60 * 75;
        const auto dumpFile = dir.path() / "result.json", state = dir.path() / "state.json";
        ASSERT_EQ(run("--frames " + std::to_string(end + 1) + " --input-script '" + (dir.path() / "taps.txt").string() +
                      "' --dump-scene " + std::to_string(end) + ":'" + dumpFile.string() + "' --state-out '" +
                      state.string() + "' --log-host"),
                  0)
            << output();
        const std::string log = output();
        EXPECT_NE(log.find(played ? "\n109|" : "\n126|0|0\n"), std::string::npos) << log;
        // The search panel for a human opponent opened (it reports the upgrades) only after four.
        EXPECT_EQ(log.find("\n504|") != std::string::npos, played == 4) << log;
        nlohmann::json st = readJson(state);
        EXPECT_EQ(st["iMultiTotalCount"], played + 1);
        EXPECT_EQ(st["bIsAI"], true);
        const nlohmann::json* result = find(readJson(dumpFile), "ResultPanel_m");
        EXPECT_TRUE(result) << "the result screen is not shown";
    }
}

TEST_F(DesktopProgram, NoHostLeavesTheProtocolUnanswered) {
    freshStart();
    const auto state = dir.path() / "state.json";
    ASSERT_EQ(run("--no-host --frames 400 --state-out '" + state.string() + "'"), 0) << output();
    nlohmann::json st = readJson(state);
    EXPECT_EQ(st["iLanguageCode"], 9);
    EXPECT_EQ(st["sMyName"], "");
    EXPECT_FALSE(std::filesystem::exists(data() / "HostRecord.json"));
    // With the host, the menu's records reach the local record file.
    freshStart();
    ASSERT_EQ(run("--frames 400"), 0) << output();
    nlohmann::json record = readJson(data() / "HostRecord.json");
    EXPECT_EQ(record["best"]["301"], 1000) << record.dump();
}

TEST_F(DesktopProgram, MenuScreenshotsUnderAnEnglishDesktop) {
    // The menu once the daily reward is collected, the shop's upgrade tab with its texts, then
    // its gems tab with the sandbox prices.
    int frame = 0;
    const std::string script = tapScript({"ShopBt", "DiaTabBt"}, frame);
    freshStart();
    std::ofstream(dir.path() / "taps.txt") << script;
    const auto screens = std::filesystem::path(HF_TEST_OUTPUT) / "screens";
    std::filesystem::create_directories(screens);
    const std::filesystem::path shots[3] = {screens / "desktop_host_menu_english.png",
                                            screens / "desktop_host_shop_upgrades_english.png",
                                            screens / "desktop_host_shop_gems_sandbox.png"};
    std::string args =
        "--frames " + std::to_string(frame) + " --input-script '" + (dir.path() / "taps.txt").string() + "'";
    for (int i = 0; i < 3; ++i)
        args += " --screenshot " + std::to_string(frame - (2 - i) * kTapGap - 1) + ":'" + shots[i].string() + "'";
    ASSERT_EQ(run(args, false), 0) << output();
    for (const auto& file : shots) {
        hf::Picture img = hf::ImageDecode::load(file);
        EXPECT_EQ(img.width, 720) << file;
        EXPECT_EQ(img.height, 1280) << file;
    }
}

}  // namespace
