// Cross-promotion: the cross set message, the notice request, and the filters of both answer
// kinds, against a real server on 127.0.0.1.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "game/host/hNetworkMessage.h"
#include "game/scenes/HostBindings.h"
#include "game/services/CrossManager.h"
#include "game/services/HttpManager.h"
#include "game/services/MoreManager.h"
#include "game/services/ServiceHosts.h"
#include "support/GameHarness.h"
#include "support/TestHttpServer.h"

using game::CrossManager;
using testing_support::GameHarness;
using testing_support::TestHttpServer;

namespace {

// Sends cross-promotion messages to CrossManager, answers its requests from a local server and
// checks which entries and settings it keeps. Server handlers run on their own threads, while the
// game advances only when the harness is stepped; a mutex therefore guards the list body, and
// settle() steps frames until no request is running. The usual path is packages(): replace the
// body, send the message, settle, then compare stored(). Two tests below do without the fixture,
// one because it starts the game twice on one directory, the other because the managers must not
// exist beforehand.
struct CrossFixture : ::testing::Test {
    TestHttpServer server;
    GameHarness h;
    std::mutex bodyMutex;
    std::string listBody;
    CrossFixture() {
        // Without this early creation, a manager first made inside a test would overwrite the
        // country that the test had just set.
        cross();  // created first: its start-up writes the device country
        server.server().Get("/list", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(bodyMutex);
            res.set_content(listBody, "application/json");
        });
    }
    hf::Settings& settings() { return h.engine().settings(); }
    CrossManager& cross() { return CrossManager::Instance(h.scene()); }
    void settle() {
        // Pictures requested by an answer count as running too, so their files can be checked once
        // this returns.
        ASSERT_TRUE(testing_support::stepUntil([&] { h.step(); }, [&] { return h.engine().http().running() == 0; }));
    }
    // A package list answered at /list, fetched through a kind-0 message (isCrossPush set).
    void packages(const std::string& json, const std::string& appId = "com.me.game") {
        {
            // The lock has to end before settle(): the /list handler takes the same mutex, and
            // holding it would keep the request from finishing.
            std::lock_guard<std::mutex> lock(bodyMutex);
            listBody = json;
        }
        // Seven fields: "AOS" and "SIZE" match the member names that entry() writes for package
        // and picture, "png" is the picture extension, then come the kind, the game's own id, the
        // list address and the orientation.
        cross().NativeCrossSet("AOS|png|SIZE|0|" + appId + "|" + server.url("/list") + "|1");
        settle();
    }
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (int i = 0; i < cross().getCrossCnt(); ++i) out.push_back(cross().getCrossPackage(i));
        return out;
    }
};

// The text is pasted in unescaped, so arguments must hold no quotes or backslashes. The picture
// address is not on the test server, so tests using these entries check what is stored, not what
// is downloaded.
std::string entry(const std::string& package, const std::string& allow = "empty", const std::string& deny = "empty") {
    return R"({"ALLOW_CONTRY_CODE":")" + allow + R"(","DENY_CONTRY_CODE":")" + deny +
           R"(","SIZE":"http://127.0.0.1:9/p/)" + package + R"(","AOS":")" + package + R"("})";
}

// Writes the start count as a JSON number and the exec count as a string, so the reader has to
// accept both forms.
std::string list(const std::vector<std::string>& entries, const std::string& deny = "empty", int start = 0,
                 int exec = 0) {
    std::string pk;
    for (const auto& e : entries) pk += (pk.empty() ? "" : ",") + e;
    return R"({"DENY_APPID":")" + deny + R"(","START_PLAY_COUNT":)" + std::to_string(start) +
           R"(,"EXEC_PLAY_COUNT":")" + std::to_string(exec) + R"(","PACKAGE":[)" + pk + "]}";
}

}  // namespace

TEST_F(CrossFixture, AMessageWithoutSevenFieldsChangesNothing) {
    // Six fields, eight fields, and seven whose kind is not a number. The third shows that the
    // right count is not enough.
    for (const char* msg :
         {"AOS|png|SIZE|0|id|http://x", "AOS|png|SIZE|0|id|http://x|1|extra", "AOS|png|SIZE|zero|id||1"}) {
        SCOPED_TRACE(msg);
        cross().NativeCrossSet(msg);
        EXPECT_FALSE(settings().hasKey("CDN_CROSS_OS"));
        EXPECT_FALSE(settings().hasKey("CDN_CROSS_APPID"));
    }
    // The && keeps http() from being called when no client has been created.
    EXPECT_FALSE(h.engine().httpCreated() && h.engine().http().startedCount() > 0);
}

TEST_F(CrossFixture, TheNoticeRequestSendsTheStoredCountryOrEmptyAndTheOrientation) {
    server.server().Get(CrossManager::kNoticePath, [&](const httplib::Request& req, httplib::Response& res) {
        server.recordQuery(req);
        res.set_content("{}", "application/json");
    });
    settings().setString(game::ServiceHosts::kCrossKey, server.host());
    struct Case {
        const char* country;
        const char* appId;
        int oriental;
        const char* query;
    };
    // Both a blank and a "null" country go out as "empty"; orientation 0 becomes "row" and 1
    // becomes "col".
    const Case cases[] = {
        {"", "com.me.game", 0, "country=empty&id=com.me.game&os=aos&screen=row"},
        {"null", "com.me.game", 1, "country=empty&id=com.me.game&os=aos&screen=col"},
        {"KR", "a b&c=d", 1, "country=KR&id=a b&c=d&os=aos&screen=col"},  // escaped on the wire
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        settings().setString("CDN_CROSS_COUNTRY", c.country);
        cross().NativeCrossSet(std::string("AOS|png|SIZE|1|") + c.appId + "||" + std::to_string(c.oriental));
        // Checked before settle(): kind 1 clears the flag when the message arrives, not when the
        // answer does.
        EXPECT_FALSE(cross().isCrossPush);
        settle();
        EXPECT_EQ(server.lastQuery(), c.query);
    }
    // Country and orientation are left over from the last case, KR and 1. Here the space is still
    // escaped, whereas the server's recorded query above is already decoded.
    EXPECT_EQ(cross().noticeUrl("a b"),
              "http://" + server.host() + "/TolvExtNotify/ExtNotify.aspx?os=aos&id=a%20b&country=KR&screen=col");
    settings().deleteKey("CDN_CROSS_SCREEN_ORIENTAL");
    EXPECT_NE(cross().noticeUrl("x").find("screen=col"), std::string::npos);
}

TEST_F(CrossFixture, NoticeAnswersStoreTheirEntriesAndDownloadThePictures) {
    server.serve("/p/one.png", "picture one");
    server.server().Get(CrossManager::kNoticePath, [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"notilistcnt":"2","notilist":[{"url":")" + server.url("/p/one") +
                            R"(","id":"com.other.one"},{"url":"","id":"com.other.two"},{"url":")" +
                            server.url("/p/three") + R"(","id":"com.other.three"}]})",
                        "application/json");
    });
    settings().setString(game::ServiceHosts::kCrossKey, server.host());
    cross().NativeCrossSet("AOS|png|SIZE|1|com.me.game||1");
    settle();
    EXPECT_TRUE(cross().getCrossOn());
    // The entry with a blank address is dropped. The third is kept although the server has no
    // picture for it, and the stated count of 2 does not end the reading after the second item.
    EXPECT_EQ(stored(), (std::vector<std::string>{"com.other.one", "com.other.three"}));
    // The answer gives the address without an extension; "png" from the message is added, and the
    // file is saved under the last part of the path.
    EXPECT_EQ(cross().getCrossUrl(0), server.url("/p/one.png"));
    EXPECT_EQ(hf::Files::readText(h.dataDir() / "one.png"), "picture one");
    EXPECT_EQ(cross().getCrossIndex(), 0);
}

TEST_F(CrossFixture, DenyAppIdWithholdsTheListFromEveryNamedGameAndEmptyFromNone) {
    for (const char* appId : {"com.me.game", "com.me.other"}) {
        SCOPED_TRACE(appId);
        packages(list({entry("com.a")}, "com.me.game|com.me.other"), appId);
        EXPECT_FALSE(cross().getCrossOn());
        EXPECT_EQ(cross().getCrossCnt(), 0);
    }
    packages(list({entry("com.a")}, "empty"));
    EXPECT_EQ(stored(), (std::vector<std::string>{"com.a"}));
}

TEST_F(CrossFixture, CountryListsOwnAppIdAndBlankFieldsFilterTheEntries) {
    settings().setString("CDN_CROSS_COUNTRY", "CN");
    packages(list({
        entry("kr.jp.only", "KR|JP"),
        entry("deny.cn", "empty", "CN"),
        entry("allow.all", "all"),
        entry("deny.all", "empty", "all"),
        entry("allow.lower", "cn"),
        entry("deny.lower", "empty", "cn"),
        entry("allow.cn", "KR|CN"),
        entry("com.me.game"),
        entry(""),
    }));
    // With country CN: "KR|JP" lacks it and a deny list of "CN" names it, so both drop out. "all"
    // opens an allow list but blocks nothing in a deny list. Matching is case-sensitive, so "cn"
    // neither allows nor denies. The game's own id and the blank package are dropped as well.
    EXPECT_EQ(stored(), (std::vector<std::string>{"allow.all", "deny.all", "deny.lower", "allow.cn"}));
}

TEST_F(CrossFixture, WithoutACountryOnlyEntriesWithoutListsSurvive) {
    settings().setString("CDN_CROSS_COUNTRY", "null");
    // Without a known country an allow list cannot be met, so "listed" is dropped.
    packages(list({entry("listed", "CN"), entry("open")}));
    EXPECT_EQ(stored(), (std::vector<std::string>{"open"}));
}

TEST_F(CrossFixture, AMissingMemberEndsTheHandlingAndKeepsTheEarlierEntries) {
    packages(list({entry("first")}));
    ASSERT_EQ(stored(), (std::vector<std::string>{"first"}));
    // This answer lacks the play counts, and its entry has no deny list or picture. The earlier
    // list must survive such a failure, so it may not be lost before the new answer has been read.
    packages(R"({"DENY_APPID":"empty","PACKAGE":[{"ALLOW_CONTRY_CODE":"empty","AOS":"x"}]})");
    EXPECT_EQ(stored(), (std::vector<std::string>{"first"}));
    packages("not json at all");
    EXPECT_EQ(stored(), (std::vector<std::string>{"first"}));
}

TEST_F(CrossFixture, AfterDownloadsAreSwitchedOffAnswersStoreNothing) {
    cross().setCrossCDNEnable(false);
    packages(list({entry("com.a"), entry("com.b")}));
    EXPECT_FALSE(cross().getCrossOn());
    EXPECT_EQ(cross().getCrossCnt(), 0);
}

TEST(CrossRhythmTest, ThePlayCountRhythmRefreshesAtTheThresholdThenEveryExecCount) {
    TestHttpServer server;
    server.serve("/list", list({entry("com.a")}, "empty", 3, 2), "application/json");
    testing_support::TempDir dir;
    auto answer = [&](GameHarness& h) {
        CrossManager& m = CrossManager::Instance(h.scene());
        m.setCrossKind("AOS", "png", "SIZE", 2, "com.me.game", "", 1);  // a kind that requests nothing
        EXPECT_FALSE(m.isCrossPush);
        // Switching off and on empties the list, so the count returned tells the outcome: 1 means
        // this answer was stored, 0 that it was skipped.
        m.setCrossCDNEnable(false);
        m.setCrossCDNEnable(true);  // an empty list to watch
        game::HttpManager::Instance(h.scene()).Get(0, server.url("/list"));
        EXPECT_TRUE(testing_support::stepUntil([&] { h.step(); }, [&] { return h.engine().http().running() == 0; }));
        return m.getCrossCnt();
    };
    {
        // The block ends the first run before the second harness opens the same directory, where
        // the play count carries on.
        GameHarness h(dir.path());
        // Written before the manager exists, because creating it adds one: 1 becomes 2 here and 3
        // in the next run.
        h.engine().settings().setInt("CDN_CROSS_PLCNT", 1);
        EXPECT_EQ(CrossManager::Instance(h.scene()).getPlayCnt(), 2);  // one start, one count
        EXPECT_EQ(answer(h), 0);                                       // below the start count
        // A skipped answer still stores its start count.
        EXPECT_EQ(h.engine().settings().getInt("CDN_CROSS_START_CNT"), 3);
    }
    GameHarness h(dir.path());
    EXPECT_EQ(CrossManager::Instance(h.scene()).getPlayCnt(), 3);
    // Start count 3, exec count 2: play count 3 reaches the start, so the first answer is stored;
    // after that every second one is, giving 1, 0, 1.
    EXPECT_EQ(answer(h), 1);  // reached: refreshed
    EXPECT_EQ(answer(h), 0);  // skipped
    EXPECT_EQ(answer(h), 1);  // refreshed again
}

TEST(ServiceEntryPointsTest, TheHostReachesTheServiceManagersByNameAndCreatesThem) {
    GameHarness h;
    game::hNetworkMessage& bridge = game::hNetworkMessage::getInstance(h.scene());
    game::HostBindings::install(h.scene());  // as a scene build does
    using Result = game::EntryPoints::Result;
    // Kind 2 requests nothing, so the stored settings alone show that the message arrived. Reading
    // the orientation with default -1 tells a stored 0 from a missing key.
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"CrossManager", "NativeCrossSet", "AOS|png|SIZE|2|com.me||0"}),
              Result::Ran);
    EXPECT_EQ(h.engine().settings().getString("CDN_CROSS_APPID"), "com.me");
    EXPECT_EQ(h.engine().settings().getInt("CDN_CROSS_SCREEN_ORIENTAL", -1), 0);
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"MoreManager", "NativeInstallPackage", "com.installed"}),
              Result::Ran);
    EXPECT_EQ(game::MoreManager::Instance(h.scene()).m_strInstallList, std::vector<std::string>{"com.installed"});
    // Ran says that the method was found and called, not that it accepted the message: these five
    // fields leave m_strInfo empty.
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"MoreManager", "NativeMoreSet", "AOS_PACKAGE|png|KR|x|"}),
              Result::Ran);  // void: seven fields are needed
    EXPECT_TRUE(game::MoreManager::Instance(h.scene()).m_strInfo.empty());
}
