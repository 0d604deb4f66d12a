// Pictures queued ahead of a screen: every picture file of the named folder, by resource name, in
// name order; other files, missing folders and names that climb out of the asset folder queue
// nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> drain(hf::Resources& res) {
    std::vector<std::string> out;
    for (std::string path; res.nextPrefetch(path);) out.push_back(path);
    return out;
}

TEST(ResourcesPrefetch, QueuesThePicturesOfAFolderOnly) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "UI/menu/sub");
    for (const char* f :
         {"UI/menu/b.png", "UI/menu/a.jpg", "UI/menu/c.webp", "UI/menu/notes.txt", "UI/menu/sub/d.png", "UI/other.png"})
        std::ofstream(dir.path() / f) << "x";
    hf::Resources res(dir.path());

    res.prefetchPictures("UI/menu/");
    EXPECT_EQ(drain(res), (std::vector<std::string>{"UI/menu/a", "UI/menu/b", "UI/menu/c"}));

    for (const char* bad : {"UI/none/", "../", "/tmp", ""}) {
        res.prefetchPictures(bad);
        EXPECT_TRUE(drain(res).empty()) << bad;
    }
}

}  // namespace
