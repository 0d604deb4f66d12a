// Whole starts of the real program (headless, frames paced to the wall clock) against a local
// server: a European device country opens the consent scene, agreeing reaches the main menu and
// is asked no more; a more-games set from the host shows the wall on the second start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Files.h"
#include "support/ProgramRun.h"
#include "support/SampleServices.h"
#include "support/TempDir.h"

namespace {

int run(const testing_support::TempDir& dir, const std::string& args) {
    return testing_support::exitCode("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(HF_APP_PATH) +
                                     "' --data-dir '" + (dir.path() / "data").string() +
                                     "' --headless --no-host --realtime " + args + " >'" +
                                     (dir.path() / "out.txt").string() + "' 2>&1");
}

// Whether the scene dump lists an active object of that name.
bool has(const std::filesystem::path& dump, const std::string& name) {
    auto text = hf::Files::readText(dump);
    if (!text) return false;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) return false;
    for (const auto& o : j["objects"])
        if (o["name"] == name) return true;
    return false;
}

nlohmann::json settings(const testing_support::TempDir& dir) {
    auto text = hf::Files::readText(dir.path() / "data" / "settings.json");
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

std::string path(const testing_support::TempDir& dir, const char* name) {
    return "'" + (dir.path() / name).string() + "'";
}

}  // namespace

TEST(StartupRun, ConsentIsAskedOnceAndTheConfiguredWallShowsOnTheSecondStart) {
    testing_support::TempDir dir;
    testing_support::SampleServices svc(HF_DEFAULT_ASSET_DIR);
    std::filesystem::create_directories(dir.path() / "data");
    ASSERT_TRUE(
        hf::Files::writeAtomic(dir.path() / "data" / "settings.json", std::string(R"({"device.country": "DE"})")));
    std::ofstream(dir.path() / "host.txt") << "1 MoreManager.NativeMoreSet " << svc.moreSetMessage() << "\n";
    // NEXT on the consent popup's first page, then AGREE on the second.
    std::ofstream(dir.path() / "taps.txt") << "100 down 500 270\n101 up 500 270\n110 down 500 350\n111 up 500 350\n";

    ASSERT_EQ(
        run(dir, "--frames 200 --host-script " + path(dir, "host.txt") + " --input-script " + path(dir, "taps.txt") +
                     " --dump-scene 96:" + path(dir, "a.json") + " --dump-scene 150:" + path(dir, "b.json")),
        0)
        << hf::Files::readText(dir.path() / "out.txt").value_or("");
    EXPECT_TRUE(has(dir.path() / "a.json", "GdprScene"));
    EXPECT_TRUE(has(dir.path() / "a.json", "GdprPopup"));
    EXPECT_TRUE(has(dir.path() / "b.json", "StageSelectManager"));  // the first use opens the menu
    auto s = settings(dir);
    EXPECT_EQ(s["GDPR_AGREE"], 1);
    EXPECT_EQ(s["GDPR_CHECK_ON"], 0);

    ASSERT_EQ(
        run(dir, "--frames 150 --host-script " + path(dir, "host.txt") + " --dump-scene 96:" + path(dir, "c.json")), 0)
        << hf::Files::readText(dir.path() / "out.txt").value_or("");
    EXPECT_FALSE(has(dir.path() / "c.json", "GdprScene"));  // asked no more
    EXPECT_TRUE(has(dir.path() / "c.json", "UIMoregames"));
}

TEST(StartupRun, AFreshStartWithoutHostsReachesTheMenuQuietly) {
    testing_support::TempDir dir;
    ASSERT_EQ(
        run(dir, "--frames 95 --dump-scene 88:" + path(dir, "a.json") + " --dump-scene 91:" + path(dir, "b.json")), 0);
    EXPECT_TRUE(has(dir.path() / "a.json", "Intro"));
    EXPECT_TRUE(has(dir.path() / "b.json", "StageSelectManager"));
    const std::string out = hf::Files::readText(dir.path() / "out.txt").value_or("");
    EXPECT_EQ(out.find("[warn] http"), std::string::npos) << out;
}
