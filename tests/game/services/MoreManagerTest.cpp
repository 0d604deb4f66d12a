// The more-games wall's data: the more set message, the description's filters, the picture
// downloads and their verification, installed games and the show decision, against a real
// server on 127.0.0.1.

#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "game/services/MoreManager.h"
#include "support/GameHarness.h"
#include "support/SampleServices.h"
#include "support/TestHttpServer.h"
#include "support/TestPictures.h"

using game::MoreManager;
using testing_support::GameHarness;
using testing_support::TestHttpServer;

namespace {

// Serves a generated description and generated pictures from a local HTTP server, so the tests
// drive the manager through real downloads. configure() publishes a description, sends the more
// set message and waits until everything settles; the tests then read the manager's fields, the
// files in the data directory and the request counts. The description, the broken names and the
// counts are shared with the server's handlers, so both sides take the mutex.
struct MoreFixture : ::testing::Test {
    TestHttpServer server;
    GameHarness h;
    std::mutex mutex;
    std::string description;
    std::set<std::string> broken;  // picture names answered with bytes that do not decode
    std::map<std::string, int> pictureHits;
    const std::string png = testing_support::pngBytes(32, 32, 200, 90, 40);

    MoreFixture() {
        server.server().Get("/more.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.set_content(description, "application/json");
        });
        // The descriptions give picture urls without an extension, such as /m/icon7, but the
        // requests arrive as /m/icon7.png. The names in broken and pictureHits therefore carry the
        // extension.
        server.server().Get(R"(/m/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            std::string name = req.matches[1];
            ++pictureHits[name];
            // A broken picture is still a successful answer with an image type, so only decoding
            // its bytes can reveal it.
            res.set_content(broken.count(name) ? std::string("garbage") : png, "image/png");
        });
    }
    MoreManager& more() { return MoreManager::Instance(h.scene()); }
    // A failed ASSERT here records the failure but returns only from this helper, so the calling
    // test goes on.
    void settle() { ASSERT_TRUE(testing_support::settleServices(h)); }
    // Sums picture requests only, not those for the description. Two equal readings around a
    // configuration show that it downloaded no picture.
    int hits() {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (auto& [k, v] : pictureHits) n += v;
        return n;
    }
    // Builds one PACKAGE entry; game(5, "JP") is com.game.5, allowed in JP only. The text "empty"
    // means no list. Only the Android lists vary, which fits the AOS_PACKAGE key that configure()
    // sends.
    std::string game(int i, const std::string& allow = "empty", const std::string& deny = "empty") {
        return R"({"AOS_PACKAGE":"com.game.)" + std::to_string(i) + R"(","iOS_APPID":"ios)" + std::to_string(i) +
               R"(","AOS_ALLOW_CONTRY_CODE":")" + allow + R"(","AOS_DENY_CONTRY_CODE":")" + deny +
               R"(","IOS_ALLOW_CONTRY_CODE":"empty","IOS_DENY_CONTRY_CODE":"empty","IMG_URL":")" +
               server.url("/m/icon" + std::to_string(i)) + R"("})";
    }
    // Builds the whole description. The rate is written as text, and deny is a |-separated list of
    // app ids for which the wall is refused.
    std::string wall(const std::vector<std::string>& games, int rate = 100, const std::string& deny = "empty") {
        std::string g;
        // The comma goes before each entry but the first, so no entries still give a valid empty
        // array.
        for (const auto& e : games) g += (g.empty() ? "" : ",") + e;
        std::string j = R"({"DENY_APPID":")" + deny + R"(","RATE":")" + std::to_string(rate) + R"(")";
        for (const char* m : {"BG_IMG_URL_ROW", "BG_IMG_URL_COL", "GOTIT_IMG_URL", "ICONBACK_IMG_URL", "MORE_IMG_URL",
                              "START_IMG_URL", "X_IMG_URL"})
            j += std::string(R"(,")") + m + R"(":")" + server.url(std::string("/m/") + m) + R"(")";
        return j + R"(,"PACKAGE":[)" + g + "]}";
    }
    std::vector<std::string> games(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(game(i));
        return out;
    }
    // Can be called repeatedly in one test: files, request counts and reported installs carry
    // over, which the tests of repeated configuration rely on.
    void configure(const std::string& json, const std::string& country = "KR", int push = 0) {
        {
            // The lock must be released before settle(). Held across it, the handlers would block
            // and the downloads could not finish.
            std::lock_guard<std::mutex> lock(mutex);
            description = json;
        }
        more().NativeMoreSet("AOS_PACKAGE|png|" + country + "|com.me.game|" + server.url("/more.json") + "|1|" +
                             std::to_string(push));
        settle();
    }
};

}  // namespace

TEST_F(MoreFixture, WithoutTheHostsMessageTheWallNeverShows) {
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(more().isMoreViewOk());
}

TEST_F(MoreFixture, AVoidMessageChangesNothingAndRequestsNothing) {
    const std::string url = server.url("/more.json");
    // Each message breaks one rule, in this order: a wrong key, a picture format that is not
    // accepted, an empty own id, an empty url, text in the sixth field, six fields instead of
    // seven, and eight fields.
    for (const std::string& msg :
         std::vector<std::string>{"ios_APPID|png|KR|me|" + url + "|1|0", "AOS_PACKAGE|gif|KR|me|" + url + "|1|0",
                                  "AOS_PACKAGE|png|KR||" + url + "|1|0", "AOS_PACKAGE|png|KR|me||1|0",
                                  "AOS_PACKAGE|png|KR|me|" + url + "|col|0", "AOS_PACKAGE|png|KR|me|" + url + "|1",
                                  "AOS_PACKAGE|png|KR|me|" + url + "|1|0|9"}) {
        SCOPED_TRACE(msg);
        more().NativeMoreSet(msg);
        EXPECT_TRUE(more().m_strInfo.empty());
    }
    // Passes both when the HTTP service was never created and when it exists but has started no
    // request.
    EXPECT_FALSE(h.engine().httpCreated() && h.engine().http().startedCount() > 0);
}

TEST_F(MoreFixture, TwelveGamesDownloadVerifyAndPrepareTheWall) {
    configure(wall(games(12)));
    EXPECT_TRUE(more().m_bDownloadDone);
    EXPECT_EQ(more().m_nDownloadIconCnt, 12);
    // The description names seven pictures besides the icons, but only one of the two backgrounds
    // is fetched, here the COL one: 7 - 1 = 6.
    EXPECT_EQ(more().m_nDownloadEtcCnt, 6);
    EXPECT_TRUE(hf::Files::exists(h.dataDir() / "icon3.png"));
    EXPECT_TRUE(hf::Files::exists(h.dataDir() / "BG_IMG_URL_COL.png"));
    EXPECT_FALSE(hf::Files::exists(h.dataDir() / "BG_IMG_URL_ROW.png"));
    EXPECT_TRUE(more().isMoreViewOk());  // rate 100

    // A second configuration finds everything on disk: prepared (verified) without a download.
    int before = hits();
    configure(wall(games(12)));
    EXPECT_TRUE(more().m_bDownloadDone);
    EXPECT_EQ(hits(), before);
}

TEST_F(MoreFixture, ElevenSurvivingGamesNeverPrepareTheWall) {
    auto g = games(12);
    g[5] = game(5, "JP");  // filtered out for KR
    configure(wall(g));
    EXPECT_FALSE(more().m_bDownloadDone);
    EXPECT_EQ(more().m_IconinfoVector.size(), 11u);
    EXPECT_FALSE(more().isMoreViewOk());
    // Asked again because a prepared wall may refuse once and then agree, as with rate zero. An
    // unprepared one has to keep refusing.
    EXPECT_FALSE(more().isMoreViewOk());
}

TEST_F(MoreFixture, CountryListsOwnIdAndDenyAppIdFilterTheGames) {
    auto g = games(14);
    g[0] = game(0, "KR|JP");        // kept
    g[1] = game(1, "kr");           // case counts: dropped
    g[2] = game(2, "empty", "KR");  // dropped
    // The text "all" does not work as a list, not even as a deny list: the game stays in.
    g[3] = game(3, "all", "all");   // kept
    configure(wall(g));
    std::set<std::string> packages;
    for (const auto& i : more().m_IconinfoVector) packages.insert(i.strPackage);
    EXPECT_TRUE(packages.count("com.game.0"));
    EXPECT_FALSE(packages.count("com.game.1"));
    EXPECT_FALSE(packages.count("com.game.2"));
    EXPECT_TRUE(packages.count("com.game.3"));
    // 14 games less games 1 and 2 leave 12.
    EXPECT_EQ(packages.size(), 12u);

    // The own id is the second entry of the deny list, so the whole list is searched. A match
    // leaves no games, including those kept by the configuration before.
    configure(wall(games(12), 100, "other|com.me.game"));
    EXPECT_FALSE(more().m_bDownloadDone);
    EXPECT_TRUE(more().m_IconinfoVector.empty());

    configure(wall(g), "none");  // no country: every game with a list is dropped
    // Games 0, 1 and 2 carry a list and drop out, 14 - 3 = 11. Game 3 stays, since "all" counts as
    // no list.
    EXPECT_EQ(more().m_IconinfoVector.size(), 11u);
}

TEST_F(MoreFixture, RateZeroSaysNoFirstThenReportsPreparation) {
    configure(wall(games(12), 0));
    ASSERT_TRUE(more().m_bDownloadDone);
    // The rate weighs on the first decision only. Later calls answer whether the wall is prepared,
    // so the answer turns to yes and stays there.
    EXPECT_FALSE(more().isMoreViewOk());
    EXPECT_TRUE(more().isMoreViewOk());
    EXPECT_TRUE(more().isMoreViewOk());
}

TEST_F(MoreFixture, ThePushStartFlagMakesTheFirstDecisionNo) {
    // Rate 100 alone gives a yes on the first call, so the no below can only come from the push
    // flag.
    configure(wall(games(12), 100), "KR", 1);
    ASSERT_TRUE(more().m_bDownloadDone);
    EXPECT_FALSE(more().isMoreViewOk());
    EXPECT_TRUE(more().isMoreViewOk());
}

TEST_F(MoreFixture, APictureThatDoesNotDecodeIsDeletedAndFetchedAgainNextConfiguration) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        broken = {"icon7.png"};
    }
    configure(wall(games(12)));
    // One undecodable icon out of twelve is enough to keep the wall unprepared.
    EXPECT_FALSE(more().m_bDownloadDone);
    EXPECT_FALSE(hf::Files::exists(h.dataDir() / "icon7.png"));
    {
        std::lock_guard<std::mutex> lock(mutex);
        broken.clear();
    }
    configure(wall(games(12)));
    EXPECT_TRUE(more().m_bDownloadDone);
    std::lock_guard<std::mutex> lock(mutex);
    // Only the deleted picture is requested again; icon6.png was still on disk and keeps its
    // single request.
    EXPECT_EQ(pictureHits["icon7.png"], 2);
    EXPECT_EQ(pictureHits["icon6.png"], 1);
}

TEST_F(MoreFixture, InstalledGamesReportedBeforeVerificationAreMarked) {
    more().NativeInstallPackage("com.game.4");
    // A blank name is not recorded, which is why the list below holds two names and not three.
    more().NativeInstallPackage("  ");
    configure(wall(games(12)));
    ASSERT_TRUE(more().m_bDownloadDone);
    more().NativeInstallPackage("com.game.5");  // after verification: not until the next one
    std::array<MoreManager::IconInfo, 12> icons;
    MoreManager::MoreEtcImgInfo etc;
    ASSERT_TRUE(more().getIconlist(icons, etc));
    // With exactly twelve games every one is on the wall, so com.game.4 is sure to be among the
    // icons. The comparison checks both directions: it is marked, and no other game is.
    for (const auto& i : icons)
        EXPECT_EQ(i.nExist == MoreManager::_exist, i.strPackage == "com.game.4") << i.strPackage;
    EXPECT_EQ(etc.strXbtnfile, (h.dataDir() / "X_IMG_URL.png").string());
    EXPECT_EQ(more().m_strInstallList.size(), 2u);

    configure(wall(games(12)));
    ASSERT_TRUE(more().getIconlist(icons, etc));
    int installed = 0;
    for (const auto& i : icons) installed += i.nExist == MoreManager::_exist;
    // The second verification picks up the late report too, so games 4 and 5 are both marked.
    EXPECT_EQ(installed, 2);
}

TEST_F(MoreFixture, EachShowingOfTwentyGamesDrawsANewTwelve) {
    configure(wall(games(20)));
    ASSERT_TRUE(more().m_bDownloadDone);
    std::set<std::set<std::string>> picks;
    for (int k = 0; k < 5; ++k) {
        std::array<MoreManager::IconInfo, 12> icons;
        MoreManager::MoreEtcImgInfo etc;
        ASSERT_TRUE(more().getIconlist(icons, etc));
        std::set<std::string> pick;
        for (const auto& i : icons) pick.insert(i.strPackage);
        // Twelve different packages in the set mean that no game was drawn twice for one showing.
        EXPECT_EQ(pick.size(), 12u);
        picks.insert(pick);
    }
    // Picks are compared as sets, so a mere change of order does not count. There are 125970 ways
    // to choose 12 of 20, so with even draws five equal picks are practically impossible.
    EXPECT_GT(picks.size(), 1u);
}

TEST_F(MoreFixture, AFailedDescriptionLeavesTheWallUnprepared) {
    // The server has no route for this path and answers with an error status.
    more().NativeMoreSet("AOS_PACKAGE|png|KR|me|" + server.url("/missing.json") + "|1|0");
    settle();
    EXPECT_FALSE(more().isMoreViewOk());
    // This is valid JSON, but an array where an object is needed, so it fails after the download
    // rather than during it.
    configure("[1,2,3]");
    EXPECT_FALSE(more().m_bDownloadDone);
}
