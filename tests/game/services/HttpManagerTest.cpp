// The request service and its downloads against a real server on 127.0.0.1: request numbers,
// handlers, the cache file rules, and downloads that must write nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/services/DownloadName.h"
#include "game/services/HttpManager.h"
#include "game/services/ImageLoader.h"
#include "support/GameHarness.h"
#include "support/TestHttpServer.h"

using game::HttpManager;
using testing_support::GameHarness;
using testing_support::TestHttpServer;

namespace {

// Runs the request service, the picture loader and the intro against a local server, and judges
// them by what reaches the handlers and what lies on disk. Get and Post carry a number chosen by
// the caller, which comes back with the result to the registered handlers; Download instead tells
// its own callback whether a file was written. Tests start requests, step frames until the results
// are in, and only then check. Those about unwanted writes compare a listing of the whole folder
// tree taken before with one taken after.
struct ServiceFixture : ::testing::Test {
    TestHttpServer server;          // outlives the engine, whose connections close first
    testing_support::TempDir root;  // the data folder sits inside, so writes beside it show
    GameHarness h{root.path() / "data"};
    HttpManager& http() { return HttpManager::Instance(h.scene()); }
    bool stepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        return testing_support::stepUntil([&] { h.step(); }, done, seconds);
    }
    // Every file in and around the data folder.
    std::set<std::string> filesAround() {
        std::set<std::string> out;
        // Lists paths of regular files only: a new folder or a changed content does not alter the
        // set, so tests that care about content read the file itself.
        for (auto& e : std::filesystem::recursive_directory_iterator(root.path()))
            if (e.is_regular_file()) out.insert(e.path().string());
        return out;
    }
    std::string dataFile(const std::string& name) { return (h.dataDir() / name).string(); }
};

}  // namespace

TEST_F(ServiceFixture, TwoRequestsAnsweredInReverseOrderReachEveryHandlerOnceWithTheirNumbers) {
    // The first answer is held until the second one has reached the handlers.
    std::atomic<bool> secondReceived{false};
    server.server().Get("/first", [&](const httplib::Request&, httplib::Response& res) {
        // Waits at most 500 x 5 ms = 2.5 s, well inside the 5 s that stepUntil allows, so a lost
        // second answer shows up as a wrong order and not as a hang.
        for (int i = 0; i < 500 && !secondReceived; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("one", "text/plain");
    });
    server.serve("/second", "two", "text/plain");
    std::vector<std::pair<int, std::string>> a, b;
    http().addOnHttpResponse([&](int id, const hf::HttpResult& r) {
        a.emplace_back(id, r.text());
        // Releases the first answer only once the second has been delivered here, which forces the
        // reverse order. The flag is atomic because the server's handler reads it on another
        // thread.
        if (id == 1) secondReceived = true;
    });
    http().addOnHttpResponse([&](int id, const hf::HttpResult& r) { b.emplace_back(id, r.text()); });
    http().Get(0, server.url("/first"));
    http().Get(1, server.url("/second"));
    ASSERT_TRUE(stepUntil([&] { return a.size() == 2; }));
    // Extra frames give a repeated delivery the chance to appear; stopping at two entries would
    // not reveal a third.
    h.step(10);
    const std::vector<std::pair<int, std::string>> expected{{1, "two"}, {0, "one"}};
    EXPECT_EQ(a, expected);
    EXPECT_EQ(b, expected);
}

TEST_F(ServiceFixture, AFinishedRequestWithNoHandlerIsReleasedAndARemovedHandlerHearsNothing) {
    server.serve("/a", "a");
    int heard = 0;
    int handle = http().addOnHttpResponse([&](int, const hf::HttpResult&) { ++heard; });
    http().removeOnHttpResponse(handle);
    http().Get(7, server.url("/a"));
    // The hit alone only shows that the server was reached; running() at 0 shows that the finished
    // request was also let go.
    ASSERT_TRUE(stepUntil([&] { return server.hits("/a") == 1 && h.engine().http().running() == 0; }));
    EXPECT_EQ(heard, 0);
}

TEST_F(ServiceFixture, AnEmptyBodyKeepsTheOldFileAndTheLaterOfTwoDownloadsWins) {
    server.serve("/pics/keep.png", "");
    ASSERT_TRUE(hf::Files::writeAtomic(dataFile("keep.png"), std::string("old")));
    std::vector<bool> written;
    http().Download(server.url("/pics/keep.png"), http(), [&](bool w) { written.push_back(w); });
    ASSERT_TRUE(stepUntil([&] { return written.size() == 1; }));
    EXPECT_FALSE(written[0]);
    EXPECT_EQ(hf::Files::readText(dataFile("keep.png")), "old");

    // The server's handler reads this by reference, so it is changed only after the earlier
    // download has reported back.
    std::string body = "first";
    server.server().Get("/pics/same.png",
                        [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "image/png"); });
    http().Download(server.url("/pics/same.png"), http(), [&](bool w) { written.push_back(w); });
    ASSERT_TRUE(stepUntil([&] { return written.size() == 2; }));
    body = "second";
    // The query is not part of the file name, so this lands on same.png again and replaces
    // "first".
    http().Download(server.url("/pics/same.png?v=2"), http(), [&](bool w) { written.push_back(w); });
    ASSERT_TRUE(stepUntil([&] { return written.size() == 3; }));
    EXPECT_EQ(hf::Files::readText(dataFile("same.png")), "second");
    // One file, no temporary left beside it.
    int files = 0;
    // Matches by substring, so a leftover whose name merely contains same.png would be counted
    // too.
    for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
        if (e.path().filename().string().find("same.png") != std::string::npos) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ServiceFixture, DownloadsThatMustNotWriteLeaveTheFoldersAsTheyWere) {
    // Has a real body, so a URL below that was wrongly resolved to /x.png would leave a file
    // behind.
    server.serve("/x.png", "not written");
    server.serve("/err/x.png", "error page", "text/html", 500);
    server.serve("/big/x.png", std::string(4096, 'b'));
    testing_support::SilentPort silent;
    hf::HttpLimits limits;
    // Keeps the silent port from holding the test for long: that request ends after 800 ms. The
    // 1024-byte limit is what makes the 4096-byte body too large.
    limits.totalTimeoutMs = 800;
    limits.maxBodyBytes = 1024;
    h.engine().http().setLimits(limits);
    // The first four fail in transfer: an error status, a body over the limit, a refused
    // connection and no answer at all. The last three have no usable file name, since their last
    // segment is ".." or empty.
    const std::string cases[] = {
        server.url("/err/x.png"),
        server.url("/big/x.png"),
        "http://127.0.0.1:" + std::to_string(testing_support::refusedPort()) + "/x.png",
        "http://" + silent.host() + "/x.png",
        server.url("/.."),
        server.url("/a/../../x.png/.."),
        server.url("/pics/"),
    };
    const auto before = filesAround();
    int finished = 0;
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        http().Download(url, http(), [&](bool w) {
            EXPECT_FALSE(w);
            ++finished;
        });
    }
    // Every download must report back, including those refused for their name; a silent refusal
    // would leave the count short of seven.
    ASSERT_TRUE(stepUntil([&] { return finished == static_cast<int>(std::size(cases)); }));
    EXPECT_EQ(filesAround(), before);
    EXPECT_FALSE(hf::Files::exists(dataFile("x.png")));
}

TEST_F(ServiceFixture, ATraversingUrlTailIsReducedToItsBaseNameInsideTheDataFolder) {
    server.serve("/x.png", "inside");
    const auto before = filesAround();
    std::vector<bool> written;
    // The file is named by the last segment only (no query), so it lands in the data folder.
    for (const char* tail : {"/a/../../x.png", "/x.png?/../../x.png/.."})
        http().Download(server.url(tail), http(), [&](bool w) { written.push_back(w); });
    ASSERT_TRUE(stepUntil([&] { return written.size() == 2; }));
    EXPECT_EQ(written, (std::vector<bool>{true, true}));
    EXPECT_EQ(hf::Files::readText(dataFile("x.png")), "inside");
    auto after = filesAround();
    // Takes out the one expected file, so whatever else differs is a stray write.
    after.erase(dataFile("x.png"));
    EXPECT_EQ(after, before);
}

TEST_F(ServiceFixture, ADownloadWhoseOwnerIsGoneWritesNothing) {
    server.serve("/owned.png", "bytes");
    hf::GameObject& element = h.scene().createObject("Loader");
    auto& loader = element.addComponent<game::ImageLoader>();
    loader.Start_ImageLoad(server.url("/owned.png"));
    // Destroyed before any frame is stepped, while the download is under way: the request still
    // reaches the server, but its result no longer has an owner.
    h.scene().destroyImmediate(element);
    ASSERT_TRUE(stepUntil([&] { return server.hits("/owned.png") == 1; }));
    // The server counts the hit before the answer is handled on this side, so a few frames must
    // pass before a missing file proves anything.
    h.step(20);
    EXPECT_FALSE(hf::Files::exists(dataFile("owned.png")));

    // The same URL with a living owner does write the file, so the absence above came from the
    // lost owner and not from the address.
    auto& second = h.scene().createObject("Loader2").addComponent<game::ImageLoader>();
    second.Start_ImageLoad(server.url("/owned.png"));
    ASSERT_TRUE(stepUntil([&] { return hf::Files::exists(dataFile("owned.png")); }));
}

TEST(DownloadNameTest, KeepsOnlyASafeBaseName) {
    struct Case {
        const char* url;
        const char* name;  // nullptr: no name
    };
    // The query and fragment go first, so "a.png?x=1/2" gives a.png and not 2. A backslash, a
    // colon or a leading dot rejects the name outright; nothing is trimmed to make it fit.
    // Reserved names match as a whole and in any letter case, so MYICONTXT.PNG is refused while
    // myIconTxt2.png passes. An accepted name keeps its own case, as A.PNG does.
    const Case cases[] = {
        {"http://h/icons/a.png", "a.png"},
        {"http://h/a.png?x=1/2", "a.png"},
        {"http://h/a.png#frag", "a.png"},
        {"http://h/..", nullptr},
        {"http://h/.", nullptr},
        {"http://h/dir/", nullptr},
        {"http://h/.hidden.png", nullptr},
        {"http://h/a\\..\\b.png", nullptr},
        {"http://h/BasketBallDataSave.xml", nullptr},
        {"http://h/settings.json", nullptr},
        {"http://h/c:x.png", nullptr},
        // Only pictures, and never the ones the host leaves for the game, in any letter case.
        {"http://h/HostRecord.json", nullptr},
        {"http://h/onlinePlayerId.txt", nullptr},
        {"http://h/settings.json.damaged", nullptr},
        {"http://h/x/myIconTxt.png", nullptr},
        {"http://h/MYICONTXT.PNG", nullptr},
        {"http://h/oppIcon.png?v=2", nullptr},
        {"http://h/a.gif", nullptr},
        {"http://h/png", nullptr},
        {"http://h/.png", nullptr},
        {"http://h/A.PNG", "A.PNG"},
        {"http://h/b.jpeg", "b.jpeg"},
        {"http://h/c.jpg", "c.jpg"},
        {"http://h/d.webp", "d.webp"},
        {"http://h/myIconTxt2.png", "myIconTxt2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto name = game::DownloadName::baseName(c.url);
        if (c.name)
            EXPECT_EQ(name, std::string(c.name));
        else
            EXPECT_FALSE(name.has_value());
    }
    EXPECT_EQ(game::DownloadName::localPath("/data", "http://h/i/a.png"), std::string("/data/a.png"));
}

TEST_F(ServiceFixture, TheIntroFetchesThePushTopicFileIntoTheCacheOnlyWithAContentHost) {
    server.serve("/Firebase_Topic_Push/firebase_topic_push.json", R"({"topics":["notion_ko"]})");
    h.load(0);  // the intro, without a content host
    h.step(10);
    // Without a host the intro does not even create the HTTP client.
    EXPECT_FALSE(h.engine().httpCreated());
    // Set before the intro is loaded again, since it is that second load which fetches the file.
    h.engine().settings().setString("services.contentHost", server.host());
    h.load(0);
    // The file gets a fixed name in the cache folder, not the last segment of its URL; by the
    // picture rules above a .json would have no name at all.
    ASSERT_TRUE(stepUntil([&] { return hf::Files::exists(h.dataDir() / "cache" / "topic_push.json"); }));
    EXPECT_EQ(hf::Files::readText(h.dataDir() / "cache" / "topic_push.json"), R"({"topics":["notion_ko"]})");
}

TEST_F(ServiceFixture, APostSendsItsFormAndReachesTheHandlers) {
    std::string seen;
    server.server().Post("/post", [&](const httplib::Request& req, httplib::Response& res) {
        seen = req.get_param_value("id") + "," + req.get_param_value("lang");
        res.set_content("done", "text/plain");
    });
    std::vector<std::pair<int, std::string>> heard;
    http().addOnHttpResponse([&](int id, const hf::HttpResult& r) { heard.emplace_back(id, r.text()); });
    // The ampersand in "a&b" must be escaped in the form, or the server would read id as "a" and
    // take "b" for another field.
    http().Post(5, server.url("/post"), {{"id", "a&b"}, {"lang", "zh_cn"}});
    // The server fills seen before it answers, so it is read only after the answer has been heard.
    ASSERT_TRUE(stepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0], (std::pair<int, std::string>{5, "done"}));
    EXPECT_EQ(seen, "a&b,zh_cn");
}
