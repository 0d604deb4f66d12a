// The start-up sweep of what interrupted writes leave: every writeAtomic() temporary in the data
// folder, whatever file it was for, and the old ones in the shared cache folder; nothing else.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "support/TempDir.h"

using testing_support::TempDir;

TEST(TemporarySweep, TemporariesOfEveryFileGoAtStartAndOtherFilesStay) {
    TempDir dir;
    const auto data = dir.path() / "data", cache = dir.path() / "cache";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(cache);
    auto make = [](const std::filesystem::path& p) { ASSERT_TRUE(hf::Files::writeAtomic(p, std::string("x"))); };
    // The pattern is a leading dot, the target's name, ".tmp" and digits at the very end. The last
    // entry has ".tmp" in the target's name too, which must not confuse the match.
    const char* leftovers[] = {".BasketBallDataSave.xml.tmp12", ".settings.json.tmp3", ".HostRecord.json.tmp445",
                               ".onlinePlayerId.txt.tmp9",      ".oppIcon.png.tmp100", ".myIconTxt.png.tmp7",
                               ".icon3.png.tmp555555",          ".a.tmp.png.tmp1"};
    // Near misses, which must survive: ".x.tmp" has no digits, ".x.tmpabc" has letters in their
    // place, and "a.tmp5" and "notes.tmp12" lack the leading dot.
    const char* keep[] = {
        "BasketBallDataSave.xml", "icon3.png", ".hidden", ".x.tmp", ".x.tmpabc", "a.tmp5", "notes.tmp12",
        "settings.json.damaged"};
    for (const char* n : leftovers) make(data / n);
    for (const char* n : keep) make(data / n);
    make(cache / ".topic_push.json.tmp42");  // just written by another run: stays
    make(cache / ".old.json.tmp43");
    // In the cache folder age decides, since another run may be in the middle of a write there.
    // Five minutes counts as old; the file made a moment ago does not.
    std::filesystem::last_write_time(cache / ".old.json.tmp43",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    {
        hf::EngineConfig config;
        config.dataDir = data;
        config.cacheDir = cache;
        // Constructing the engine is enough to run the sweep; no frame is needed.
        hf::Engine engine(config);
    }
    for (const char* n : leftovers) EXPECT_FALSE(std::filesystem::exists(data / n)) << n;
    for (const char* n : keep) EXPECT_TRUE(std::filesystem::exists(data / n)) << n;
    EXPECT_TRUE(std::filesystem::exists(cache / ".topic_push.json.tmp42"));
    EXPECT_FALSE(std::filesystem::exists(cache / ".old.json.tmp43"));
}

TEST(TemporarySweep, AFinishedWriteLeavesNoTemporaryWhetherItWorkedOrNot) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "folder-in-the-way");
    EXPECT_TRUE(hf::Files::writeAtomic(dir.path() / "a.json", std::string("1")));
    EXPECT_TRUE(hf::Files::writeAtomic(dir.path() / "a.json", std::string("2")));
    // A file can't take the place of a folder, so this write fails at its target, and the loop
    // below shows that the failure left no temporary beside it.
    EXPECT_FALSE(hf::Files::writeAtomic(dir.path() / "folder-in-the-way", std::string("3")));
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(hf::Files::writeAtomic(dir.path() / "missing" / "b.json", std::string("4")));
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(hf::Files::isTemporaryName(e.path().filename().string())) << e.path();
}
