// The built-in desktop host alone: outbound messages in, entry-point calls out, on a fixed clock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "host/DesktopHost.h"
#include "support/TempDir.h"

namespace {

using host::DesktopHost;
using host::DesktopHostOptions;

// A call with an empty text still gets the blank after its method name, a call without a text does
// not. Expectations such as "WaitingRoomShow " and "MultiAIModeStart" tell the two apart by that
// blank.
std::string show(const game::HostCall& c) {
    return c.object + "." + c.method + (c.text ? " " + *c.text : "");
}

// A host on a clock the test moves; every posted call, video completion and opened link is kept.
class HostBench {
public:
    // The callbacks hold the address of this bench, so a bench must stay where it was built. They
    // write into its members, which are ready by the time the body runs.
    explicit HostBench(DesktopHostOptions options = defaults()) {
        DesktopHost::Platform p;
        p.post = [this](game::HostCall c) { calls.push_back(show(c)); };
        p.now = [this] { return clock; };
        p.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        // Completions go into the same list as the posted calls, so one comparison checks their
        // order against each other too.
        p.completeVideo = [this] { calls.push_back("channel video completed"); };
        p.completePayment = [this] { calls.push_back("channel payment completed"); };
        p.share = [this](const std::string& text) {
            shared.push_back(text);
            return shareOutcome;
        };
        p.openHelp = [this] {
            ++helpOpened;
            return true;
        };
        p.saveName = [this](const std::string& name) { savedNames.push_back(name); };
        host = std::make_unique<DesktopHost>(std::move(p), std::move(options));
    }
    // Fixed locale and name, so that results do not depend on the machine's own. It is static
    // because it serves as the constructor's default argument.
    static DesktopHostOptions defaults() {
        DesktopHostOptions o;
        o.locale = "en_US.UTF-8";
        o.playerName = "sam";
        return o;
    }
    // Moves the clock to `t`, polling every 1/60 s on the way, and returns the calls made meanwhile.
    std::vector<std::string> until(double t) {
        // Only what arrives while polling is returned: a call posted straight from send() would be
        // wiped here. The notices the tests expect after a send therefore show that the host holds
        // them until its next poll.
        calls.clear();
        // `t` is a point on the clock, not a duration, and a `t` already reached polls nothing.
        // The small slack absorbs the rounding of the repeated 1/60 sums, which could otherwise
        // lose the last step, for example the thirtieth on the way to 0.5.
        while (clock + 1.0 / 60 <= t + 1e-9) {
            clock += 1.0 / 60;
            host->poll();
        }
        return calls;
    }

    double clock = 0;
    std::vector<std::string> calls;
    std::vector<std::string> opened;
    std::vector<std::string> shared, savedNames;
    int shareOutcome = 1;  // on the clipboard
    int helpOpened = 0;
    // Declared last and so destroyed first, while the lists and the clock its callbacks use still
    // exist.
    std::unique_ptr<DesktopHost> host;
};

using Calls = std::vector<std::string>;

TEST(DesktopHost, StartUpAnswersLanguageNameAndPricesInOrder) {
    HostBench b;
    b.host->begin();
    // The clock starts at 0, so the delays of the host can be used directly as points in time.
    EXPECT_EQ(b.until(DesktopHost::kStartDelay - 0.05), Calls{});
    EXPECT_EQ(b.until(0.5), (Calls{"hNetworkMessage.NativeNationAndLanguage US|0", "hNetworkMessage.PlayerName sam",
                                   std::string("hNetworkMessage.RecvInappList ") + DesktopHost::kSandboxPrices,
                                   std::string("hNetworkMessage.RecvInappNote ") + DesktopHost::kSandboxNote}));
    // Sandbox prices read as prices; the shop names the sandbox by the note.
    EXPECT_EQ(std::string(DesktopHost::kSandboxPrices), "Free|$0.99|$1.99|$4.99|$9.99|$19.99");
    // The start-up answers go out once and are not repeated by later polls.
    EXPECT_EQ(b.until(10), Calls{});
}

TEST(DesktopHost, LocaleGivesTheLanguageTableCodeAndCountry) {
    // `sent` is the country, a bar and the number of the language in the game's table. A language
    // without an entry, such as Swedish, sends 0 like English but keeps its country and flag.
    struct Case {
        const char* locale;
        const char* sent;
        const char* flag;
    } cases[] = {
        {"en_US.UTF-8", "US|0", "us"}, {"en_GB", "GB|0", "gb"},
        {"ko_KR.UTF-8", "KR|1", "kr"}, {"ja_JP", "JP|2", "jp"},
        {"zh_TW.UTF-8", "TW|3", "tw"}, {"zh_HK", "HK|3", "hk"},
        {"zh-Hant", "|3", "none"},     {"zh_CN.UTF-8", "CN|9", "cn"},
        {"zh_SG", "SG|9", "sg"},       {"zh-Hans-TW", "TW|9", "tw"},
        {"es_MX", "MX|4", "mx"},       {"ru_RU", "RU|5", "ru"},
        {"pt_BR", "BR|6", "br"},       {"pt_PT", "PT|6", "pt"},
        {"de_DE@euro", "DE|7", "de"},  {"fr_CA", "CA|8", "ca"},
        {"it_IT", "IT|10", "it"},      {"th_TH", "TH|11", "th"},
        {"id_ID", "ID|12", "id"},      {"vi_VN", "VN|13", "vn"},
        {"hi_IN", "IN|14", "in"},      {"tr_TR", "TR|15", "tr"},
        {"sv_SE.UTF-8", "SE|0", "se"}, {"C", "|0", "none"},
        {"POSIX", "|0", "none"},       {"", "|0", "none"},
        {"C.UTF-8", "|0", "none"},     {"12_34", "|0", "none"},
    };
    // The encoding and the "@" part are ignored, and "-" separates like "_". For Chinese a script
    // named in the locale decides before the country: "zh-Hans-TW" gives 9, while "zh_TW" gives 3.
    // Without a usable country the sent part is empty and the flag is "none"; digits count neither
    // as language nor as country.
    for (const Case& c : cases) {
        host::DesktopLocale l = host::DesktopLocale::parse(c.locale);
        EXPECT_EQ(l.nationAndLanguage(), c.sent) << c.locale;
        EXPECT_EQ(l.flagCountry(), c.flag) << c.locale;
    }
}

TEST(DesktopHost, PlayerNameComesFromTheSettingOrTheLoginShortened) {
    hf::Settings settings;
    // The arguments after the settings are the locale and the login name. The login is used only
    // while no name is set, and is cut to 12 characters: "alexandra." is 10, so "ko" still fits.
    EXPECT_EQ(DesktopHostOptions::fromSettings(settings, "", "alexandra.konstantinopoulou").playerName, "alexandra.ko");
    EXPECT_EQ(DesktopHostOptions::fromSettings(settings, "", "").playerName, "Player");
    settings.setString(DesktopHostOptions::kPlayerNameKey, "  Dana\n ");
    EXPECT_EQ(DesktopHostOptions::fromSettings(settings, "", "sam").playerName, "Dana");
    // Strings with hex escapes are split where a hex digit follows: "\xfe" and "bytes" written
    // together would read the "b" as part of the escape.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Kim", "Kim"},
        {"\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98", "\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98"},  // whole Hangul kept
        {"\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4"
         "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\xed\x95\x9c",
         "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4"
         "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4"},  // 13 characters cut to 12, never inside one
        {"bad\xff\xfe"
         "bytes",
         "badbytes"},
        {"tab\there", "tabhere"},
        {"twelve chars and more", "twelve chars"},
        {"eleven char  x", "eleven char"},  // no blank left at the cut
        {"\x01\x02", "Player"},
    };
    // Control characters and bytes that are not valid UTF-8 are removed, not replaced. The cut
    // comes at 12 characters and blanks at the ends go after it: "eleven char  x" is cut to
    // "eleven char " and then loses its last blank. If nothing remains the name is "Player".
    for (const Case& c : cases) EXPECT_EQ(DesktopHostOptions::shortName(c.in), c.out) << c.in;
}

TEST(DesktopHost, ComputerVersusOpensTheWaitingPanel) {
    HostBench b;
    b.host->send("126|0|0");
    // Checked just before the delay and well after it, so the panel can come neither too early nor
    // twice.
    EXPECT_EQ(b.until(DesktopHost::kPanelDelay - 0.1), Calls{});
    EXPECT_EQ(b.until(5), Calls{"StageSelectManager.MultiAIModeStart"});
}

TEST(DesktopHost, HumanSearchWithoutAServiceFallsBackToTheComputer) {
    HostBench b;
    b.host->send("109|42|1");
    // The waiting room opens first, with an empty text, hence the blank at the end. The failure
    // follows kMatchingFailDelay after that, so both delays add up from the moment of the search.
    EXPECT_EQ(b.until(1), Calls{"StageSelectManager.WaitingRoomShow "});
    EXPECT_EQ(b.until(DesktopHost::kPanelDelay + DesktopHost::kMatchingFailDelay - 0.1), Calls{});
    // The host only reports that no opponent was found; it sends no MultiAIModeStart of its own
    // here.
    EXPECT_EQ(b.until(10), Calls{"hNetworkMessage.NativeMatchingFail "});
}

TEST(DesktopHost, CancelStopsTheSearch) {
    HostBench b;
    b.host->send("109|0|0");
    EXPECT_EQ(b.until(1), Calls{"StageSelectManager.WaitingRoomShow "});
    b.host->send("503|0|0");
    // Without the cancel, NativeMatchingFail would arrive within this time.
    EXPECT_EQ(b.until(10), Calls{});
    // Cancelled before the panel opened: nothing at all.
    b.host->send("126|0|0");
    b.host->send("503|0|0");
    EXPECT_EQ(b.until(20), Calls{});
    // The waiting call has left the queue, rather than being held back when its time comes.
    EXPECT_EQ(b.host->pendingCount(), 0u);
}

TEST(DesktopHost, SandboxPurchaseDeliversThePackAfterAWait) {
    HostBench b;
    b.host->send("125|3|0");
    // The notice comes at once and the pack only after the delay, with the number that was asked
    // for.
    EXPECT_EQ(b.until(DesktopHost::kPurchaseDelay - 0.1),
              Calls{"hNetworkMessage.NativeNotice Sandbox purchase \u2014 no money is taken"});
    EXPECT_EQ(b.until(5), Calls{"hNetworkMessage.RecvInappPurchase 3"});
    // Six prices are sent at start-up, so the packs run from 0 to 5. A number on either side is
    // dropped without a notice or a delivery.
    for (const char* bad : {"125|6|0", "125|-1|0"}) {
        b.host->send(bad);
        // The clock has already moved on, so the wait is counted from its present value.
        EXPECT_EQ(b.until(b.clock + 5), Calls{}) << bad;
    }
}

TEST(DesktopHost, SandboxVideosCompleteThroughTheirActionOrTheHostReward) {
    HostBench b;
    const std::string playing = "hNetworkMessage.NativeNotice Sandbox video playing\u2026";
    // With true the video ends through the completeVideo callback, with false through the
    // RewardAdOnRewarded entry point. Only one of the two may happen for a video, or the reward
    // would be given twice.
    b.host->onVideoRequested(true);
    EXPECT_EQ(b.until(DesktopHost::kVideoDelay - 0.1), Calls{playing});
    EXPECT_EQ(b.until(3), Calls{"channel video completed"});
    b.host->onVideoRequested(false);
    EXPECT_EQ(b.until(6), (Calls{playing, "hNetworkMessage.RewardAdOnRewarded"}));
    // A payment finishes through its own callback, and no notice announces it.
    b.host->onPaymentRequested(0);
    EXPECT_EQ(b.until(9), Calls{"channel payment completed"});
}

TEST(DesktopHost, StoreOffRefusesPurchasesAndVideos) {
    hf::Settings settings;
    settings.setString(DesktopHostOptions::kStoreKey, "off");
    HostBench b(DesktopHostOptions::fromSettings(settings, "en_US", "sam"));
    b.host->begin();
    // With the store off the price list and its note are left out; language and name still come.
    EXPECT_EQ(b.until(1), (Calls{"hNetworkMessage.NativeNationAndLanguage US|0", "hNetworkMessage.PlayerName sam"}));
    b.host->send("125|2|0");
    b.host->onVideoRequested(true);
    b.host->onVideoRequested(false);
    // The payment request leads to no completion and no notice, so the list below has three
    // entries for four requests.
    b.host->onPaymentRequested(0);
    // Refused, and the player is told so.
    const std::string noStore = "hNetworkMessage.NativeNotice The store is off: nothing can be bought here";
    const std::string noVideos = "hNetworkMessage.NativeNotice The store is off: no videos here";
    EXPECT_EQ(b.until(10), (Calls{noStore, noVideos, noVideos}));
    settings.setString(DesktopHostOptions::kStoreKey, "sandbx");  // a typo never turns it on
    EXPECT_FALSE(DesktopHostOptions::fromSettings(settings, "", "").sandboxStore);
    // With no setting at all the sandbox store is on; it takes a value to turn it off.
    settings.deleteKey(DesktopHostOptions::kStoreKey);
    EXPECT_TRUE(DesktopHostOptions::fromSettings(settings, "", "").sandboxStore);
}

TEST(DesktopHost, LinksOpenWhenConfiguredOrSaySoAndAdsAreIgnored) {
    hf::Settings settings;
    settings.setString("host.link.review", "https://example.org/review");
    settings.setString("host.link.help", "https://example.org/help");
    HostBench b(DesktopHostOptions::fromSettings(settings, "en_US", "sam"));
    // The first five ask for help, rating, more games, community and videos, in that order. The
    // messages after them, broken ones included, must leave no trace: no link, no call and no
    // exception.
    for (const char* m : {"111|0|0", "106|0|0", "115|0|0", "101|0|0", "102|0|0", "120|0|0", "121|0|0", "122|0|0",
                          "123|0|0", "124|0|0", "103||99", "garbage", "|||"})
        b.host->send(m);
    // Links open during send() itself, before any poll; only the notices wait for the next one.
    // Two of the five have an address here.
    EXPECT_EQ(b.opened, (Calls{"https://example.org/help", "https://example.org/review"}));
    EXPECT_EQ(b.helpOpened, 0);  // a configured help address wins over the page that comes with the game
    const std::string n = "hNetworkMessage.NativeNotice ";
    // Each notice about a missing address names the setting to fill in, so the key is part of the
    // expected text.
    EXPECT_EQ(b.until(10), (Calls{n + "HELP: opened in the browser", n + "RATE US: opened in the browser",
                                  n + "MORE GAMES: no address is set (host.link.moregames)",
                                  n + "COMMUNITY: no address is set (host.link.facebook)",
                                  n + "VIDEOS: no address is set (host.link.youtube)"}));
}

TEST(DesktopHost, HelpOpensTheShippedPageAndShareHandsOverTheBestScore) {
    hf::Settings settings;
    settings.setString("host.link.share", "https://example.org/play");
    HostBench b(DesktopHostOptions::fromSettings(settings, "en_US", "sam"));
    b.host->send("111|0|0");
    // With no help address set, the page that comes with the game is opened through openHelp.
    EXPECT_EQ(b.helpOpened, 1);
    b.host->send("304|1234|0");  // the menu reports the challenge score
    b.host->send("112|0|0");
    const std::string text = "My best in Hoopflick: 1,234 points. Can you beat it? https://example.org/play";
    // The score reported just before goes into the text with a thousands comma, and the share
    // address ends it.
    EXPECT_EQ(b.shared, Calls{text});
    EXPECT_TRUE(b.opened.empty());
    b.shareOutcome = 2;  // a share sheet (the page on a phone)
    b.host->send("112|0|0");
    b.shareOutcome = 0;  // neither
    b.host->send("112|0|0");
    const std::string n = "hNetworkMessage.NativeNotice ";
    // All three shares were sent before this first poll, and each notice still matches its own
    // outcome: the result is read when the message is sent, not when the notice goes out.
    EXPECT_EQ(b.until(1), (Calls{n + "HELP: how to play, opened in the browser", n + "Copied to the clipboard: " + text,
                                 n + "SHARE: choose where to send it", n + "SHARE: nothing could be copied here"}));
}

TEST(DesktopHost, SignInAsksForTheNameAndKeepsTheOneChosen) {
    HostBench b;
    b.host->send("104|0|0");  // the sign-in button
    // The sign-in does not finish by itself. It first offers the current name for editing and
    // waits for an answer of the same kind, 104, carrying the name and 99.
    EXPECT_EQ(b.until(1), Calls{"hNetworkMessage.NativeNameEntry sam"});
    b.host->send("104|  Kim\x01 Lee the Third|99");  // the name entry's answer, cleaned and cut
    // Without the blanks and the control character the answer is "Kim Lee the Third"; 12
    // characters of it are "Kim Lee the " and the last blank goes. The name is saved during
    // send(), before the game hears of it.
    EXPECT_EQ(b.savedNames, Calls{"Kim Lee the"});
    EXPECT_EQ(b.host->localPlayer().name, "Kim Lee the");
    // The new name goes out before the sign-in result, so it is already in place when the game
    // handles the success.
    EXPECT_EQ(b.until(2), (Calls{"hNetworkMessage.PlayerName Kim Lee the", "hNetworkMessage.GoogleSignResult 1",
                                 "hNetworkMessage.NativeNotice Signed in as Kim Lee the"}));
    b.host->send("104|0|0");  // asked again: the name chosen is offered
    EXPECT_EQ(b.until(3), Calls{"hNetworkMessage.NativeNameEntry Kim Lee the"});
}

TEST(DesktopHost, BoardsShowTheLocalRecordOrTheMatchServersPage) {
    HostBench b;
    // 304 and 301 report scores. 305 reports an achievement: 0 as its last value means reached
    // outright, another value is the progress so far.
    for (const char* m : {"304|1234|0", "301|50000|0", "305|0|0", "305|7|120"}) b.host->send(m);
    b.host->send("108|0|0");
    b.host->send("107|0|0");
    const Calls calls = b.until(1);
    ASSERT_EQ(calls.size(), 2u);
    // A score that was never reported shows "-", not 0.
    EXPECT_EQ(calls[0],
              "hNetworkMessage.NativeBoardView LEADERBOARDS (THIS DEVICE)|Challenge score: 1,234|"
              "Most coins: 50,000|Clean shots: -|Versus wins: -");
    // rfind from position 0 tests only the beginning, so the later entries can change without
    // touching this check.
    EXPECT_EQ(calls[1].rfind("hNetworkMessage.NativeBoardView ACHIEVEMENTS|Open court 2 \u2014 done|Open court 3 "
                             "\u2014 not yet|",
                             0),
              0u)
        << calls[1];
    // Progress is shown against its goal, and a report of 120 does not count as reached.
    EXPECT_NE(calls[1].find("10,000 clean shots \u2014 120 / 10,000"), std::string::npos) << calls[1];
    EXPECT_TRUE(b.opened.empty());

    // A match server set: its board page opens in the browser instead.
    hf::Settings settings;
    settings.setString(DesktopHostOptions::kMatchServerKey, "wss://play.example.org:8443/match");
    // A second host, since the server address reaches it through the options it is built with.
    HostBench online(DesktopHostOptions::fromSettings(settings, "en_US", "sam"));
    online.host->send("108|0|0");
    // The board address keeps the server's host and port, wss becomes https, and "/boards" takes
    // the place of the path.
    EXPECT_EQ(online.opened, Calls{"https://play.example.org:8443/boards"});
    EXPECT_EQ(online.until(1), Calls{"hNetworkMessage.NativeNotice LEADERBOARD: opened in the browser"});
}

TEST(DesktopHost, OnlyAWellFormedMatchServerGivesABoardPage) {
    struct Case {
        const char* server;
        const char* boards;
    } cases[] = {
        {"ws://127.0.0.1:7000", "http://127.0.0.1:7000/boards"},
        {"ws://matchd.lan:7000/", "http://matchd.lan:7000/boards"},
        {"wss://play.example.org:443", "https://play.example.org:443/boards"},
        {"wss://play.example.org", "https://play.example.org:443/boards"},
        {"ws://127.0.0.1", "http://127.0.0.1:80/boards"},
        {"wss://play.example.org:443/x?y", ""},  // the game would not connect there either
        {"ws://[::1]:7000", "http://[::1]:7000/boards"},
        {"", ""},
        {"redis://127.0.0.1:6379", ""},
        {"ws://127.0.0.1:0", ""},
        {"ws://127.0.0.1:99999", ""},
        {"ws://evil.org:80@x:1", ""},
        {"ws://a b:1", ""},
        {"ws://:7000", ""},
        {"javascript:alert(1)", ""},
    };
    // A missing port is written out as 443 for wss and 80 for ws. Other schemes, ports outside 1
    // to 65535, an empty host, a blank or an "@" give an empty address, which means no board page;
    // an IPv6 address keeps its brackets.
    for (const Case& c : cases) EXPECT_EQ(DesktopHostOptions::boardsAddress(c.server), c.boards) << c.server;
}

TEST(DesktopHost, LeaderboardsAndAchievementsKeepALocalRecord) {
    testing_support::TempDir dir;
    {
        HostBench b;
        // 118 tells the host which folder holds its record. It goes first, so that the reports
        // after it land in that file.
        b.host->send("118|" + dir.path().string() + "|99");
        for (const char* m : {"301|5000|0", "301|200|0", "304|77|0", "303|12|0", "302|3|0", "305|2|0", "305|7|1234",
                              "305|11|3", "305|7|900"})
            b.host->send(m);
        // Reports are only recorded; they send nothing back to the game.
        EXPECT_EQ(b.until(5), Calls{});
        // The later 200 does not lower the 5,000. Progress follows the same rule: achievement 7
        // stays at 1,234 after the report of 900.
        EXPECT_EQ(b.host->record().best(301), 5000);
        EXPECT_EQ(b.host->record().file(), dir.path() / host::HostRecord::kFileName);
    }
    auto text = hf::Files::readText(dir.path() / host::HostRecord::kFileName);
    ASSERT_TRUE(text);
    nlohmann::json j = nlohmann::json::parse(*text);
    // JSON object keys are strings, so the kinds and achievement numbers are stored as text.
    EXPECT_EQ(j["best"], nlohmann::json({{"301", 5000}, {"302", 3}, {"303", 12}, {"304", 77}}));
    // Only achievement 2 was reached; 7 and 11 are still short of their goals and appear under
    // progress alone.
    EXPECT_EQ(j["reached"], nlohmann::json({2}));
    EXPECT_EQ(j["progress"], nlohmann::json({{"7", 1234}, {"11", 3}}));

    // A new record on the same file must bring back scores and achievements without any host.
    host::HostRecord again(dir.path() / host::HostRecord::kFileName);
    EXPECT_EQ(again.best(304), 77);
    EXPECT_TRUE(again.reached(2));
    EXPECT_FALSE(again.reached(7));
    // The goal of achievement 7 is 10,000, so this report moves it from progress to reached and
    // returns true.
    EXPECT_TRUE(again.reportAchievement(7, 10000));  // the progress goal reached
    EXPECT_TRUE(again.reached(7));
    // 4,999 is below the stored 5,000, so the report returns false.
    EXPECT_FALSE(again.reportScore(301, 4999));
}

TEST(DesktopHost, DamagedRecordIsKeptAsideAndStartsEmpty) {
    testing_support::TempDir dir;
    const auto file = dir.path() / host::HostRecord::kFileName;
    // Four kinds of damage: text that is not JSON, JSON that is not an object, and a value of the
    // wrong type in each of two sections. The last two parse without error, so the types need
    // their own check.
    for (const char* bad : {"{not json", "[1,2]", "{\"best\": {\"301\": \"x\"}}", "{\"reached\": [\"a\"]}"}) {
        ASSERT_TRUE(hf::Files::writeAtomic(file, std::string(bad)));
        host::HostRecord r(file);
        // Opening a damaged file must not throw; -1 is the answer for a score never reported.
        EXPECT_EQ(r.best(301), -1) << bad;
        EXPECT_FALSE(r.reached(0)) << bad;
        auto aside = file;
        aside += ".damaged";
        // The old bytes are kept unchanged beside the record. Each round replaces the copy of the
        // round before, so an existing copy must not block the next one.
        EXPECT_EQ(hf::Files::readText(aside), std::string(bad));
    }
}

// A match service that records what it is told and answers when the test says so.
class FakeService : public host::MatchService {
public:
    void setLocalPlayer(const host::LocalPlayer& me) override { players.push_back(me.name + "/" + me.country); }
    void onOutbound(const std::string& message) override { seen.push_back(message); }
    void poll(double now, const Post& post) override {
        lastPoll = now;
        // Answers wait here until the host polls, then go out through the host's own post and are
        // cleared so that each is given once.
        for (auto& c : answers) post(c);
        answers.clear();
    }
    // Counted in a shared number because the service dies with its host; the test's copy of the
    // pointer can still be read afterwards.
    void shutdown() override { ++*shutdowns; }

    std::vector<std::string> players, seen;
    std::vector<game::HostCall> answers;
    double lastPoll = -1;
    std::shared_ptr<int> shutdowns = std::make_shared<int>(0);
};

TEST(DesktopHost, MatchServiceTakesTheVersusKinds) {
    HostBench b;
    auto service = std::make_unique<FakeService>();
    // The host takes ownership below; this pointer is only usable until the host is destroyed.
    FakeService* s = service.get();
    auto shutdowns = s->shutdowns;
    b.host->setMatchService(std::move(service));
    // The service learns name and country as soon as it is set, without begin() having run. The
    // country is the lower-case flag code.
    EXPECT_EQ(s->players, Calls{"sam/us"});
    for (const char* m : {"109|42|1", "504|1|2", "505|3|0", "503|0|0", "506|0|0", "508|0|0", "126|0|0", "125|2|0"})
        b.host->send(m);
    // The service sees each message in order, including the kinds the host goes on to handle
    // itself.
    EXPECT_EQ(s->seen,
              (Calls{"109|42|1", "504|1|2", "505|3|0", "503|0|0", "506|0|0", "508|0|0", "126|0|0", "125|2|0"}));
    s->answers.push_back(game::HostCall{"StageSelectManager", "WaitingRoomShow", std::string("x")});
    // The computer-match and store kinds stay the host's; nothing falls back to the computer.
    EXPECT_EQ(b.until(10), (Calls{"hNetworkMessage.NativeNotice Sandbox purchase \u2014 no money is taken",
                                  "StageSelectManager.WaitingRoomShow x", "StageSelectManager.MultiAIModeStart",
                                  "hNetworkMessage.RecvInappPurchase 2"}));
    // The service gets the host's clock; the tolerance covers the rounding of some 600 added
    // steps.
    EXPECT_NEAR(s->lastPoll, 10, 1e-6);
    // Destroying the host must shut the service down exactly once. From here on the plain pointer
    // is dead, so the check reads the shared count.
    b.host.reset();
    EXPECT_EQ(*shutdowns, 1);
}

}  // namespace
