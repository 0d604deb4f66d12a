// The ledger of listed downloads: a service's new list removes the pictures it listed before and
// lists no more, keeps those another service still lists, and never removes a file that is not
// a download, whatever the settings file says.

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/services/DownloadLedger.h"
#include "support/TempDir.h"

using game::DownloadLedger;

TEST(DownloadLedger, ANewListRemovesWhatNoServiceListsAnyMore) {
    testing_support::TempDir dir;
    const std::string data = dir.path().string();
    hf::Settings settings;
    auto make = [&](const char* name) { ASSERT_TRUE(hf::Files::writeAtomic(dir.path() / name, std::string("x"))); };
    auto there = [&](const char* name) { return hf::Files::exists(dir.path() / name); };
    for (const char* n : {"a.png", "b.png", "c.png", "shared.png", "keep.png"}) make(n);

    EXPECT_EQ(
        DownloadLedger::list(settings, data, "more", {"http://h/a.png", "http://h/b.png?v=1", "http://h/shared.png"}),
        0);
    EXPECT_EQ(DownloadLedger::list(settings, data, "cross", {"http://h/p/shared.png", "http://h/c.png"}), 0);
    EXPECT_EQ(DownloadLedger::listed(settings, "more"), (std::vector<std::string>{"a.png", "b.png", "shared.png"}));

    // The wall's new list drops a, b and shared: a and b go, shared stays (the promotions list it).
    EXPECT_EQ(DownloadLedger::list(settings, data, "more", {"http://h/b2.png"}), 2);
    EXPECT_FALSE(there("a.png"));
    EXPECT_FALSE(there("b.png"));
    EXPECT_TRUE(there("shared.png"));
    EXPECT_TRUE(there("keep.png"));  // never listed: not the ledger's
    EXPECT_EQ(DownloadLedger::list(settings, data, "cross", {}), 2);
    EXPECT_FALSE(there("shared.png"));
    EXPECT_FALSE(there("c.png"));
}

TEST(DownloadLedger, ANameThatIsNoDownloadIsNeverRemoved) {
    testing_support::TempDir dir;
    const std::string data = dir.path().string();
    hf::Settings settings;
    for (const char* n : {"BasketBallDataSave.xml", "settings.json", "myIconTxt.png", "x.png"})
        ASSERT_TRUE(hf::Files::writeAtomic(dir.path() / n, std::string("keep")));
    // A hand-edited ledger naming the game's own files (and one that leaves the folder).
    settings.setString(std::string(DownloadLedger::kKeyPrefix) + "more",
                       "BasketBallDataSave.xml\nsettings.json\nmyIconTxt.png\n../x.png\nx.png");
    EXPECT_EQ(DownloadLedger::list(settings, data, "more", {}), 1);
    for (const char* n : {"BasketBallDataSave.xml", "settings.json", "myIconTxt.png"})
        EXPECT_TRUE(hf::Files::exists(dir.path() / n)) << n;
    EXPECT_FALSE(hf::Files::exists(dir.path() / "x.png"));
}
