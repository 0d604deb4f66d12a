// Every resource name the game's code spells out is one the asset build makes: the sources under
// game/ are scanned for string literals naming pictures, sounds and texts, and each is looked up
// in the manifest. A literal the code completes (followed by `+`, or a `...Prefix` constant) only
// needs some manifest entry starting with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/AssetManifest.h"

namespace {

namespace fs = std::filesystem;

const char* const kResourceRoots[] = {"UI/", "Audio/", "170923/", "Courts/", "My/"};

struct NamedResource {
    std::string name;
    bool completed = false;  // the code appends a number or tag to it
    int line = 0;
};

bool isResourceName(const std::string& s) {
    return std::any_of(std::begin(kResourceRoots), std::end(kResourceRoots),
                       [&](const char* root) { return s.rfind(root, 0) == 0; });
}

// The resource-name literals of one C++ source text; comments and character literals are skipped.
std::vector<NamedResource> resourceLiterals(const std::string& src) {
    std::vector<NamedResource> found;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = src.size();
    while (i < n) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) line += src[i++] == '\n';
            i += 2;
        } else if (c == '\'') {
            for (++i; i < n && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            ++i;
        } else if (c == '"') {
            const std::size_t open = i;
            std::string value;
            for (++i; i < n && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < n) ++i;
                value += src[i];
            }
            ++i;
            if (!isResourceName(value)) continue;
            NamedResource r{value, false, line};
            std::size_t after = i;
            while (after < n && (src[after] == ' ' || src[after] == '\t')) ++after;
            r.completed = after < n && src[after] == '+';
            // `kSomethingPrefix = "..."`: a named prefix the code completes where it uses it.
            std::size_t before = open;
            while (before > 0 && std::isspace(static_cast<unsigned char>(src[before - 1]))) --before;
            if (before > 0 && src[before - 1] == '=') {
                std::size_t end = before - 1;
                while (end > 0 && std::isspace(static_cast<unsigned char>(src[end - 1]))) --end;
                const std::string suffix = "Prefix";
                r.completed = r.completed ||
                              (end >= suffix.size() && src.compare(end - suffix.size(), suffix.size(), suffix) == 0);
            }
            found.push_back(r);
        } else {
            ++i;
        }
    }
    return found;
}

fs::path sourceDir() {
    return fs::path(HF_TEST_FIXTURES).parent_path().parent_path();
}

std::vector<std::string> manifestEntries() {
    return testing_support::assetManifest((sourceDir() / "assets" / "manifest.txt").string());
}

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(ResourceNames, ScannerFindsLiteralsAndTheirCompletion) {
    struct Case {
        const char* source;
        std::vector<std::pair<std::string, bool>> expected;  // name, completed
    };
    const Case cases[] = {
        {R"(image("UI/0_main/bg_main");)", {{"UI/0_main/bg_main", false}}},
        {R"(image("UI/0_main/challenge_bt_st" + std::to_string(k));)", {{"UI/0_main/challenge_bt_st", true}}},
        {R"(static constexpr const char* kPicturePrefix = "UI/2_result/x_";)", {{"UI/2_result/x_", true}}},
        {R"(const char* kName = "Audio/1"; auto s = "not/a/resource";)", {{"Audio/1", false}}},
        {"// \"UI/in/a/comment\"\n/* \"Audio/in/a/block\" */ f('\"', \"My/lang\");", {{"My/lang", false}}},
        {R"(f("a \"UI/escaped\" b", "170923/ball" +1);)", {{"170923/ball", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<NamedResource> got = resourceLiterals(c.source);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.expected[i].first);
            EXPECT_EQ(got[i].completed, c.expected[i].second);
        }
    }
}

TEST(ResourceNames, EveryNameInTheGameCodeIsBuilt) {
    const std::vector<std::string> manifest = manifestEntries();
    ASSERT_GT(manifest.size(), 150u);
    const fs::path assets(HF_DEFAULT_ASSET_DIR);
    auto listed = [&](const NamedResource& r) {
        if (std::find(manifest.begin(), manifest.end(), r.name) != manifest.end()) return true;
        // A name completed in code, or a folder ("UI/0_main/"), is the start of built names.
        if (r.completed || (!r.name.empty() && r.name.back() == '/'))
            return std::any_of(manifest.begin(), manifest.end(), [&](const std::string& e) {
                return e.size() > r.name.size() && e.rfind(r.name, 0) == 0;
            });
        // Text resources (the language table) are copied into the asset folder, not listed.
        return fs::is_regular_file(assets / (r.name + ".txt"));
    };

    std::size_t scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir() / "game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        for (const NamedResource& r : resourceLiterals(readFile(entry.path()))) {
            ++scanned;
            EXPECT_TRUE(listed(r)) << fs::relative(entry.path(), sourceDir()).string() << ":" << r.line << " names \""
                                   << r.name << "\"" << (r.completed ? " (completed in code)" : "")
                                   << ", which the asset manifest does not make";
        }
    }
    // The menus alone name well over a hundred pictures; far fewer means the scan went wrong.
    EXPECT_GT(scanned, 100u);
}

}  // namespace
