// Atomic file replacement and the settings store.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "support/TempDir.h"

using testing_support::TempDir;

TEST(FilesTest, AtomicWriteReplacesWholeOrNotAtAll) {
    TempDir dir;
    auto file = dir.path() / "save.xml";
    ASSERT_TRUE(hf::Files::writeAtomic(file, std::string("old")));
    ASSERT_TRUE(hf::Files::writeAtomic(file, std::string("new contents")));
    EXPECT_EQ(*hf::Files::readText(file), "new contents");

    // A folder that refuses writes: the write fails and the old file stays whole.
    if (geteuid() != 0) {  // root ignores permissions
        chmod(dir.path().c_str(), 0500);
        EXPECT_FALSE(hf::Files::writeAtomic(file, std::string("lost")));
        chmod(dir.path().c_str(), 0700);
        EXPECT_EQ(*hf::Files::readText(file), "new contents");
    }
    // A target that cannot be replaced (a folder in its place) fails the same way.
    auto blocked = dir.path() / "blocked";
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(hf::Files::writeAtomic(blocked, std::string("x")));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "temporary file left behind";
}

TEST(SettingsTest, SavesOnEveryWriteAndSurvivesDamage) {
    TempDir dir;
    auto file = dir.path() / "settings.json";
    {
        hf::Settings s(file);
        s.setInt("GDPR_AGREE", 1);
        s.setString("lang", "en");
    }
    hf::Settings again(file);
    EXPECT_EQ(again.getInt("GDPR_AGREE"), 1);
    EXPECT_EQ(again.getString("lang"), "en");
    EXPECT_EQ(again.getInt("lang", -1), -1);  // wrong kind reads as the fallback
    EXPECT_EQ(again.getString("missing", "dflt"), "dflt");

    ASSERT_TRUE(hf::Files::writeAtomic(file, std::string("{not json")));
    hf::Settings damaged(file);
    EXPECT_FALSE(damaged.hasKey("lang"));
    EXPECT_TRUE(hf::Files::exists(file.string() + ".damaged"));
}
