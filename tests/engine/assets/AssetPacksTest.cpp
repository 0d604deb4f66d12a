// Packs that arrive after the start: asked for once, noticed when every file is there, and
// told to the listeners once; a table that is not one is refused; without a table all is here.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPacks.h"
#include "support/TempDir.h"

namespace {

// Checks how packs named in a table go from absent to arrived, using real files in a temporary
// folder. touch() creates those files, making the parent folders first because a stream cannot. A
// request reaches the fetcher, but only poll() notices the files and calls the arrival hooks, so
// each test step writes files and then polls.
void touch(const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(AssetPacks, APackIsFetchedOnceAndArrivesWhenAllItsFilesAreThere) {
    testing_support::TempDir dir;
    const std::string a = (dir.path() / "Courts/floor2.png").string();
    const std::string b = (dir.path() / "Audio/t2.ogg").string();
    hf::AssetPacks packs;
    // The raw string is cut open to insert the full temporary paths, so the table names the same
    // files that touch() writes later.
    ASSERT_TRUE(packs.parseTable(R"({"packs": {"court2": {"url": "packs/court2.1.data",
        "files": [[")" + a + R"(", 0, 1], [")" +
                                 b + R"(", 1, 1]]}}})"));
    std::vector<std::string> fetched, arrived;
    packs.setFetcher([&](const std::string& p) { fetched.push_back(p); });
    packs.addArrivalHook([&](const std::string& p) { arrived.push_back(p); });

    EXPECT_TRUE(packs.ready("court1")) << "a pack the table does not name is here";
    EXPECT_EQ(packs.packOf(b), "court2");
    EXPECT_EQ(packs.packOf(dir.path().string() + "/other"), "");
    EXPECT_FALSE(packs.ready("court2"));
    packs.request("court2");
    // A second request while the first is still outstanding must not reach the fetcher.
    packs.request("court2");
    EXPECT_EQ(fetched, std::vector<std::string>{"court2"});
    EXPECT_TRUE(packs.waiting());

    touch(a);
    packs.poll();
    EXPECT_TRUE(arrived.empty()) << "half a pack has not arrived";
    touch(b);
    packs.poll();
    // The extra poll shows that an arrival is told once, not on every poll that finds the files.
    packs.poll();
    EXPECT_EQ(arrived, std::vector<std::string>{"court2"});
    EXPECT_FALSE(packs.waiting());
    EXPECT_TRUE(packs.ready("court2"));
    packs.request("court2");
    EXPECT_EQ(fetched.size(), 1u) << "a pack that is here is not fetched again";
}

TEST(AssetPacks, ATableThatIsNotOneIsRefusedAndAMissingOneMeansAllIsHere) {
    testing_support::TempDir dir;
    hf::AssetPacks packs;
    // In turn: empty text, a root that is no object, packs that are no object, a file entry
    // holding a number, and a pack without files.
    for (const char* bad :
         {"", "[]", R"({"packs": 3})", R"({"packs": {"a": {"files": [[7]]}}})", R"({"packs": {"a": {}}})"})
        EXPECT_FALSE(packs.parseTable(bad)) << bad;
    EXPECT_FALSE(packs.loadTable(dir.path() / "packs.json"));
    EXPECT_TRUE(packs.ready("court1"));
    int fetched = 0;
    packs.setFetcher([&](const std::string&) { ++fetched; });
    // With no table loaded every pack counts as ready, so the request has nothing to fetch.
    packs.request("court1");
    EXPECT_EQ(fetched, 0);
    EXPECT_FALSE(packs.waiting());
}

}  // namespace
