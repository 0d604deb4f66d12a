// Hostile maker servers against the running main menu, each from a real server on 127.0.0.1: a
// wall of huge pictures, pictures whose data is far larger than their size, floods of promotion
// notices and of long ids, walls that list hundreds of icons and change them, and answers that
// name the host's own pictures. Each case checks its bounds (what is stored, decoded, kept on
// disk, the heap) and prints its frame times from the test's own log (not asserted: timings on
// a shared machine are not the code's).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/ImageDecode.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Settings.h"
#include "game/host/hNetworkMessage.h"
#include "game/services/CrossManager.h"
#include "game/services/MoreManager.h"
#include "game/services/PictureQueue.h"
#include "game/services/ServiceHosts.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"
#include "support/SampleServices.h"
#include "support/TestHttpServer.h"
#include "support/TestPictures.h"

using game::CrossManager;
using game::MoreManager;

namespace {

class HostileServices : public ::testing::Test {
protected:
    HostileServices() {
        testing_support::startAsReturningPlayer(h, game::hDataManager::getInstance(h.scene()));
        h.engine().settings().setString(game::ServiceHosts::kCrossKey, server.host());
        h.engine().settings().setString("player.name", "Kim");
        server.server().Get("/wall.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            res.set_content(wallBody_, "application/json");
        });
        server.server().Get(CrossManager::kNoticePath, [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            res.set_content(noticeBody_, "application/json");
        });
        server.server().Get(R"(/p/(.+))", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++pictureHits_;
            res.set_content(picture_, "image/png");
        });
        h.load(game::Scene_MainMenu);
        h.step();
    }

    void serve(std::string wall, std::string notices, std::string picture) {
        std::lock_guard<std::mutex> lock(mutex_);
        wallBody_ = std::move(wall);
        noticeBody_ = std::move(notices);
        picture_ = std::move(picture);
    }
    int pictureHits() {
        std::lock_guard<std::mutex> lock(mutex_);
        return pictureHits_;
    }
    // A wall of `games` games and its six pictures, every picture at /p/<prefix>N.png.
    std::string wall(int games, const std::string& prefix) const {
        std::string j = R"({"DENY_APPID":"empty","RATE":"100")";
        for (const char* m :
             {"BG_IMG_URL_COL", "GOTIT_IMG_URL", "ICONBACK_IMG_URL", "MORE_IMG_URL", "START_IMG_URL", "X_IMG_URL"})
            j += std::string(R"(,")") + m + R"(":")" + server.url("/p/" + prefix + m) + R"(")";
        j += R"(,"PACKAGE":[)";
        for (int i = 0; i < games; ++i)
            j += std::string(i ? "," : "") + R"({"AOS_PACKAGE":"com.game.)" + std::to_string(i) +
                 R"(","AOS_ALLOW_CONTRY_CODE":"all","AOS_DENY_CONTRY_CODE":"empty","IMG_URL":")" +
                 server.url("/p/" + prefix + std::to_string(i)) + R"("})";
        return j + "]}";
    }
    // A notice list of `count` notices, ids `idBytes` long.
    std::string notices(int count, std::size_t idBytes) const {
        std::string j = R"({"notilistcnt":)" + std::to_string(count) + R"(,"notilist":[)";
        for (int i = 0; i < count; ++i) {
            std::string id = "com.promo." + std::to_string(i);
            id.resize(std::max(id.size(), idBytes), 'x');
            j += std::string(i ? "," : "") + R"({"url":")" + server.url("/p/n" + std::to_string(i)) + R"(","id":")" +
                 id + R"("})";
        }
        return j + "]}";
    }
    // The host's messages, run between frames as host calls are.
    void configureWall() {
        const std::string message = "AOS_PACKAGE|png|KR|com.me.game|" + server.url("/wall.json") + "|1|0";
        h.engine().post([this, message] { MoreManager::Instance(h.scene()).NativeMoreSet(message); });
    }
    void askNotices() {
        h.engine().post([this] { CrossManager::Instance(h.scene()).NativeCrossSet("AOS|png|SIZE|1|com.me.game||1"); });
    }

    // Steps real frames until the services are idle, timing each frame and sampling the heap.
    void run(const char* what) {
        using Clock = std::chrono::steady_clock;
        const std::size_t heapBefore = hf::ProcessMemory::heapInUse();
        std::vector<double> ms;
        std::size_t heapMax = heapBefore;
        auto frame = [&] {
            const auto t0 = Clock::now();
            h.step();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            heapMax = std::max(heapMax, hf::ProcessMemory::heapInUse());
        };
        frame();
        ASSERT_TRUE(testing_support::stepUntil(
            frame,
            [&] {
                auto* queue = h.scene().instance<game::PictureQueue>();
                auto* more = h.scene().instance<MoreManager>();
                return h.engine().http().running() == 0 && (!queue || queue->waiting() == 0) &&
                       (!more || !more->verifying());
            },
            20.0));
        for (int i = 0; i < 10; ++i) frame();  // and a few frames after
        heapGrowth = heapMax > heapBefore ? heapMax - heapBefore : 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::cout << std::fixed << std::setprecision(1) << "[frames] " << what << ": " << sorted.size()
                  << " frames, median " << sorted[sorted.size() / 2] << " ms, slowest " << sorted.back()
                  << " ms; heap growth " << heapGrowth / 1024 << " KB" << std::endl;
    }
    int pictureFiles() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(h.dataDir()))
            n += e.path().extension() == ".png" && e.path().filename() != "myIconTxt.png" &&
                 e.path().filename() != "oppIcon.png";
        return n;
    }
    bool fileIs(const char* name, const std::string& bytes) { return hf::Files::readText(h.dataDir() / name) == bytes; }

    testing_support::TestHttpServer server;
    testing_support::GameHarness h;
    std::size_t heapGrowth = 0;

private:
    std::mutex mutex_;
    std::string wallBody_, noticeBody_, picture_;
    int pictureHits_ = 0;
};

// A w x h PNG of noise: the most a picture of that size can cost to decode.
std::string noisePicture(int w, int h) {
    hf::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::uint32_t x = 2463534242u;
    for (auto& byte : p.rgba) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<std::uint8_t>(x);
    }
    testing_support::TempDir dir;
    hf::ImageDecode::savePng(p, dir.path() / "noise.png");
    return hf::Files::readText(dir.path() / "noise.png").value_or("");
}

const std::string& hugePicture() {  // 4096 x 4096 of one colour: 64 MB decoded, 65 KB to send
    static const std::string png = testing_support::pngBytes(4096, 4096, 30, 120, 200);
    return png;
}

}  // namespace

TEST_F(HostileServices, AWallOfHugePicturesIsRefusedBeforeAnyIsDecoded) {
    serve(wall(48, "huge"), "", hugePicture());
    configureWall();
    run("wall of 54 pictures of 4096x4096");
    MoreManager& more = MoreManager::Instance(h.scene());
    EXPECT_EQ(static_cast<int>(more.m_IconinfoVector.size()), MoreManager::kMaxGames);
    EXPECT_FALSE(more.m_bDownloadDone);
    EXPECT_LE(pictureHits(), MoreManager::kMaxGames + MoreManager::kEtcCount);
    EXPECT_LE(pictureFiles(), MoreManager::kMaxGames + MoreManager::kEtcCount);
    EXPECT_LT(heapGrowth, 32u << 20) << "no picture of 64 MB was decoded";
    EXPECT_FALSE(more.isMoreViewOk());
}

TEST_F(HostileServices, PicturesWithFarMoreDataThanTheirSizeAreRefusedUndecoded) {
    const std::string dense = testing_support::withPngChunk(testing_support::pngBytes(64, 64, 200, 30, 30), "tEXt",
                                                            std::string(3u << 20, 'd'));
    serve(wall(12, "dense"), "", dense);
    configureWall();
    run("wall of 18 pictures of 64x64 in 3 MB each");
    MoreManager& more = MoreManager::Instance(h.scene());
    EXPECT_FALSE(more.m_bDownloadDone);
    EXPECT_EQ(more.g_etcInfo[0].strfile, "");                                  // the first one failed the check
    EXPECT_FALSE(hf::Files::exists(h.dataDir() / "denseBG_IMG_URL_COL.png"));  // and left the cache
}

TEST_F(HostileServices, AWallOfTheLargestPicturesAllowedOpensAPictureAFrame) {
    // Every picture at its kind's largest size and of noise, so each decodes as slowly as one can.
    const std::string icon = noisePicture(512, 512), screen = noisePicture(720, 1280);
    server.server().Get(R"(/big/(.+))", [&](const httplib::Request& req, httplib::Response& res) {
        const bool wallPicture = std::string(req.matches[1]).find("_URL") != std::string::npos;
        res.set_content(wallPicture ? screen : icon, "image/png");
    });
    std::string description = wall(12, "x");
    for (std::size_t at; (at = description.find("/p/x")) != std::string::npos;) description.replace(at, 4, "/big/x");
    serve(description, "", "");
    configureWall();
    run("wall of the largest pictures: checked");
    ASSERT_TRUE(MoreManager::Instance(h.scene()).m_bDownloadDone);
    h.load(game::Scene_MoreGames);
    run("wall of the largest pictures: shown");
    EXPECT_LT(heapGrowth, 64u << 20) << "twelve icons and five pictures, each decoded once";
}

TEST_F(HostileServices, AFloodOfNoticesStoresAFewAndWritesTheSettingsOnceAFrame) {
    // 2000 notices are more than an answer may hold: refused whole, nothing stored or fetched.
    serve("", notices(2000, 20), testing_support::pngBytes(32, 32, 1, 2, 3));
    askNotices();
    run("2000 notices");
    CrossManager& cross = CrossManager::Instance(h.scene());
    EXPECT_EQ(cross.getCrossCnt(), 0);
    EXPECT_EQ(pictureHits(), 0);
    // 600 fit in an answer: the first 32 are stored, their pictures fetched, the settings written
    // once in the answer's frame.
    serve("", notices(600, 20), testing_support::pngBytes(32, 32, 1, 2, 3));
    hf::Settings& settings = h.engine().settings();
    const int writesBefore = settings.writes();
    askNotices();
    run("600 notices");
    EXPECT_EQ(cross.getCrossCnt(), CrossManager::kMaxEntries);
    EXPECT_EQ(cross.getCrossPackage(31), "com.promo.31xxxxxxxx");
    EXPECT_EQ(cross.getCrossUrl(32), "empty");
    EXPECT_EQ(pictureHits(), CrossManager::kMaxEntries);
    EXPECT_LE(pictureFiles(), CrossManager::kMaxEntries);
    EXPECT_LT(settings.fileBytes(), 64u << 10);
    EXPECT_LE(settings.writes() - writesBefore, 3) << "the answer's frame writes the file once";

    // A shorter list next: the keys of the entries it no longer has go, and so do their pictures.
    serve("", notices(3, 20), testing_support::pngBytes(32, 32, 1, 2, 3));
    askNotices();
    run("3 notices after 600");
    EXPECT_EQ(cross.getCrossCnt(), 3);
    EXPECT_TRUE(settings.keysWithPrefix("CDN_CROSS_URL3").empty());
    EXPECT_TRUE(settings.keysWithPrefix("CDN_CROSS_PACKAGE4").empty());
    EXPECT_EQ(pictureFiles(), 3);
}

TEST_F(HostileServices, NoticesWithLongIdsNeverCostTheOtherSettings) {
    // 1200 of them are more than an answer may hold; 60 are parsed and each id is refused.
    for (int count : {1200, 60}) {
        serve("", notices(count, 900), testing_support::pngBytes(32, 32, 1, 2, 3));
        askNotices();
        run((std::to_string(count) + " notices with 900-byte ids").c_str());
        EXPECT_EQ(CrossManager::Instance(h.scene()).getCrossCnt(), 0);
        EXPECT_EQ(pictureHits(), 0);
    }
    const auto file = h.dataDir() / "settings.json";
    EXPECT_LT(std::filesystem::file_size(file), 64u << 10);
    hf::Settings next(file);  // the next start has every setting
    EXPECT_EQ(next.getString("player.name"), "Kim");
    EXPECT_EQ(next.getString(game::ServiceHosts::kCrossKey), server.host());
}

TEST_F(HostileServices, AWallListingHundredsOfIconsKeepsABoundedCacheThatFollowsTheList) {
    serve(wall(300, "a"), "", testing_support::pngBytes(48, 48, 9, 9, 9));
    configureWall();
    run("wall of 300 icons");
    EXPECT_TRUE(MoreManager::Instance(h.scene()).m_bDownloadDone);
    EXPECT_EQ(pictureFiles(), MoreManager::kMaxGames + MoreManager::kEtcCount);
    serve(wall(300, "b"), "", testing_support::pngBytes(48, 48, 9, 9, 9));
    configureWall();
    run("wall of 300 other icons");
    EXPECT_TRUE(MoreManager::Instance(h.scene()).m_bDownloadDone);
    EXPECT_EQ(pictureFiles(), MoreManager::kMaxGames + MoreManager::kEtcCount) << "the first wall's pictures went";
    EXPECT_FALSE(hf::Files::exists(h.dataDir() / "a0.png"));
    EXPECT_TRUE(hf::Files::exists(h.dataDir() / "b0.png"));
}

TEST_F(HostileServices, NoAnswerCanReplaceThePicturesTheHostLeavesForTheGame) {
    ASSERT_TRUE(hf::Files::writeAtomic(h.dataDir() / "myIconTxt.png", std::string("mine")));
    ASSERT_TRUE(hf::Files::writeAtomic(h.dataDir() / "oppIcon.png", std::string("theirs")));
    std::string named = R"({"notilistcnt":2,"notilist":[{"url":")" + server.url("/p/x/myIconTxt") +
                        R"(","id":"a"},{"url":")" + server.url("/p/OPPICON") + R"(","id":"b"}]})";
    std::string wallNaming = wall(12, "w");
    const std::string own = server.url("/p/w0");
    wallNaming.replace(wallNaming.find(own), own.size(), server.url("/p/myIconTxt"));
    serve(wallNaming, named, testing_support::pngBytes(32, 32, 1, 2, 3));
    askNotices();
    configureWall();
    run("answers naming the host's pictures");
    EXPECT_TRUE(fileIs("myIconTxt.png", "mine"));
    EXPECT_TRUE(fileIs("oppIcon.png", "theirs"));
}
