// The real program against hostile options and files: output paths that are devices, FIFOs or
// folders, missing folders, scripts that are folders or FIFOs, numbers at the float limits, and
// host texts that are not UTF-8 on their way to --state-out and --dump-scene.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/NumberText.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

int run(const std::string& args, const testing_support::TempDir& dir) {
    return testing_support::exitCode("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 '" +
                                     std::string(HF_APP_PATH) + "' --data-dir '" + (dir.path() / "data").string() +
                                     "' " + args + " >'" + (dir.path() / "out.txt").string() + "' 2>&1");
}

std::string output(const testing_support::TempDir& dir) {
    return testing_support::fileText(dir.path() / "out.txt");
}

std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

}  // namespace

TEST(HostileOptions, OutputPathsThatAreDevicesFifosOrFoldersAreRefusedNeverReplaced) {
    testing_support::TempDir dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir.path() / "folder";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* option;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"--state-out", "/dev/full"},     {"--state-out", fifo},     {"--state-out", folder},
        {"--dump-scene 1:", "/dev/null"}, {"--dump-scene 1:", fifo}, {"--dump-scene 1:", folder},
        {"--screenshot 1:", "/dev/full"}, {"--screenshot 1:", fifo}, {"--screenshot 1:", folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + c.path.string());
        const bool shot = std::string(c.option).find("screenshot") != std::string::npos;
        const std::string option = c.option;
        const std::string arg = option.back() == ':' ? option + quoted(c.path) : option + " " + quoted(c.path);
        EXPECT_EQ(run(std::string(shot ? "" : "--headless ") + "--frames 2 " + arg, dir), 2) << output(dir);
        EXPECT_NE(output(dir).find("is not replaced"), std::string::npos) << output(dir);
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(HostileOptions, MissingFoldersAreMadeAlikeForAllThreeOutputs) {
    testing_support::TempDir dir;
    const auto state = dir.path() / "a" / "b" / "state.json";
    const auto dump = dir.path() / "c" / "dump.json";
    const auto shot = dir.path() / "d" / "e" / "shot.png";
    ASSERT_EQ(run("--frames 3 --state-out " + quoted(state) + " --dump-scene 1:" + quoted(dump) +
                      " --screenshot 2:" + quoted(shot),
                  dir),
              0)
        << output(dir);
    EXPECT_TRUE(std::filesystem::is_regular_file(state));
    EXPECT_TRUE(std::filesystem::is_regular_file(dump));
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
}

TEST(HostileOptions, ScriptsThatAreFoldersOrFifosAreErrorsNotHangs) {
    testing_support::TempDir dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string option : {"--input-script", "--host-script"}) {
        for (const auto& path : {dir.path(), fifo}) {
            SCOPED_TRACE(option + " " + path.string());
            EXPECT_EQ(run("--headless --frames 2 " + option + " " + quoted(path), dir), 2) << output(dir);
            EXPECT_NE(output(dir).find("cannot read"), std::string::npos) << output(dir);
        }
    }
}

TEST(HostileOptions, NumbersInScriptsParseTheSameWayEverywhere) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"360", 360.0f},
        {"-2.5", -2.5f},
        {"+7", 7.0f},
        {"1e-45", 1e-45f},
        {"1e-400", 0.0f},
        {"1e39", 3.40282347e38f},
        {"-1e400", -3.40282347e38f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hf::NumberText::parseFloat(c.text), c.value);
    }
    // The program's input script reads them so too.
    testing_support::TempDir dir;
    const auto good = dir.path() / "good.txt", bad = dir.path() / "bad.txt";
    std::ofstream(good) << "1 down 1e-45 1e39\n2 up 360 200\n";
    std::ofstream(bad) << "1 down nan 100\n";
    EXPECT_EQ(run("--headless --frames 3 --input-script " + quoted(good), dir), 0) << output(dir);
    EXPECT_EQ(run("--headless --frames 3 --input-script " + quoted(bad), dir), 2) << output(dir);
    EXPECT_NE(output(dir).find("line 1"), std::string::npos) << output(dir);
}

TEST(HostileOptions, HostTextsThatAreNotUtf8ReachStateOutAndSceneDumpsAsValidJson) {
    testing_support::TempDir dir;
    const auto script = dir.path() / "host.txt";
    std::ofstream(script) << "1 hNetworkMessage.PlayerName B\xff\xfeob\n1 hNetworkMessage.OppName \xc3\n";
    const auto state = dir.path() / "state.json";
    const auto dump = dir.path() / "dump.json";
    ASSERT_EQ(run("--headless --frames 4 --host-script " + quoted(script) + " --state-out " + quoted(state) +
                      " --dump-scene 3:" + quoted(dump),
                  dir),
              0)
        << output(dir);
    std::ifstream s(state);
    const nlohmann::json j = nlohmann::json::parse(s);
    EXPECT_EQ(j["sMyName"], "B\xEF\xBF\xBD\xEF\xBF\xBDob");
    EXPECT_EQ(j["sOppName"], "\xEF\xBF\xBD");
    std::ifstream d(dump);
    nlohmann::json parsed;
    EXPECT_NO_THROW(parsed = nlohmann::json::parse(d));
}
