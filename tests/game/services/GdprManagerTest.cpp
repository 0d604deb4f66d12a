// Consent: the start-up decision by device country, and by the consent server's network-address
// check (a real server on 127.0.0.1) with its 3-second allowance.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "game/services/GdprManager.h"
#include "game/services/ServiceHosts.h"
#include "support/GameHarness.h"
#include "support/TestHttpServer.h"

using game::GdprManager;
using testing_support::GameHarness;
using testing_support::TempDir;
using testing_support::TestHttpServer;

namespace {

// Sets up consent starts in which the device country and the consent host are plain settings,
// written before the scene's manager is fetched; an empty host leaves its key alone. Tests then
// call checkGdprOn, where true means that the question is up or that an address check is still
// running, and step frames until the check settles. Outcomes are read from the manager's flags and
// from the stored GDPR_ keys. Tests that cover several starts build one harness after another on
// the same folder, so only what was saved carries over.
GdprManager& managerFor(GameHarness& h, const std::string& country, const std::string& host = "") {
    h.engine().settings().setString("device.country", country);
    if (!host.empty()) h.engine().settings().setString(game::ServiceHosts::kConsentKey, host);
    return GdprManager::Instance(h.scene());
}

// The fallback of -1 marks a key that was never stored, which keeps "undecided" apart from a
// stored 0.
int setting(GameHarness& h, const char* key) {
    return h.engine().settings().getInt(key, -1);
}

}  // namespace

TEST(GdprManagerTest, ANonEuropeanFirstStartRecordsNoConsentAndLaterStartsSkipTheDecision) {
    TempDir dir;
    {
        GameHarness h(dir.path());
        GdprManager& m = managerFor(h, "CN");
        EXPECT_FALSE(m.checkGdprOn());
        EXPECT_FALSE(m.isGdprPopOn);
        EXPECT_EQ(setting(h, "GDPR_AGREE"), 0);
        EXPECT_EQ(setting(h, "GDPR_CHECK_ON"), 0);
        EXPECT_EQ(h.engine().settings().getString("GDPR_COUNTRY"), "CN");
    }
    GameHarness h(dir.path());
    GdprManager& m = managerFor(h, "DE");  // even a European country now: decided already
    EXPECT_FALSE(m.checkGdprOn());
    EXPECT_FALSE(m.isGdprPopOn);
    EXPECT_FALSE(m.isGDPROptionBtnOn);
}

TEST(GdprManagerTest, EuropeanCountriesAreAskedWhateverTheLetterCase) {
    // "no" and "IS" lie outside the EU but inside the EEA, and "Gb-x" shows that a tail after the
    // two letters does not matter.
    for (const char* country : {"DE", "de", "no", "Gb-x", "IS"}) {
        SCOPED_TRACE(country);
        GameHarness h;
        GdprManager& m = managerFor(h, country);
        EXPECT_TRUE(m.checkGdprOn());
        EXPECT_TRUE(m.isGdprPopOn);
        EXPECT_TRUE(m.isGDPROptionBtnOn);
        EXPECT_FALSE(m.isGdprIpChecking);
    }
    // "D" is only the first half of a listed code and must not match; CH is in Europe but not in
    // the EEA.
    for (const char* country : {"US", "CH", "D", "KR"}) {
        SCOPED_TRACE(country);
        EXPECT_FALSE(GdprManager::isEuCountry(country));
    }
}

TEST(GdprManagerTest, AgreeingEndsTheQuestionAndShowsTheOptionButtonNextStartRefusingAsksAgain) {
    TempDir dir;
    {
        GameHarness h(dir.path());
        GdprManager& m = managerFor(h, "FR");
        ASSERT_TRUE(m.checkGdprOn());
        // Refusing stores 1 in GDPR_CHECK_ON, which keeps the question open for the next start;
        // agreeing stores 0 and closes it.
        m.setDisAgree();
        EXPECT_EQ(setting(h, "GDPR_CHECK_ON"), 1);
    }
    {
        GameHarness h(dir.path());
        GdprManager& m = managerFor(h, "FR");
        // Read before checkGdprOn, because that call can turn the button on by itself for a
        // European country.
        EXPECT_FALSE(m.isGDPROptionBtnOn);
        ASSERT_TRUE(m.checkGdprOn());  // asked again
        m.setAgree();
        EXPECT_EQ(setting(h, "GDPR_AGREE"), 1);
        EXPECT_EQ(setting(h, "GDPR_CHECK_ON"), 0);
    }
    GameHarness h(dir.path());
    GdprManager& m = managerFor(h, "FR");
    EXPECT_TRUE(m.isGDPROptionBtnOn);
    EXPECT_FALSE(m.checkGdprOn());
    EXPECT_FALSE(m.isGdprPopOn);
}

TEST(GdprManagerTest, TheNetworkAddressCheckDecidesByTheServersAnswer) {
    struct Case {
        const char* body;
        int status;
        bool asked;
    };
    const Case cases[] = {
        {"Yes", 200, true}, {"Y", 200, true}, {"yes", 200, false},
        {"N", 200, false},  {"", 200, false}, {"Yes", 500, true},  // an error status is a failed check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " " + std::to_string(c.status));
        TestHttpServer server;
        server.serve(GdprManager::kCheckPath, c.body, "text/plain", c.status);
        GameHarness h;
        GdprManager& m = managerFor(h, "", server.host());
        EXPECT_TRUE(m.isNoCountryCode);
        EXPECT_EQ(m.GDPR_IPCHECK_URL, "http://" + server.host() + "/GdprServer/euip.aspx");
        // True even for the cases that end without a question: at this point it only says that the
        // check has begun, so the pop-up flag means nothing until isGdprIpChecking falls.
        ASSERT_TRUE(m.checkGdprOn());
        EXPECT_TRUE(m.isGdprIpChecking);
        ASSERT_TRUE(testing_support::stepUntil([&] { h.step(); }, [&] { return !m.isGdprIpChecking; }));
        // Shows that the server's answer ended the check and not the allowance running out.
        EXPECT_FALSE(m.isGdprIpCheckTimerEnd);
        EXPECT_EQ(m.isGdprPopOn, c.asked);
        EXPECT_EQ(m.isGDPROptionBtnOn, c.asked);
        // A case that asks stores nothing until the player answers, hence -1; a "no" from the
        // server is final and stores 0.
        EXPECT_EQ(setting(h, "GDPR_CHECK_ON"), c.asked ? -1 : 0);
        EXPECT_EQ(server.hits(GdprManager::kCheckPath), 1);
    }
}

TEST(GdprManagerTest, TheCountryNullAsksTheServerAndARefusedPortAsksThePlayer) {
    GameHarness h;
    GdprManager& m = managerFor(h, "null", "127.0.0.1:" + std::to_string(testing_support::refusedPort()));
    ASSERT_TRUE(m.checkGdprOn());
    ASSERT_TRUE(testing_support::stepUntil([&] { h.step(); }, [&] { return !m.isGdprIpChecking; }));
    EXPECT_TRUE(m.isGdprPopOn);
}

TEST(GdprManagerTest, NoAnswerWithinThreeSecondsAsksThePlayerAndALateNoChangesNothing) {
    TestHttpServer server;
    std::atomic<bool> release{false};
    server.server().Get(GdprManager::kCheckPath, [&](const httplib::Request&, httplib::Response& res) {
        // Holds the answer for at most 1000 x 5 ms = 5 s, so a test that stops early cannot leave
        // the server waiting for ever.
        for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("No", "text/plain");
    });
    GameHarness h;
    GdprManager& m = managerFor(h, "", server.host());
    ASSERT_TRUE(m.checkGdprOn());
    // At 60 frames a second the allowance is 180 frames: 179 falls just short of it, and the two
    // steps further down pass it.
    h.step(179);
    EXPECT_TRUE(m.isGdprIpChecking);
    EXPECT_FALSE(m.isGdprPopOn);
    h.step(2);
    EXPECT_FALSE(m.isGdprIpChecking);
    EXPECT_TRUE(m.isGdprIpCheckTimerEnd);
    EXPECT_TRUE(m.isGdprPopOn);
    release = true;  // the answer arrives at about 4 seconds
    h.step(60);
    // The late answer must really have come in before the checks below, or they would pass without
    // testing it.
    ASSERT_TRUE(testing_support::stepUntil([&] { h.step(); }, [&] { return h.engine().http().running() == 0; }));
    EXPECT_TRUE(m.isGdprPopOn);
    EXPECT_TRUE(m.isGDPROptionBtnOn);
    // Had the late "No" been accepted, this would be 0.
    EXPECT_EQ(setting(h, "GDPR_CHECK_ON"), -1);
}

TEST(GdprManagerTest, WithoutAConsentHostTheCheckMakesNoRequestAndTheAllowanceAsks) {
    GameHarness h;
    GdprManager& m = managerFor(h, "");
    ASSERT_TRUE(m.checkGdprOn());
    h.step(181);
    EXPECT_TRUE(m.isGdprPopOn);
    // httpCreated is asked first, so the check does not call http() when no client exists.
    EXPECT_FALSE(h.engine().httpCreated() && h.engine().http().startedCount() > 0);
}
