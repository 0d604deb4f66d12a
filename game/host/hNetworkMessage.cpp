/*
 * Bridges the game and its host in both directions. Outbound, the JniMessage methods compose a
 * bar-separated text and hand it to link_, which is never null. Inbound, the entry points
 * registered in awake find a component and method by name; the handlers check the text, write to
 * the hDataManager store and pass news to screens by name through callScreen, which is skipped
 * when the screen is absent. The versus stake is guarded by multiStakeHeld_, so a match is paid
 * for once until ReleaseMultiStake clears the flag.
 */
#include "game/host/hNetworkMessage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/host/HostText.h"
#include "game/host/MSG_KIND.h"
#include "game/host/NullHostLink.h"
#include "game/menu/NoticeBanner.h"
#include "game/services/CrossManager.h"
#include "game/services/MoreManager.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// Computer opponent names, indexes 0 to 59 (two names stand twice).
const std::array<std::string, 60> kAIName = {
    "Sophia", "Aiden",  "Emma",   "Aiden",  "Olivia", "Liam",   "Ava",    "Mia",    "Noah",   "Zoe",
    "Mason",  "Lily",   "Ethan",  "Emily",  "Caden",  "Chloe",  "Caden",  "Logan",  "Avery",  "Jack",
    "Layla",  "Luke",   "Harper", "James",  "Ella",   "Jayce",  "Amelia", "Caleb",  "Riley",  "Aria",
    "Carter", "Hailey", "Ryan",   "Hannah", "Oliver", "Evelyn", "Daniel", "Adalyn", "Henry",  "Ellie",
    "Owen",   "Nora",   "Dylan",  "Grace",  "Isaac",  "Anna",   "Wyatt",  "Sarah",  "Andrew", "Leah",
    "Josha",  "Kylie",  "Eli",    "Mila",   "Claire", "David",  "Samuel", "Evan",   "Lucas",  "Gavin",
};

// Versus stake in coins by stage kind 1 to 6.
constexpr int kMultiStake[6] = {500, 1000, 5000, 50000, 500000, 5000000};

// Diamonds granted by RecvInappPurchase, by pack number 0 to 5.
constexpr int kInappDiamonds[6] = {500, 1250, 2750, 6000, 16250, 35000};

// Diamonds granted by a completed rewarded video.
constexpr int kRewardAdDiamonds = 30;

// Picture files the host writes into the data folder.
constexpr const char* kOppIconFile = "/oppIcon.png";
constexpr const char* kMyIconFile = "/myIconTxt.png";
// Larger picture files are refused (logged) and the old picture stays.
constexpr std::size_t kMaxIconBytes = 4u << 20;

// Computer opponent: win rate range, countries by draw 1 to 5.
constexpr int kAIWinRateMin = 30, kAIWinRateMax = 45;
constexpr const char* kAINation[5] = {"us", "gb", "au", "ca", "none"};

// Computer opponent upgrade patterns for stage kinds 3 to 6: the last r (1 to 100) of each row,
// and which of ball (1 to 3), rim (1 to 3) and bonus (1 to 5) levels are drawn.
struct OppUpgradePattern {
    int upToR;
    bool ball, rim, bonus;
};
// The chance of a row is its limit minus the one before: 10, 10, 10, 15, 15, 15 and 25 in a
// hundred. The limits must rise and end at 100, or some draws would match no row and leave the old
// levels in place.
constexpr OppUpgradePattern kOppUpgradePatterns[] = {
    {10, true, false, false}, {20, false, true, false}, {30, false, false, true}, {45, true, true, false},
    {60, true, false, true},  {75, false, true, true},  {100, true, true, true},
};
constexpr int kBallLevelMax = 3, kRimLevelMax = 3, kBonusLevelMax = 5;

}  // namespace

// A null link becomes a NullHostLink here and in setHostLink, so the send calls need no null
// check.
hNetworkMessage::hNetworkMessage(std::shared_ptr<HostLink> link)
    : AIName(kAIName), link_(link ? std::move(link) : std::make_shared<NullHostLink>()) {}

hNetworkMessage& hNetworkMessage::getInstance(hf::Scene& scene) {
    return Install(scene, nullptr);
}

// Looks first for the recorded instance, then for a bridge already in the scene, which it records
// for the next lookup, and creates one only when both fail. A non-null link replaces the one in an
// existing bridge; null leaves it alone.
hNetworkMessage& hNetworkMessage::Install(hf::Scene& scene, std::shared_ptr<HostLink> link) {
    hNetworkMessage* bridge = scene.instance<hNetworkMessage>();
    if (!bridge) {
        bridge = scene.findObjectOfType<hNetworkMessage>(true);
        if (bridge) scene.recordInstance(bridge);
    }
    if (bridge) {
        if (link) bridge->setHostLink(std::move(link));
        return *bridge;
    }
    hf::GameObject& carrier = scene.createObject("hNetworkMessage");
    // The link goes in through the constructor because awake, forced just below, already sends a
    // message.
    hNetworkMessage& created = carrier.addComponent<hNetworkMessage>(std::move(link));
    created.ensureAwake();  // the creation step runs at once, even while a scene is being built
    scene.recordInstance(&created);
    return created;
}

void hNetworkMessage::setHostLink(std::shared_ptr<HostLink> link) {
    link_ = link ? std::move(link) : std::make_shared<NullHostLink>();
}

// The path message goes out last, so the handlers are registered before the host hears from the
// game.
void hNetworkMessage::awake() {
    scene().recordInstance(this);
    gameObject().setPersistent(true);
    registerEntryPoints();
    JniMessageStr(MSG_GETMYPATH, engine().paths().dataPath());
}

// Ties each object name to a function that yields its component, and each method name to a handler
// on it. The names are the strings the host sends, so renaming one here breaks the host's calls
// even if the C++ method keeps its name.
void hNetworkMessage::registerEntryPoints() {
    EntryPoints& e = entryPoints_;
    const std::string self = "hNetworkMessage";
    e.setCarrier(self, [](hf::Scene& s) -> hf::Component* { return &hNetworkMessage::getInstance(s); });
    e.setCarrier("hDataManager", [](hf::Scene& s) -> hf::Component* { return &hDataManager::getInstance(s); });
    e.add<hDataManager>("hDataManager", "NativeLoadData", &hDataManager::NativeLoadData);

    e.add<hNetworkMessage>(self, "NativeMultiMsg", &hNetworkMessage::NativeMultiMsg);
    e.add<hNetworkMessage>(self, "NativeOppUpgrade", &hNetworkMessage::NativeOppUpgrade);
    e.add<hNetworkMessage>(self, "OppName", &hNetworkMessage::OppName);
    e.add<hNetworkMessage>(self, "OppNation", &hNetworkMessage::OppNation);
    e.add<hNetworkMessage>(self, "OppIcon", &hNetworkMessage::OppIcon);
    e.add<hNetworkMessage>(self, "MyIcon", &hNetworkMessage::MyIcon);
    e.add<hNetworkMessage>(self, "PlayerName", &hNetworkMessage::PlayerName);
    e.add<hNetworkMessage>(self, "NativeMatchingFail", &hNetworkMessage::NativeMatchingFail);
    e.add<hNetworkMessage>(self, "NativeOppExit", &hNetworkMessage::NativeOppExit);
    e.add<hNetworkMessage>(self, "RecvMultiRematch", &hNetworkMessage::RecvMultiRematch);
    e.add<hNetworkMessage>(self, "GoogleSignResult", &hNetworkMessage::GoogleSignResult);
    e.add<hNetworkMessage>(self, "NativeRewardResult", &hNetworkMessage::NativeRewardResult);
    // This handler takes the optional text itself instead of a plain string, because RecvInappList
    // treats an absent text differently from an empty one. The cast skips a component of another
    // type.
    e.add(self, "RecvInappList", [](hf::Component& c, const EntryPoints::Text& text) {
        if (auto* bridge = dynamic_cast<hNetworkMessage*>(&c)) bridge->RecvInappList(text);
    });
    e.add<hNetworkMessage>(self, "RecvInappPurchase", &hNetworkMessage::RecvInappPurchase);
    e.add<hNetworkMessage>(self, "RewardAdOnRewarded", &hNetworkMessage::RewardAdOnRewarded);
    e.add<hNetworkMessage>(self, "NativeNationAndLanguage", &hNetworkMessage::NativeNationAndLanguage);
    e.add<hNetworkMessage>(self, "GetNationFromIOS", &hNetworkMessage::GetNationFromIOS);
    e.add<hNetworkMessage>(self, "GetLanguageFromIOS", &hNetworkMessage::GetLanguageFromIOS);
    e.add<hNetworkMessage>(self, "RewardAdLoaded", &hNetworkMessage::RewardAdLoaded);
    e.add<hNetworkMessage>(self, "GetUUID", &hNetworkMessage::GetUUID);
    e.add<hNetworkMessage>(self, "RewardCheck", &hNetworkMessage::RewardCheck);
    e.add<hNetworkMessage>(self, "RecvUUIDfromIOS", &hNetworkMessage::RecvUUIDfromIOS);
    e.add<hNetworkMessage>(self, "SendFilePath", &hNetworkMessage::SendFilePath);
    e.add<hNetworkMessage>(self, "SavedGameSave_IOS", &hNetworkMessage::SavedGameSave_IOS);
    e.add<hNetworkMessage>(self, "NativeNotice", &hNetworkMessage::NativeNotice);
    e.add<hNetworkMessage>(self, "NativeBoardView", &hNetworkMessage::NativeBoardView);
    e.add<hNetworkMessage>(self, "NativeNameEntry", &hNetworkMessage::NativeNameEntry);
    e.add<hNetworkMessage>(self, "RecvInappNote", &hNetworkMessage::RecvInappNote);

    // The service managers, created on the host's first call.
    e.setCarrier("CrossManager", [](hf::Scene& s) -> hf::Component* { return &CrossManager::Instance(s); });
    e.add<CrossManager>("CrossManager", "NativeCrossSet", &CrossManager::NativeCrossSet);
    e.setCarrier("MoreManager", [](hf::Scene& s) -> hf::Component* { return &MoreManager::Instance(s); });
    e.add<MoreManager>("MoreManager", "NativeMoreSet", &MoreManager::NativeMoreSet);
    e.add<MoreManager>("MoreManager", "NativeInstallPackage", &MoreManager::NativeInstallPackage);
}

// --- Outbound ---

std::string hNetworkMessage::ComposeNumeric(int msgKind, int num1, int num2) {
    return std::to_string(msgKind) + "|" + std::to_string(num1) + "|" + std::to_string(num2);
}

// Kind 118 with "/data" gives "118|/data|99", and with an absent text "118||99". The 99 matches
// HostMessage::kTextFormEnd, so the two have to change together.
std::string hNetworkMessage::ComposeText(int msgKind, const std::optional<std::string>& str1) {
    return std::to_string(msgKind) + "|" + str1.value_or(std::string()) + "|99";
}

void hNetworkMessage::JniMessage(int msgKind, int num1) {
    JniMessage(msgKind, num1, 0);
}

void hNetworkMessage::JniMessage(int msgKind, int num1, int num2) {
    link_->send(ComposeNumeric(msgKind, num1, num2));
}

void hNetworkMessage::JniMessageStr(int msgKind, const std::optional<std::string>& str1) {
    link_->send(ComposeText(msgKind, str1));
}

// --- Helpers ---

int hNetworkMessage::MultiStake(int stageKind) {
    // Stage kind 3 reads index 2 and gives 5000. A kind outside 1 to 6 gives 0 instead of reading
    // past the table.
    return stageKind >= 1 && stageKind <= 6 ? kMultiStake[stageKind - 1] : 0;
}

hDataManager& hNetworkMessage::store() {
    return hDataManager::getInstance(scene());
}

// Checks everything before changing anything: on false both the coins and the flag are as before.
// On true the coins are reduced in the store but not saved here.
bool hNetworkMessage::TakeMultiStake() {
    hDataManager& s = store();
    if (multiStakeHeld_) {
        hf::Log::warn("versus", "stake already taken for this match; not taken again");
        return false;
    }
    const int stake = MultiStake(s.iStageKind);
    // Coins equal to the stake are enough: 500 coins at stage kind 1 pass and leave 0.
    if (s.iCoin < stake) {
        hf::Log::warn("versus", "not enough coins for the stake of stage kind " + std::to_string(s.iStageKind) +
                                    "; the match does not start");
        return false;
    }
    s.iCoin = hDataManager::addClamped(s.iCoin, -static_cast<long long>(stake));
    multiStakeHeld_ = true;
    return true;
}

// Clears the flag and tells whether it was set, so of two calls for one match only the first
// returns true. It gives back no coins itself.
bool hNetworkMessage::ReleaseMultiStake() {
    const bool held = multiStakeHeld_;
    multiStakeHeld_ = false;
    return held;
}

// A missing screen is no error: it is noted at debug level and reported as false. Handlers that
// must act differently in that case ask findLive first.
bool hNetworkMessage::callScreen(const char* className, const char* method, const std::optional<std::string>& text) {
    bool ran = screens_.call(scene(), className, method, text);
    if (!ran) hf::Log::debug("host", std::string("skipped, not on screen: ") + className + "." + method);
    return ran;
}

namespace {
// Host texts are outside input: the log shows at most 80 characters, control characters as '?'.
std::string printable(const std::string& data) {
    constexpr std::size_t kMaxShown = 80;
    std::string shown = data.substr(0, kMaxShown);
    // The cast matters where char is signed: without it, bytes of 0x80 and above would be
    // negative, fall below 0x20 and turn non-ASCII letters into '?'.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return data.size() > kMaxShown ? shown + "..." : shown;
}

void logBadText(const char* entryPoint, const std::string& data, const char* what) {
    hf::Log::warn("host", std::string(entryPoint) + ": " + what + " in \"" + printable(data) + "\"; stopped there");
}
}  // namespace

// --- Inbound ---

void hNetworkMessage::NativeMultiMsg(const std::string& data) {
    // Only the first bar splits, so the payload may hold bars itself. "502|no" gives sub-kind 502
    // and payload "no"; a decimal sub-kind without a branch below is ignored without a log line.
    std::size_t bar = data.find('|');
    if (bar == std::string::npos || bar == 0) {
        logBadText("NativeMultiMsg", data, "no sub-kind");
        return;
    }
    std::optional<int> subKind = HostText::ParseDecimal(std::string_view(data).substr(0, bar));
    if (!subKind) {
        logBadText("NativeMultiMsg", data, "sub-kind not a decimal");
        return;
    }
    const std::string payload = data.substr(bar + 1);
    if (*subKind == MSG_MATCHING) {
        // A hidden panel is not found: matching news after a cancel changes nothing.
        hf::Component* panel = ComponentMethods::findLive(scene(), kWaitingPanel);
        if (!panel) return;
        callScreen(kWaitingPanel, kActiveChange, std::string("true"));
        panel->gameObject().setActive(true);
    } else if (*subKind == MSG_MULTISTART) {
        // The stake is taken only for a match that can start here: with the matching screen on
        // show, once per match, and only when the coins pay for it.
        if (!ComponentMethods::findLive(scene(), kMatchingOpp)) {
            hf::Log::info("host", "NativeMultiMsg 502: no matching screen on show; no match started");
            return;
        }
        if (multiStakeHeld_) {
            hf::Log::warn("host", "NativeMultiMsg 502: this match has started already; ignored");
            return;
        }
        hDataManager& s = store();
        // Taken before bIsAI is set and the store saved, so a refused match changes neither and an
        // accepted one is saved with the coins already reduced.
        if (!TakeMultiStake()) {
            callScreen(kStageSelectManager, kMultiNotPaid);
            return;
        }
        s.bIsAI = payload == "no";
        s.SaveData();
        callScreen(kMatchingOpp, kStartMultiPlay);
    } else if (*subKind == MSG_MULTIEND) {
        // This payload only sets a flag, logged the first time; any other payload is passed to the
        // versus screen unchanged.
        if (payload == kAgreesEnd) {
            if (!hostAgreesMultiEnd_) hf::Log::info("host", "the host agrees the end of human matches");
            hostAgreesMultiEnd_ = true;
        } else {
            callScreen(kMultiManager, kMultiEndAgreed, payload);
        }
    }
}

// "1|2|5|40" sets ball 1, rim 2, bonus 5 and win rate 40. Each field is stored as soon as it is
// read, so a bad third field leaves the first two already changed. Fields after the fourth are
// ignored.
void hNetworkMessage::NativeOppUpgrade(const std::string& data) {
    std::vector<std::string> fields = HostText::Split(data);
    if (fields.size() < 4) {
        logBadText("NativeOppUpgrade", data, "fewer than four fields");
        return;
    }
    hDataManager& s = store();
    int* targets[4] = {&s.iOppBallUp, &s.iOppRimUp, &s.iOppBonusUp, &s.iOppMultiWinRate};
    for (int i = 0; i < 4; ++i) {
        std::optional<int> v = HostText::ParseDecimal(fields[static_cast<std::size_t>(i)]);
        if (!v) {
            logBadText("NativeOppUpgrade", data, "field not a decimal");
            return;
        }
        *targets[i] = *v;
    }
}

void hNetworkMessage::OppName(const std::string& data) {
    hDataManager& s = store();
    s.sOppName = HostText::Field("OppName: the name", data, HostText::kMaxName);
    // The name's arrival is also the moment the opponent's picture file is read. If it cannot be
    // read, the stored picture and bOppIconLoad stay as they were.
    if (auto bytes = hf::Files::readBytes(engine().paths().dataPath() + kOppIconFile, kMaxIconBytes)) {
        s.btOppIcon = std::move(*bytes);
        s.bOppIconLoad = true;
    }
}

// Expects a flag character, one separator and the nation: "0|us" sets bMultiIsFirst to true and
// stores "us". A first character other than 0 or 1 leaves that flag alone.
void hNetworkMessage::OppNation(const std::string& data) {
    if (data.empty()) {
        logBadText("OppNation", data, "empty text");
        return;
    }
    hDataManager& s = store();
    if (data[0] == '0')
        s.bMultiIsFirst = true;
    else if (data[0] == '1')
        s.bMultiIsFirst = false;
    // The size test keeps substr(2) from throwing on a one-character text, which stores an empty
    // nation. The character at index 1 is skipped whatever it is.
    s.sOppNation = HostText::Field("OppNation: the nation", data.size() > 2 ? data.substr(2) : std::string(),
                                   HostText::kMaxNation);
    s.bIsOppNationRecv = true;
    callScreen(kWaitingPanel, kActiveChange, std::string("false"));
}

void hNetworkMessage::OppIcon(const std::string& data) {
    store().btOppIcon.assign(data.begin(), data.end());  // capped and checked at the boundary
}

void hNetworkMessage::MyIcon(const std::string&) {
    // The call's own text is ignored, as the picture comes from the file; a failed read keeps the
    // old picture and flag.
    if (auto bytes = hf::Files::readBytes(engine().paths().dataPath() + kMyIconFile, kMaxIconBytes)) {
        hDataManager& s = store();
        s.btMyIcon = std::move(*bytes);
        s.bMyIconLoad = true;
    }
}

void hNetworkMessage::PlayerName(const std::string& data) {
    store().sMyName = HostText::Field("PlayerName: the name", data, HostText::kMaxName);
}

// Draws a computer opponent: win rate, nation and name in any case, upgrades only while the
// waiting panel is live.
void hNetworkMessage::NativeMatchingFail(const std::string&) {
    hDataManager& s = store();
    hf::Random& random = engine().random();
    s.bIsAI = true;
    s.iOppMultiWinRate = random.range(kAIWinRateMin, kAIWinRateMax);
    s.sOppNation = kAINation[random.range(1, 5) - 1];
    s.sOppName = AIName[static_cast<std::size_t>(random.range(0, 59))];
    // Tested before the panel is told "false", because a hidden panel is no longer found.
    // Returning here leaves bIsOppNationRecv and the upgrade levels unchanged.
    if (!ComponentMethods::findLive(scene(), kWaitingPanel)) {
        hf::Log::debug("host", "NativeMatchingFail: no waiting panel on screen; identity only");
        return;
    }
    callScreen(kWaitingPanel, kActiveChange, std::string("false"));
    s.bIsOppNationRecv = true;
    drawOppUpgrades(s);
}

void hNetworkMessage::drawOppUpgrades(hDataManager& s) {
    if (s.iStageKind < 3 || s.iStageKind > 6) {
        // Stage kinds 1 and 2 (and any other) give a computer opponent without upgrades.
        s.iOppBallUp = s.iOppRimUp = s.iOppBonusUp = 0;
        return;
    }
    hf::Random& random = engine().random();
    int r = random.range(1, 100);
    // The first row whose limit reaches r wins: r = 35 passes 10, 20 and 30 and stops at 45,
    // giving ball and rim levels of 1 to 3 and bonus 0. Levels not drawn are zeroed so that none
    // remain from an earlier opponent.
    for (const OppUpgradePattern& p : kOppUpgradePatterns) {
        if (r > p.upToR) continue;
        s.iOppBallUp = p.ball ? random.range(1, kBallLevelMax) : 0;
        s.iOppRimUp = p.rim ? random.range(1, kRimLevelMax) : 0;
        s.iOppBonusUp = p.bonus ? random.range(1, kBonusLevelMax) : 0;
        return;
    }
}

void hNetworkMessage::NativeOppExit(const std::string&) {
    hDataManager& s = store();
    // Nothing to do against a computer opponent; since the next line sets the flag, a repeated
    // exit call also ends here.
    if (s.bIsAI) return;
    s.bIsAI = true;
    callScreen(kMultiManager, kSetOppExit);
    if (ComponentMethods::findLive(scene(), kResultPanel))
        callScreen(kResultPanel, kSetRetryFindBt);
    else
        callScreen(kEnemyScoreView, kStartAI);
}

// bSendReMatch picks the case. If set, the answer completes a request and the versus scene is
// loaded again; if not, the answer is only recorded and passed to the retry button, and no stake
// is taken.
void hNetworkMessage::RecvMultiRematch(const std::string&) {
    hDataManager& s = store();
    if (s.bSendReMatch) {
        // A rematch starts only when its stake could be taken: not again for a match already
        // started by a repeated answer, and not when the coins cannot pay.
        callScreen(kMultiManager, kGetBettingMoney);
        if (!TakeMultiStake()) return;
        engine().time().timeScale = 1.0f;
        s.bRecvReMatch = true;
        engine().scenes().load(Scene_Multi);
        return;
    }
    engine().time().timeScale = 1.0f;
    s.bRecvReMatch = true;
    callScreen(kReTryBt, kSetRecvRematch);
}

void hNetworkMessage::GoogleSignResult(const std::string& data) {
    std::optional<int> v = HostText::ParseDecimal(data);
    if (!v) {
        logBadText("GoogleSignResult", data, "not a decimal");
        return;
    }
    // Numbers other than 1 and -1 are accepted but change nothing.
    if (*v == 1) {
        store().bIsGoogleSign = true;
        callScreen(kButtonImgChange, kButtonImageSet);
    } else if (*v == -1) {
        store().bIsGoogleSign = false;
    }
}

void hNetworkMessage::NativeRewardResult(const std::string& data) {
    std::optional<int> v = HostText::ParseDecimal(data);
    if (!v) {
        logBadText("NativeRewardResult", data, "not a decimal");
        return;
    }
    // -1 leaves the stored number and the screen untouched; any other number, 0 included, is
    // stored and asks for the panel.
    if (*v == -1) return;
    store().iUUIDRewardDiaNum = *v;
    callScreen(kStageSelectManager, kShowRewardPanel);
}

// An absent text gives six empty prices, but an empty one gives a single empty price, since Split
// keeps empty fields. Readers of sInappList therefore cannot count on six entries.
void hNetworkMessage::RecvInappList(const std::optional<std::string>& data) {
    hDataManager& s = store();
    if (!data)
        s.sInappList.assign(6, std::string());
    else
        s.sInappList = HostText::Split(*data);
    if (s.sInappList.size() > HostText::kMaxInappEntries) {
        hf::Log::warn("host", "RecvInappList: " + std::to_string(s.sInappList.size()) + " prices; kept the first " +
                                  std::to_string(HostText::kMaxInappEntries));
        s.sInappList.resize(HostText::kMaxInappEntries);
    }
    for (std::string& price : s.sInappList)
        price = HostText::Field("RecvInappList: a price", price, HostText::kMaxPrice);
}

void hNetworkMessage::RecvInappPurchase(const std::string& data) {
    std::optional<int> v = HostText::ParseDecimal(data);
    if (!v) {
        logBadText("RecvInappPurchase", data, "not a decimal");
        return;
    }
    // Guards the index into kInappDiamonds, which has six entries; pack 2 reads 2750. Adding a
    // pack means changing this bound as well.
    if (*v < 0 || *v > 5) {
        logBadText("RecvInappPurchase", data, "no such pack");
        return;
    }
    hDataManager& s = store();
    s.iDiamond = hDataManager::addClamped(s.iDiamond, kInappDiamonds[*v]);
    s.SaveData();
    NoticeBanner::Show(scene(), "+" + hDataManager::MakeCommaNum(kInappDiamonds[*v]) + " DIAMONDS");
}

// Takes no text: the call itself is the news, and the amount is fixed here, not sent by the host.
void hNetworkMessage::RewardAdOnRewarded() {
    hDataManager& s = store();
    s.iDiamond = hDataManager::addClamped(s.iDiamond, kRewardAdDiamonds);
    s.SaveData();
    NoticeBanner::Show(scene(), "+" + std::to_string(kRewardAdDiamonds) + " DIAMONDS");
}

namespace {
// Sets the language code when the text is a decimal. Any 32-bit code is kept: texts and pictures
// without an entry for it keep what their screen shows.
void setLanguageCode(hDataManager& s, const char* entryPoint, const std::string& data, const std::string& text) {
    std::optional<int> v = HostText::ParseDecimal(text);
    if (!v) {
        logBadText(entryPoint, data, "language not a decimal");
        return;
    }
    s.iLanguageCode = *v;
}
}  // namespace

// Reads the first two fields and stops at a second bar: "us|1|x" gives nation "us" and language
// text "1". Without a bar the whole text is the nation and the language is empty, which is logged
// as not a decimal.
void hNetworkMessage::NativeNationAndLanguage(const std::string& data) {
    std::string country, language;
    int bars = 0;
    for (char c : data) {
        if (c == '|') {
            if (++bars == 2) break;
            continue;
        }
        (bars == 0 ? country : language).push_back(c);
    }
    hDataManager& s = store();
    // Stored before the language is checked, so a bad language still lets the nation through.
    s.sNation = HostText::Field("NativeNationAndLanguage: the nation", country, HostText::kMaxNation);
    setLanguageCode(s, "NativeNationAndLanguage", data, language);
}

void hNetworkMessage::GetNationFromIOS(const std::string& data) {
    store().sNation = HostText::Field("GetNationFromIOS: the nation", data, HostText::kMaxNation);
}

void hNetworkMessage::GetLanguageFromIOS(const std::string& data) {
    setLanguageCode(store(), "GetLanguageFromIOS", data, data);
}

// --- The host's visible answers ---

namespace {
// Limits in bytes, not characters, as Field measures them; longer texts are shortened, not
// refused.
constexpr std::size_t kMaxNotice = 160;
constexpr std::size_t kMaxBoard = 2048;
}  // namespace

void hNetworkMessage::NativeNotice(const std::string& data) {
    if (data.empty()) return;
    NoticeBanner::Show(scene(), HostText::Field("NativeNotice", data, kMaxNotice));
}

// Unlike in NativeNotice, an empty text is passed on too. The text is not stored, so it is lost if
// the screen is absent.
void hNetworkMessage::NativeBoardView(const std::string& data) {
    callScreen(kStageSelectManager, kBoardViewShow, HostText::Field("NativeBoardView", data, kMaxBoard));
}

void hNetworkMessage::NativeNameEntry(const std::string& data) {
    callScreen(kStageSelectManager, kNameEntryShow, HostText::Field("NativeNameEntry", data, HostText::kMaxName));
}

// Only stores the note; no screen is told that it changed.
void hNetworkMessage::RecvInappNote(const std::string& data) {
    store().sInappNote = HostText::Field("RecvInappNote", data, kMaxNotice);
}

}  // namespace game
