/*
 * Stands in for a phone host: takes the game's outbound text messages and answers with calls to
 * named game objects. send splits a message and acts on its kind; most answers go through call and
 * after into pending_, and nothing queued reaches the game until poll finds it due. A match
 * service, when set, sees the messages first and takes over the versus kinds. Scores and
 * achievements go to record_, which the board, achievement and share answers read back. The groups
 * on queued answers let a versus search be cancelled without losing a purchase or sign-in reply.
 */
#include "host/DesktopHost.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Settings.h"
#include "game/host/HostText.h"
#include "game/host/MSG_KIND.h"
#include "host/online/MatchServerUrl.h"

namespace host {

namespace {

using namespace game;  // the message kinds

constexpr const char* kLog = "host";

// Link messages, the settings key (after host.link.) of the address each one opens, and the
// button's words the notices use.
struct LinkRow {
    int kind;
    const char* name;
    const char* button;
};
constexpr LinkRow kLinks[] = {
    {MSG_FACEBOOK_LINK, "facebook", "COMMUNITY"},
    {MSG_YOUTUBE_LINK, "youtube", "VIDEOS"},
    {MSG_REVIEW, "review", "RATE US"},
    {MSG_HELP_LINK, "help", "HELP"},
    {MSG_SHARE_LINK, "share", "SHARE"},
    {MSG_GTOLVANELINK, "moregames", "MORE GAMES"},
};

// The text form of a message ends in this number (MSG_GOOGLELOGIN with a name signs in as it).
constexpr int kTextFormEnd = 99;

// The local leaderboards (message kinds 301-304), in the order the board view lists them.
struct BoardRow {
    int kind;
    const char* label;
};
constexpr BoardRow kBoards[] = {
    {MSG_LEADERBOARD_CHALLENGE_SCORE, "Challenge score"},
    {MSG_LEADERBOARD_COINRANK, "Most coins"},
    {MSG_LEADERBOARD_CLEANSHOTRANK, "Clean shots"},
    {MSG_LEADERBOARD_MULTIWIN, "Versus wins"},
};

// The achievements by number (ACHIEVE_KIND 0 to 11); progress ones have the count that reaches them.
struct AchievementRow {
    const char* label;
    long long goal;
};
// A row's place is its achievement number: showAchievements hands the index to the record, so rows
// must keep their order. A goal of 0 shows just done or not yet, without a count.
constexpr AchievementRow kAchievements[] = {
    {"Open court 2", 0},     {"Open court 3", 0},    {"Open court 4", 0},      {"Open court 5", 0},
    {"Open court 6", 0},     {"100 clean shots", 0}, {"1,000 clean shots", 0}, {"10,000 clean shots", 10000},
    {"First versus win", 0}, {"51 versus wins", 0},  {"101 versus wins", 0},   {"1,000 versus wins", 1000},
};

// A comma goes in wherever the digits still to come are a multiple of three: 1234567 has 6 left
// after the 1 and 3 left after the 4, giving 1,234,567. The sign is put back at the end so it does
// not count as a digit.
std::string grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

// Kinds an online match service answers in the host's place.
constexpr int kVersusKinds[] = {MSG_MULTIGAME, MSG_MULTICANCEL, MSG_UPGRADE, MSG_GOALIN,
                                MSG_EXIT,      MSG_RETRY,       MSG_MULTIEND};
// Valid pack numbers run from 0 to 5.
constexpr int kPackCount = 6;

// The settings key that configures a link message's address.
std::string linkKey(int kind) {
    for (const LinkRow& row : kLinks)
        if (row.kind == kind) return DesktopHostOptions::kLinkKeyPrefix + std::string(row.name);
    return {};
}

// The button's words of a link message.
std::string buttonOf(int kind) {
    for (const LinkRow& row : kLinks)
        if (row.kind == kind) return row.button;
    return "LINK";
}

bool isVersusKind(int kind) {
    return std::find(std::begin(kVersusKinds), std::end(kVersusKinds), kind) != std::end(kVersusKinds);
}

// One outbound message: its kind, its two numbers (numeric form) or its text (text form).
struct Message {
    int kind = 0;
    int num1 = 0, num2 = 0;
    std::string text;
};

// Needs two separate bars and a number before the first. The text is what lies between the first
// and the last bar, so it may hold bars itself: "7|a|b|99" gives kind 7, text "a|b" and num2 99. A
// part that is not a number leaves its num at 0, which callers cannot tell from a sent 0.
std::optional<Message> read(const std::string& composed) {
    std::size_t first = composed.find('|');
    std::size_t last = composed.rfind('|');
    if (first == std::string::npos || first == last) return std::nullopt;
    std::optional<int> kind = HostText::ParseDecimal(std::string_view(composed).substr(0, first));
    if (!kind) return std::nullopt;
    Message m;
    m.kind = *kind;
    m.text = composed.substr(first + 1, last - first - 1);
    m.num1 = HostText::ParseDecimal(m.text).value_or(0);
    m.num2 = HostText::ParseDecimal(std::string_view(composed).substr(last + 1)).value_or(0);
    return m;
}

}  // namespace

// Leading spaces go before the cut so they do not use up the length. "  Al<tab>Bo " loses the tab
// and the outer spaces and becomes "AlBo". A name with nothing left becomes "Player", so the
// result is never empty.
std::string DesktopHostOptions::shortName(const std::string& name) {
    // Whole UTF-8 characters only; control characters and broken sequences are dropped.
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t len = hf::Utf8::charLength(name, i);
        // Length 0 marks a byte that starts no whole character. Stepping one byte on lets the
        // reading pick up again at the next good one.
        if (len == 0) {
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (len > 1 || (c >= 0x20 && c != 0x7f)) chars.push_back(name.substr(i, len));
        i += len;
    }
    while (!chars.empty() && chars.front() == " ") chars.erase(chars.begin());
    while (!chars.empty() && chars.back() == " ") chars.pop_back();
    // The cut counts characters, not bytes. It can leave a space at the end, which is why trailing
    // spaces are trimmed a second time after it.
    if (chars.size() > kNameLength) chars.resize(kNameLength);
    while (!chars.empty() && chars.back() == " ") chars.pop_back();
    std::string out;
    for (const std::string& ch : chars) out += ch;
    return out.empty() ? "Player" : out;
}

// An address that does not parse gives an empty string, which showBoards takes as a sign to list
// the local boards.
std::string DesktopHostOptions::boardsAddress(const std::string& matchServer) {
    // The same reading of the address as the match client's, so the page is the server played on.
    const std::optional<MatchServerUrl> url = MatchServerUrl::parse(matchServer);
    return url ? url->boardsPage() : std::string();
}

DesktopHostOptions DesktopHostOptions::fromSettings(const hf::Settings& settings, std::string locale,
                                                    const std::string& loginName) {
    DesktopHostOptions o;
    o.locale = std::move(locale);
    // The login name is the fallback for a missing setting. Either one goes through shortName, so
    // the same limits hold for both.
    o.playerName = shortName(settings.getString(kPlayerNameKey, loginName));
    const std::string store = settings.getString(kStoreKey, "sandbox");
    // A missing setting counts as sandbox, while a misspelt one turns the store off with a
    // warning.
    o.sandboxStore = store == "sandbox";
    if (store != "sandbox" && store != "off")
        hf::Log::warn(kLog, std::string(kStoreKey) + " is '" + store + "', not sandbox or off: the store is off");
    for (const LinkRow& row : kLinks) {
        std::string url = settings.getString(kLinkKeyPrefix + std::string(row.name));
        // Empty addresses are left out of the map, so finding a kind in links means that an
        // address is configured.
        if (!url.empty()) o.links[row.kind] = url;
    }
    o.boardsUrl = boardsAddress(settings.getString(kMatchServerKey));
    return o;
}

// locale_ and record_ are built from options_, not from the moved-from parameter, so options_ must
// stay declared before them in the class. An empty recordFile can be replaced later by
// recordFileFromDataPath.
DesktopHost::DesktopHost(Platform platform, DesktopHostOptions options)
    : platform_(std::move(platform)),
      options_(std::move(options)),
      locale_(DesktopLocale::parse(options_.locale)),
      record_(std::make_unique<HostRecord>(options_.recordFile)) {
    me_.name = options_.playerName;
    me_.country = locale_.flagCountry();
}

DesktopHost::~DesktopHost() {
    if (match_) match_->shutdown();
}

// Without a clock time stands at 0: an answer with no delay still falls due, one with a positive
// delay does not.
double DesktopHost::now() const {
    return platform_.now ? platform_.now() : 0.0;
}

// The order number settles ties between equal due times, since poll sorts with std::sort, which
// does not keep equal items in place.
void DesktopHost::after(double delay, Group group, std::function<void()> action) {
    pending_.push_back(Pending{now() + delay, nextOrder_++, group, std::move(action)});
}

// The text is optional because a call without text differs from one with an empty text:
// MultiAIModeStart is sent with none, WaitingRoomShow with an empty one. platform_.post is checked
// when the answer runs, not when it is queued.
void DesktopHost::call(Group group, double delay, std::string object, std::string method,
                       std::optional<std::string> text) {
    after(delay, group, [this, c = HostCall{std::move(object), std::move(method), std::move(text)}] {
        if (platform_.post) platform_.post(c);
    });
}

// Reaches just the answers still waiting. One that poll has already taken out as due runs
// regardless.
void DesktopHost::cancel(Group group) {
    std::erase_if(pending_, [group](const Pending& p) { return p.group == group; });
}

void DesktopHost::begin() {
    hf::Log::info(kLog, "desktop host: language " + std::to_string(locale_.languageCode) + " from locale '" +
                            options_.locale + "', player '" + options_.playerName + "', store " +
                            (options_.sandboxStore ? "sandbox" : "off"));
    // These share one delay and arrive in the order queued here: language first, then the name,
    // then the prices and their note.
    call(Group::Start, kStartDelay, "hNetworkMessage", "NativeNationAndLanguage", locale_.nationAndLanguage());
    call(Group::Start, kStartDelay, "hNetworkMessage", "PlayerName", options_.playerName);
    // With the store off there is nothing to sell: the shop keeps its own empty price texts.
    if (options_.sandboxStore) {
        call(Group::Start, kStartDelay, "hNetworkMessage", "RecvInappList", std::string(kSandboxPrices));
        call(Group::Start, kStartDelay, "hNetworkMessage", "RecvInappNote", std::string(kSandboxNote));
    }
}

void DesktopHost::send(const std::string& text) {
    // The service gets the raw text before it is split, so it also sees messages that are refused
    // below.
    if (match_) match_->onOutbound(text);
    std::optional<Message> m = read(text);
    if (!m) {
        hf::Log::warn(kLog, "not a host message, ignored: " + text);
        return;
    }
    // MSG_MULTIAIMODE is not among the versus kinds, so the match against the computer is answered
    // here even with a service set.
    if (match_ && isVersusKind(m->kind)) return;
    switch (m->kind) {
        case MSG_GETMYPATH: recordFileFromDataPath(m->text); break;
        case MSG_MULTIAIMODE:
            cancel(Group::Versus);
            call(Group::Versus, kPanelDelay, "StageSelectManager", "MultiAIModeStart");
            break;
        case MSG_MULTIGAME:
            // No online match service: the waiting panel opens and, when nobody is found, the
            // computer plays.
            cancel(Group::Versus);
            // The earlier search's answers are dropped first. Otherwise a second request would
            // leave the old NativeMatchingFail queued, and it would end the new search too soon.
            call(Group::Versus, kPanelDelay, "StageSelectManager", "WaitingRoomShow", std::string());
            call(Group::Versus, kPanelDelay + kMatchingFailDelay, "hNetworkMessage", "NativeMatchingFail",
                 std::string());
            break;
        case MSG_MULTICANCEL:
            if (!pending_.empty()) hf::Log::info(kLog, "versus search cancelled");
            // Takes back a NativeMatchingFail still waiting, so a cancelled search does not go on
            // to a match against the computer.
            cancel(Group::Versus);
            break;
        case MSG_PURCHASE: purchase(m->num1); break;
        case MSG_FACEBOOK_LINK: openLink(m->kind, "social page"); break;
        case MSG_YOUTUBE_LINK: openLink(m->kind, "video channel"); break;
        case MSG_REVIEW: openLink(m->kind, "review"); break;
        case MSG_HELP_LINK: help(); break;
        case MSG_SHARE_LINK: share(); break;
        case MSG_GTOLVANELINK: openLink(m->kind, "more games"); break;
        case MSG_MOREGAME: hf::Log::info(kLog, "promoted game '" + m->text + "': nothing to install here"); break;
        case MSG_GOOGLELOGIN:
            // The button asks (numeric form); the name entry answers with the name (text form).
            if (m->num2 == kTextFormEnd)
                signIn(m->text);
            else
                call(Group::Answer, 0, "hNetworkMessage", "NativeNameEntry", me_.name);
            break;
        case MSG_ACHIEVEMENT_VIEW: showAchievements(); break;
        case MSG_LEADERBOARD_VIEW: showBoards(); break;
        case MSG_LEADERBOARD_COINRANK:
        case MSG_LEADERBOARD_MULTIWIN:
        case MSG_LEADERBOARD_CLEANSHOTRANK:
        case MSG_LEADERBOARD_CHALLENGE_SCORE: record_->reportScore(m->kind, m->num1); break;
        case MSG_ACHIEVEMENT_RECORD: record_->reportAchievement(m->num1, m->num2); break;
        case MSG_SHOWBANDAD:
        case MSG_HIDEBANDAD:
        case MSG_SHOWMIDAD:
        case MSG_HIDEMIDAD:
        case MSG_SHOWFULLAD: hf::Log::debug(kLog, "ad message ignored: " + text); break;
        // Without a match service the versus kinds that have no case above, such as MSG_GOALIN and
        // MSG_RETRY, end here and get no answer.
        default: hf::Log::debug(kLog, "not answered on the desktop: " + text); break;
    }
}

void DesktopHost::poll() {
    const double t = now();
    // Answers fall due in time order; those due at the same time keep the order they were made.
    // An answer may schedule more (nothing does yet), so due ones are taken out first.
    std::vector<Pending> due;
    // The whole list is walked because it is kept in the order of queueing, not of due times: a
    // long delay may stand before a short one.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= t) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // For example, answers due at 2.0 (order 5), 1.5 (order 7) and 2.0 (order 4) run as 7, 4, 5.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // What an action queues goes into pending_, not into due, so even an answer without delay
    // waits for the next poll.
    for (Pending& p : due) p.action();
    // The service runs after the queued answers with the same time t. Its calls are posted at once
    // and do not pass through pending_, so cancel has no hold on them.
    if (match_)
        match_->poll(t, [this](game::HostCall c) {
            if (platform_.post) platform_.post(std::move(c));
        });
}

void DesktopHost::purchase(int pack) {
    if (!options_.sandboxStore) {
        hf::Log::info(kLog, "store is off: purchase of pack " + std::to_string(pack) + " refused");
        notice("The store is off: nothing can be bought here");
        return;
    }
    // A number outside 0 to 5 is logged and gets neither a notice nor a RecvInappPurchase.
    if (pack < 0 || pack >= kPackCount) {
        hf::Log::warn(kLog, "no diamond pack " + std::to_string(pack) + ": purchase refused");
        return;
    }
    hf::Log::info(kLog, "sandbox purchase of pack " + std::to_string(pack) + " (no money is taken)");
    notice("Sandbox purchase \u2014 no money is taken");
    // The notice has no delay and so comes first; the pack number follows as text after the
    // purchase delay.
    call(Group::Store, kPurchaseDelay, "hNetworkMessage", "RecvInappPurchase", std::to_string(pack));
}

void DesktopHost::onVideoRequested(bool hasAction) {
    if (!options_.sandboxStore) {
        hf::Log::info(kLog, "store is off: rewarded video refused");
        notice("The store is off: no videos here");
        return;
    }
    hf::Log::info(kLog, "sandbox rewarded video playing");
    notice("Sandbox video playing\u2026");
    // hasAction is copied into the queued action, so the way of paying is settled by the request
    // and not by what holds when the video ends. One of the two branches runs, which keeps a video
    // from being rewarded twice.
    after(kVideoDelay, Group::Store, [this, hasAction] {
        // A request with its own completion action is paid by it; one without is rewarded by
        // the host's result, as on a phone.
        if (hasAction) {
            if (platform_.completeVideo) platform_.completeVideo();
        } else if (platform_.post) {
            platform_.post(HostCall{"hNetworkMessage", "RewardAdOnRewarded", std::nullopt});
        }
    });
}

// With the store off the request ends in the log: no notice is shown and completePayment is not
// called.
void DesktopHost::onPaymentRequested(int product) {
    if (!options_.sandboxStore) {
        hf::Log::info(kLog, "store is off: payment for product " + std::to_string(product) + " refused");
        return;
    }
    hf::Log::info(kLog, "sandbox payment for product " + std::to_string(product) + " (no money is taken)");
    after(kPurchaseDelay, Group::Store, [this] {
        if (platform_.completePayment) platform_.completePayment();
    });
}

// Queued like other answers, so the game sees the notice at the next poll and not inside the send
// that caused it.
void DesktopHost::notice(const std::string& text) {
    call(Group::Answer, 0, "hNetworkMessage", "NativeNotice", text);
}

// Ends in one of three notices: no address set, browser not opened, or opened. The first names the
// settings key to fill in, built by linkKey from the same table that fromSettings reads, so the
// two cannot drift apart.
void DesktopHost::openLink(int kind, const char* what) {
    auto it = options_.links.find(kind);
    if (it == options_.links.end()) {
        hf::Log::info(kLog, std::string(what) + " link asked for; none is configured (" + "set " + linkKey(kind) + ")");
        notice(buttonOf(kind) + ": no address is set (" + linkKey(kind) + ")");
        return;
    }
    if (!platform_.openUrl || !platform_.openUrl(it->second)) {
        hf::Log::info(kLog, std::string(what) + " link not opened: " + it->second);
        notice(buttonOf(kind) + ": the browser did not open");
        return;
    }
    notice(buttonOf(kind) + ": opened in the browser");
}

void DesktopHost::share() {
    // The best the record knows: the challenge score (the best of each court, summed).
    const long long best = std::max(0LL, record_->best(MSG_LEADERBOARD_CHALLENGE_SCORE));
    std::string text = "My best in Hoopflick: " + grouped(best) + " points. Can you beat it?";
    if (auto it = options_.links.find(MSG_SHARE_LINK); it != options_.links.end()) text += " " + it->second;
    // The platform's result picks the notice: 2 when the player still chooses a target, 1 when the
    // text went to the clipboard. A missing share function counts as 0, the failure notice.
    switch (platform_.share ? platform_.share(text) : 0) {
        case 2: notice("SHARE: choose where to send it"); break;
        case 1: notice("Copied to the clipboard: " + text); break;
        default: notice("SHARE: nothing could be copied here"); break;
    }
}

void DesktopHost::help() {
    // A configured address wins; else the how-to-play page that comes with the game.
    if (options_.links.count(MSG_HELP_LINK)) {
        openLink(MSG_HELP_LINK, "help");
        return;
    }
    if (platform_.openHelp && platform_.openHelp())
        notice("HELP: how to play, opened in the browser");
    else
        notice("HELP: the how-to-play page did not open");
}

// The cleaned name is put in options_, in me_ and in the saved settings, and the match service
// gets it at once, so later matches and the next name entry show the same one. The game is sent
// the name before the sign-in result, in the order queued. An empty entry signs in as "Player".
void DesktopHost::signIn(const std::string& composedName) {
    const std::string name = DesktopHostOptions::shortName(composedName);
    options_.playerName = name;
    me_.name = name;
    if (platform_.saveName) platform_.saveName(name);
    if (match_) match_->setLocalPlayer(me_);
    hf::Log::info(kLog, "signed in as '" + name + "'");
    call(Group::Answer, 0, "hNetworkMessage", "PlayerName", name);
    call(Group::Answer, 0, "hNetworkMessage", "GoogleSignResult", std::string("1"));
    notice("Signed in as " + name);
}

void DesktopHost::showBoards() {
    // With a boards page set the local lists are not shown, even when the browser fails to open.
    if (!options_.boardsUrl.empty()) {
        if (platform_.openUrl && platform_.openUrl(options_.boardsUrl))
            notice("LEADERBOARD: opened in the browser");
        else
            notice("LEADERBOARD: the browser did not open " + options_.boardsUrl);
        return;
    }
    std::string board = "LEADERBOARDS (THIS DEVICE)";
    for (const BoardRow& row : kBoards) {
        const long long best = record_->best(row.kind);
        // Bars separate the heading and the lines of the view: "LEADERBOARDS (THIS
        // DEVICE)|Challenge score: 1,250|Most coins: -", where the dash stands for a board without
        // a score.
        board += "|" + std::string(row.label) + ": " + (best < 0 ? std::string("-") : grouped(best));
    }
    call(Group::Answer, 0, "hNetworkMessage", "NativeBoardView", board);
}

void DesktopHost::showAchievements() {
    std::string board = "ACHIEVEMENTS";
    for (std::size_t n = 0; n < std::size(kAchievements); ++n) {
        const AchievementRow& row = kAchievements[n];
        const int number = static_cast<int>(n);
        std::string state = record_->reached(number) ? "done" : "not yet";
        // Counts are shown just for unreached rows with a goal: progress 2500 of 10000 reads
        // "2,500 / 10,000". The minimum keeps the count from passing the goal.
        if (!record_->reached(number) && row.goal > 0)
            state = grouped(std::min(record_->progress(number), row.goal)) + " / " + grouped(row.goal);
        board += "|" + std::string(row.label) + " \u2014 " + state;
    }
    call(Group::Answer, 0, "hNetworkMessage", "NativeBoardView", board);
}

// Changes the boards page alone; match_ is not touched. An address that does not parse empties
// boardsUrl and brings the local lists back.
void DesktopHost::setMatchServerAddress(const std::string& address) {
    options_.boardsUrl = DesktopHostOptions::boardsAddress(address);
}

void DesktopHost::recordFileFromDataPath(const std::string& dataPath) {
    hf::Log::info(kLog, "data folder: " + dataPath);
    // The first usable path wins: a record file set in the options, or by an earlier message, is
    // kept.
    if (!options_.recordFile.empty() || dataPath.empty()) return;
    std::error_code ec;
    // The error_code form reports a bad path as false instead of throwing out of send.
    if (!std::filesystem::is_directory(dataPath, ec)) {
        hf::Log::warn(kLog, "the data folder " + dataPath + " is not a folder; the record stays in memory");
        return;
    }
    options_.recordFile = std::filesystem::path(dataPath) / HostRecord::kFileName;
    // Replaces the record held so far, so from here on scores and achievements go to the one built
    // on this file.
    record_ = std::make_unique<HostRecord>(options_.recordFile);
}

// The old service is shut down before it is destroyed by the assignment. The new one gets the
// local player at once, since it missed any earlier sign-in. Passing null brings back the host's
// own versus answers.
void DesktopHost::setMatchService(std::unique_ptr<MatchService> service) {
    if (match_) match_->shutdown();
    match_ = std::move(service);
    if (match_) match_->setLocalPlayer(me_);
}

}  // namespace host
