// Two real programs, headless and online through a real hoopflick-matchd and redis-server on
// 127.0.0.1, play a versus match to its result: one flicks balls, both leave through the result
// screen, and the coins they write at exit must agree with the settlement table. Taps and flicks are found from scene
// dumps of earlier (deterministic, offline) runs of the same start. The match runs in real time, so the test takes a
// little over a minute.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/MatchServerProcess.h"
#include "support/RedisServer.h"
#include "support/TempDir.h"

namespace {

constexpr int kMenuFrame = 160;  // the intro is over and the main menu has started
constexpr int kTapGap = 40;      // frames between taps
constexpr long long kCoins = 100000;

class OnlineProgram : public ::testing::Test {
protected:
    testing_support::TempDir dir;

    // A player who has played ten versus matches (so the search asks for a human), on `folder`.
    void seed(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        testing_support::GameHarness h(folder);
        auto& store = game::hDataManager::getInstance(h.scene());
        store.LoadData();
        store.iCoin = kCoins;
        store.iMultiTotalCount = 10;
        store.iMultiPlayWinCount = 5;
        store.SaveData();
    }
    std::string command(const std::filesystem::path& folder, const std::string& args, const std::string& out) {
        return "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 USER=tester SDL_AUDIODRIVER=dummy '" +
               std::string(HF_APP_PATH) + "' --headless --data-dir '" + folder.string() + "' " + args + " >'" +
               (dir.path() / out).string() + "' 2>&1";
    }
    int run(const std::filesystem::path& folder, const std::string& args) {
        int status = std::system(command(folder, args, "out.txt").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output(const std::string& name = "out.txt") {
        std::ifstream f(dir.path() / name);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    static nlohmann::json readJson(const std::filesystem::path& file) {
        std::ifstream f(file);
        return nlohmann::json::parse(f, nullptr, false);
    }
    static const nlohmann::json* find(const nlohmann::json& dump, const std::string& name) {
        if (!dump.is_object() || !dump.contains("objects")) return nullptr;
        for (const auto& o : dump["objects"])
            if (o.is_object() && o.value("name", "") == name) return &o;
        return nullptr;
    }
    static std::string tap(int frame, float x, float y) {
        std::ostringstream s;
        s << frame << " down " << x << " " << y << "\n" << frame + 2 << " up " << x << " " << y << "\n";
        return s.str();
    }
    // An offline run of `script` on a freshly seeded folder with a dump at each of `frames`.
    std::vector<nlohmann::json> dumpsAt(const std::string& script, const std::vector<int>& frames) {
        const auto folder = dir.path() / "probe";
        seed(folder);
        std::ofstream(dir.path() / "probe.txt") << script;
        std::string dumps;
        for (int f : frames)
            dumps += " --dump-scene " + std::to_string(f) + ":'" +
                     (dir.path() / ("dump" + std::to_string(f))).string() + ".json'";
        EXPECT_EQ(run(folder, "--frames " + std::to_string(frames.back() + 1) + " --input-script '" +
                                  (dir.path() / "probe.txt").string() + "'" + dumps),
                  0)
            << output();
        std::vector<nlohmann::json> out;
        for (int f : frames) out.push_back(readJson(dir.path() / ("dump" + std::to_string(f) + ".json")));
        return out;
    }
    nlohmann::json dumpAt(const std::string& script, int frame) {
        nlohmann::json d = dumpsAt(script, {frame}).front();
        EXPECT_TRUE(d.is_object()) << "no scene dump at frame " << frame << ": " << output();
        return d;
    }
    // Appends a tap on `name` as seen at `frame` after `script`.
    bool tapOn(std::string& script, const std::string& name, int frame) {
        nlohmann::json d = dumpAt(script, frame);
        const nlohmann::json* o = find(d, name);
        if (!o) {
            ADD_FAILURE() << name << " is not on screen at frame " << frame;
            return false;
        }
        script += tap(frame, (*o)["rect"][0], (*o)["rect"][1]);
        return true;
    }
};

TEST_F(OnlineProgram, TwoHeadlessProgramsPlayEachOtherAndSettleAlike) {
    testing_support::RedisServer redis;
    if (!redis.installed()) GTEST_SKIP() << redis.whyNot();
    ASSERT_TRUE(redis.available()) << redis.whyNot();
    testing_support::MatchServerProcess server(redis.url());
    ASSERT_TRUE(server.available()) << server.whyNot();

    // The daily reward's OK, the versus tab, court 1.
    std::string taps;
    int frame = kMenuFrame;
    for (const char* name : {"OkBt", "MultiTabBt", "MultiStage1"}) {
        ASSERT_TRUE(tapOn(taps, name, frame));
        frame += kTapGap;
    }
    // The coins once the daily reward is taken, before any stake.
    long long base = 0;
    {
        const auto folder = dir.path() / "probe";
        seed(folder);
        std::ofstream(dir.path() / "probe.txt") << taps.substr(0, taps.find('\n', taps.find('\n') + 1) + 1);
        ASSERT_EQ(run(folder, "--frames " + std::to_string(kMenuFrame + kTapGap) + " --input-script '" +
                                  (dir.path() / "probe.txt").string() + "' --state-out '" +
                                  (dir.path() / "base.json").string() + "'"),
                  0);
        base = readJson(dir.path() / "base.json")["iCoin"].get<long long>();
    }
    // Offline the desktop host gives the computer after a few seconds: that run shows where the
    // balls rest during a match, when the result screen is up, and where its exit button is.
    std::vector<int> frames;
    for (int f = frame + 600; f < frame + 60 * 75; f += 300) frames.push_back(f);
    const std::vector<nlohmann::json> dumps = dumpsAt(taps, frames);
    int resultFrame = -1;
    const nlohmann::json* inMatch = nullptr;
    const nlohmann::json* exitBt = nullptr;
    for (std::size_t i = 0; i < dumps.size() && resultFrame < 0; ++i) {
        const nlohmann::json* ball = find(dumps[i], "Ball_4");
        if (!inMatch && ball && ball->contains("screen")) inMatch = ball;
        if ((exitBt = find(dumps[i], "ExitBt"))) resultFrame = frames[i];
    }
    ASSERT_GE(resultFrame, 0) << "the offline match never reached its result";
    ASSERT_TRUE(inMatch);
    ASSERT_TRUE(exitBt);
    const float bx = (*inMatch)["screen"][0], by = (*inMatch)["screen"][1];

    // Online: both leave the result screen well after the offline result time; a flicks balls.
    const int exitFrame = resultFrame + 240;
    std::string flicker = taps, idle = taps;
    for (int f = frame + 300; f < resultFrame - 300; f += 90) {
        std::ostringstream s;
        s << f << " down " << bx << " " << by << "\n";
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            s << f + i << " move " << bx + (360.0f - bx) * t << " " << by + (680.0f - by) * t << "\n";
        }
        s << f + 7 << " up 360 680\n";
        flicker += s.str();
    }
    for (std::string* script : {&flicker, &idle}) *script += tap(exitFrame, (*exitBt)["rect"][0], (*exitBt)["rect"][1]);
    std::ofstream(dir.path() / "a.txt") << flicker;
    std::ofstream(dir.path() / "b.txt") << idle;
    seed(dir.path() / "a");
    seed(dir.path() / "b");
    auto online = [&](const char* who) {
        const std::string args = "--match-server " + server.url() + " --frames " + std::to_string(exitFrame + 60) +
                                 " --input-script '" + (dir.path() / (std::string(who) + ".txt")).string() +
                                 "' --state-out '" + (dir.path() / (std::string(who) + ".json")).string() + "'";
        return command(dir.path() / who, args, std::string(who) + ".out");
    };
    int codeA = -1, codeB = -1;
    std::thread ta([&] { codeA = std::system(online("a").c_str()); });
    std::thread tb([&] { codeB = std::system(online("b").c_str()); });
    ta.join();
    tb.join();
    ASSERT_EQ(codeA, 0) << output("a.out");
    ASSERT_EQ(codeB, 0) << output("b.out");
    nlohmann::json a = readJson(dir.path() / "a.json"), b = readJson(dir.path() / "b.json");
    ASSERT_TRUE(a.is_object() && b.is_object());

    // Both counted one human match; their scores mirror each other; the coins follow the table.
    EXPECT_EQ(a["iMultiTotalCount"], 11);
    EXPECT_EQ(b["iMultiTotalCount"], 11);
    // Each met the other (the computer has names of its own), and the match started on both.
    EXPECT_EQ(a["sOppName"], "tester");
    EXPECT_EQ(b["sOppName"], "tester");
    EXPECT_NE(output("a.out").find(" starts"), std::string::npos) << output("a.out") << server.log();
    EXPECT_NE(output("b.out").find(" starts"), std::string::npos) << output("b.out");
    // Each kept the identity the server issued it, readable by its user alone.
    for (const char* who : {"a", "b"}) {
        const auto file = dir.path() / who / "matchIdentity.json";
        EXPECT_TRUE(std::filesystem::exists(file)) << who;
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    const int aWins = a["iMultiPlayWinCount"].get<int>() - 5, bWins = b["iMultiPlayWinCount"].get<int>() - 5;
    EXPECT_LE(aWins + bWins, 1);
    const long long aCoins = a["iCoin"], bCoins = b["iCoin"];
    if (aWins == 1) {
        EXPECT_EQ(aCoins, base - 500 + 1000);
        EXPECT_EQ(bCoins, base - 500);
    } else if (bWins == 1) {
        EXPECT_EQ(aCoins, base - 500);
        EXPECT_EQ(bCoins, base - 500 + 1000);
    } else {
        EXPECT_EQ(aCoins, base);  // a draw refunds the stake
        EXPECT_EQ(bCoins, base);
    }
    EXPECT_EQ(b["iEnemyScore"].get<int>() > a["iEnemyScore"].get<int>(), aWins == 1);
}

}  // namespace

namespace {

TEST_F(OnlineProgram, AMalformedOrRedisMatchServerIsRefusedAndNeverShowsAPassword) {
    const auto folder = dir.path() / "data";
    std::filesystem::create_directories(folder);
    const struct {
        const char* args;
        int exitCode;
    } cases[] = {
        {"--match-server redis://player:hunter2@host:6379", 2},
        {"--match-server http://host:6379", 2},
        {"--match-server ws://host:99999", 2},
        {"--no-host --match-server ws://127.0.0.1:7878", 2},
        {"--match-server", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(folder, std::string("--frames 2 ") + c.args), c.exitCode);
        EXPECT_EQ(output().find("hunter2"), std::string::npos) << output();
    }
    // A Redis address is refused with a line that says what the game talks to.
    run(folder, "--frames 2 --match-server redis://127.0.0.1:6379");
    EXPECT_NE(output().find("talks to a match server"), std::string::npos) << output();
    // A bad settings key is a log line; the game plays on against the computer.
    std::ofstream(folder / "settings.json") << R"({"match.server": "redis://player:hunter2@"})";
    EXPECT_EQ(run(folder, "--frames 2"), 0) << output();
    EXPECT_NE(output().find("match.server"), std::string::npos) << output();
    EXPECT_EQ(output().find("hunter2"), std::string::npos) << output();
}

}  // namespace
