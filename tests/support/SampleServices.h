#pragma once
// SampleServices: a local test server (127.0.0.1) dressed as the maker's servers: it hands out
// the built sample pictures (assets/Samples/...), a more-games wall description, a cross-promotion
// package list and the consent check's answer.

#include <filesystem>
#include <mutex>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "game/services/MoreManager.h"
#include "game/services/PictureQueue.h"
#include "support/GameHarness.h"
#include "support/TestHttpServer.h"

namespace testing_support {

// Steps frames until no request runs, no picture waits to be decoded and the wall's verification
// (a picture a frame or so) is over; false when that takes longer than `seconds`.
inline bool settleServices(GameHarness& h, double seconds = 5.0) {
    h.step();  // a scene load asked for takes effect at the end of a frame
    return stepUntil([&] { h.step(); },
                     [&] {
                         auto* queue = h.scene().instance<game::PictureQueue>();
                         auto* more = h.scene().instance<game::MoreManager>();
                         return (!h.engine().httpCreated() || h.engine().http().running() == 0) &&
                                (!queue || queue->waiting() == 0) && (!more || !more->verifying());
                     },
                     seconds);
}

class SampleServices {
public:
    explicit SampleServices(std::filesystem::path assetRoot) : assets_(std::move(assetRoot)) {
        auto& s = server.server();
        s.Get(R"(/s/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            server.count("/s/");
            auto bytes = hf::Files::readText(assets_ / "Samples" / std::string(req.matches[1]));
            if (!bytes) {
                res.status = 404;
                return;
            }
            res.set_content(*bytes, "image/png");
        });
        s.Get("/more.json", [this](const httplib::Request&, httplib::Response& res) {
            server.count("/more.json");
            res.set_content(wall(gameCount), "application/json");
        });
        s.Get("/cross.json", [this](const httplib::Request&, httplib::Response& res) {
            server.count("/cross.json");
            res.set_content(crossList(), "application/json");
        });
        s.Get("/GdprServer/euip.aspx", [this](const httplib::Request&, httplib::Response& res) {
            server.count("/GdprServer/euip.aspx");
            std::lock_guard<std::mutex> lock(mutex_);
            res.set_content(consentAnswer, "text/plain");
        });
    }

    // The wall description with `games` sample games (icons cycle through the twelve).
    std::string wall(int games) const {
        std::string j = R"({"DENY_APPID":"empty","RATE":"100")";
        const char* members[][2] = {{"BG_IMG_URL_COL", "more/bg_col"},
                                    {"BG_IMG_URL_ROW", "more/bg_col"},
                                    {"GOTIT_IMG_URL", "more/gotit"},
                                    {"ICONBACK_IMG_URL", "more/iconback"},
                                    {"MORE_IMG_URL", "more/more"},
                                    {"START_IMG_URL", "more/start"},
                                    {"X_IMG_URL", "more/x"}};
        for (auto& m : members)
            j += std::string(R"(,")") + m[0] + R"(":")" + server.url(std::string("/s/") + m[1]) + R"(")";
        j += R"(,"PACKAGE":[)";
        for (int i = 0; i < games; ++i) {
            if (i) j += ",";
            j += R"({"AOS_PACKAGE":"com.sample.game)" + std::to_string(i + 1) +
                 R"(","AOS_ALLOW_CONTRY_CODE":"all","AOS_DENY_CONTRY_CODE":"empty","IMG_URL":")" +
                 server.url("/s/more/icon" + std::to_string(i % 12 + 1)) + R"("})";
        }
        return j + "]}";
    }
    // A package list of the three sample posters.
    std::string crossList() const {
        std::string j = R"({"DENY_APPID":"empty","START_PLAY_COUNT":0,"EXEC_PLAY_COUNT":1,"PACKAGE":[)";
        for (int i = 1; i <= 3; ++i) {
            if (i > 1) j += ",";
            j += R"({"ALLOW_CONTRY_CODE":"empty","DENY_CONTRY_CODE":"empty","SIZE_A":")" +
                 server.url("/s/cross/poster" + std::to_string(i)) + R"(","AOS":"com.sample.promo)" +
                 std::to_string(i) + R"("})";
        }
        return j + "]}";
    }
    std::string moreSetMessage() const {
        return "AOS_PACKAGE|png|KR|com.me.hoops|" + server.url("/more.json") + "|1|0";
    }
    std::string crossSetMessage() const { return "AOS|png|SIZE_A|0|com.me.hoops|" + server.url("/cross.json") + "|1"; }
    void setConsentAnswer(std::string answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        consentAnswer = std::move(answer);
    }

    TestHttpServer server;
    int gameCount = 12;

private:
    std::filesystem::path assets_;
    std::mutex mutex_;
    std::string consentAnswer = "Y";
};

}  // namespace testing_support
