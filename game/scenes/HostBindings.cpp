/*
 * Holds a constexpr table that ties class and method names to member functions, and tests it at
 * two moments. While compiling, three static_asserts compare the rows with their members'
 * parameters, with one another and with the bridge's list of screen calls. At run time install
 * hands the table to the scene's bridge and, where hf::Wiring::kStops is set, walks the live
 * components for names that differ from the rows'.
 */
#include "game/scenes/HostBindings.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "game/host/hNetworkMessage.h"
#include "game/menu/StageSelectManager.h"
#include "game/menu/buttomImgChange.h"
#include "game/play/InGameButton.h"
#include "game/services/CrossManager.h"
#include "game/services/MoreManager.h"
#include "game/state/hDataManager.h"
#include "game/versus/EnemyScoreView_m.h"
#include "game/versus/MultiManager.h"
#include "game/versus/MultiWaitingPanel.h"
#include "game/versus/MultiWaitingRoom.h"
#include "game/versus/ReTryBt_m.h"
#include "game/versus/ResultPanel_m.h"
#include "game/versus/matchingOpp.h"

namespace game {

namespace {

// How a single object is found: its getInstance, which creates it when it is missing (the service
// managers are created on the host's first call).
hf::Component* bridge(hf::Scene& s) {
    // Returned as the base pointer, so this finder and the three below share one signature and fit
    // the same column of the table.
    return &hNetworkMessage::getInstance(s);
}
hf::Component* store(hf::Scene& s) {
    return &hDataManager::getInstance(s);
}
hf::Component* crossManager(hf::Scene& s) {
    return &CrossManager::Instance(s);
}
hf::Component* moreManager(hf::Scene& s) {
    return &MoreManager::Instance(s);
}

using B = hNetworkMessage;
using H = HostBinding;
// The text column's two values: kText for a member that takes the text as its parameter, kNone for
// one called without it.
constexpr H::Text kNone = H::Text::None;
constexpr H::Text kText = H::Text::One;

// Rows without a finder run on the first live component of their class and are skipped while none
// is on screen.
constexpr HostBinding kRows[] = {
    // The bridge's entry points.
    H::entryPoint<&B::NativeMultiMsg>("hNetworkMessage", "NativeMultiMsg", kText, bridge),
    H::entryPoint<&B::NativeOppUpgrade>("hNetworkMessage", "NativeOppUpgrade", kText, bridge),
    H::entryPoint<&B::OppName>("hNetworkMessage", "OppName", kText, bridge),
    H::entryPoint<&B::OppNation>("hNetworkMessage", "OppNation", kText, bridge),
    H::entryPoint<&B::OppIcon>("hNetworkMessage", "OppIcon", kText, bridge),
    H::entryPoint<&B::MyIcon>("hNetworkMessage", "MyIcon", kText, bridge),
    H::entryPoint<&B::PlayerName>("hNetworkMessage", "PlayerName", kText, bridge),
    H::entryPoint<&B::NativeMatchingFail>("hNetworkMessage", "NativeMatchingFail", kText, bridge),
    H::entryPoint<&B::NativeOppExit>("hNetworkMessage", "NativeOppExit", kText, bridge),
    H::entryPoint<&B::RecvMultiRematch>("hNetworkMessage", "RecvMultiRematch", kText, bridge),
    H::entryPoint<&B::GoogleSignResult>("hNetworkMessage", "GoogleSignResult", kText, bridge),
    H::entryPoint<&B::NativeRewardResult>("hNetworkMessage", "NativeRewardResult", kText, bridge),
    H::entryPoint<&B::RecvInappList>("hNetworkMessage", "RecvInappList", kText, bridge),
    H::entryPoint<&B::RecvInappPurchase>("hNetworkMessage", "RecvInappPurchase", kText, bridge),
    H::entryPoint<&B::RewardAdOnRewarded>("hNetworkMessage", "RewardAdOnRewarded", kNone, bridge),
    H::entryPoint<&B::NativeNationAndLanguage>("hNetworkMessage", "NativeNationAndLanguage", kText, bridge),
    H::entryPoint<&B::GetNationFromIOS>("hNetworkMessage", "GetNationFromIOS", kText, bridge),
    H::entryPoint<&B::GetLanguageFromIOS>("hNetworkMessage", "GetLanguageFromIOS", kText, bridge),
    H::entryPoint<&B::RewardAdLoaded>("hNetworkMessage", "RewardAdLoaded", kNone, bridge),
    H::entryPoint<&B::GetUUID>("hNetworkMessage", "GetUUID", kNone, bridge),
    H::entryPoint<&B::RewardCheck>("hNetworkMessage", "RewardCheck", kNone, bridge),
    H::entryPoint<&B::RecvUUIDfromIOS>("hNetworkMessage", "RecvUUIDfromIOS", kText, bridge),
    H::entryPoint<&B::SendFilePath>("hNetworkMessage", "SendFilePath", kText, bridge),
    H::entryPoint<&B::SavedGameSave_IOS>("hNetworkMessage", "SavedGameSave_IOS", kText, bridge),
    H::entryPoint<&B::NativeNotice>("hNetworkMessage", "NativeNotice", kText, bridge),
    H::entryPoint<&B::NativeBoardView>("hNetworkMessage", "NativeBoardView", kText, bridge),
    H::entryPoint<&B::NativeNameEntry>("hNetworkMessage", "NativeNameEntry", kText, bridge),
    H::entryPoint<&B::RecvInappNote>("hNetworkMessage", "RecvInappNote", kText, bridge),
    // Entry points of screens: the main menu's waiting-panel openers, the waiting room, the
    // opponent's score, the pause popup of stage play.
    H::entryPoint<&StageSelectManager::WaitingRoomShow>("StageSelectManager", "WaitingRoomShow", kText),
    H::entryPoint<&StageSelectManager::MultiAIModeStart>("StageSelectManager", "MultiAIModeStart", kNone),
    H::entryPoint<&MultiWaitingRoom::MyIdChange>("MultiWaitingRoom", "MyIdChange", kText),
    H::entryPoint<&MultiWaitingRoom::MyNationChange>("MultiWaitingRoom", "MyNationChange", kText),
    H::entryPoint<&EnemyScoreView_m::NativeAddScore>("EnemyScoreView_m", "NativeAddScore", kText),
    H::entryPoint<&InGameButton::onResumeCheck>("InGameButton", "onResumeCheck", kText),
    // The store's and the service managers'.
    H::entryPoint<&hDataManager::NativeLoadData>("hDataManager", "NativeLoadData", kText, store),
    H::entryPoint<&CrossManager::NativeCrossSet>("CrossManager", "NativeCrossSet", kText, crossManager),
    H::entryPoint<&MoreManager::NativeMoreSet>("MoreManager", "NativeMoreSet", kText, moreManager),
    H::entryPoint<&MoreManager::NativeInstallPackage>("MoreManager", "NativeInstallPackage", kText, moreManager),

    // Screen methods the bridge calls (hNetworkMessage::kScreenCalls).
    H::screenMethod<&MultiWaitingPanel::activeChange>(B::kWaitingPanel, B::kActiveChange, kText),
    H::screenMethod<&matchingOpp::StartMultiPlay>(B::kMatchingOpp, B::kStartMultiPlay, kNone),
    H::screenMethod<&buttomImgChange::ButtonImageSet>(B::kButtonImgChange, B::kButtonImageSet, kNone),
    H::screenMethod<&StageSelectManager::ShowRewardPanel>(B::kStageSelectManager, B::kShowRewardPanel, kNone),
    H::screenMethod<&StageSelectManager::MultiNotPaid>(B::kStageSelectManager, B::kMultiNotPaid, kNone),
    H::screenMethod<&StageSelectManager::BoardViewShow>(B::kStageSelectManager, B::kBoardViewShow, kText),
    H::screenMethod<&StageSelectManager::NameEntryShow>(B::kStageSelectManager, B::kNameEntryShow, kText),
    H::screenMethod<&MultiManager::GetBettingMoney>(B::kMultiManager, B::kGetBettingMoney, kNone),
    H::screenMethod<&MultiManager::SetOppExit>(B::kMultiManager, B::kSetOppExit, kNone),
    H::screenMethod<&MultiManager::MultiEndAgreed>(B::kMultiManager, B::kMultiEndAgreed, kText),
    H::screenMethod<&ResultPanel_m::SetRetryFindBt>(B::kResultPanel, B::kSetRetryFindBt, kNone),
    H::screenMethod<&EnemyScoreView_m::StartAI>(B::kEnemyScoreView, B::kStartAI, kNone),
    H::screenMethod<&ReTryBt_m::SetRecvRematch>(B::kReTryBt, B::kSetRecvRematch, kNone),
};

// The compile-time checks.
constexpr bool textsAgree() {
    // Compares two booleans, so a row fails in either direction: kText on a member without a
    // parameter, or kNone on one that has it. Were NativeMultiMsg marked kNone, the test would
    // read false == true and the build would stop.
    return std::all_of(std::begin(kRows), std::end(kRows),
                       [](const HostBinding& r) { return (r.text == kText) == r.memberTakesText; });
}
constexpr bool noRowTwice() {
    // Each pair is compared once, as j starts at i + 1. The kind belongs to the comparison: a
    // class and method may stand once as an entry point and once as a screen method, but a repeat
    // within one kind fails.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        for (std::size_t j = i + 1; j < std::size(kRows); ++j)
            if (kRows[i].kind == kRows[j].kind && kRows[i].names(kRows[j].className, kRows[j].method)) return false;
    return true;
}
constexpr bool everyScreenCallBound() {
    // Goes from the bridge's list to the table and not back: a listed call without a ScreenMethod
    // row stops the build, while a ScreenMethod row that the list lacks passes. An entry-point row
    // of the same name does not count.
    return std::all_of(std::begin(B::kScreenCalls), std::end(B::kScreenCalls), [](const B::ScreenCall& call) {
        return std::any_of(std::begin(kRows), std::end(kRows), [&](const HostBinding& r) {
            return r.kind == H::Kind::ScreenMethod && r.names(call.className, call.method);
        });
    });
}
// Evaluated over the finished table, so these have to stay below kRows and the three functions. A
// new row or a new screen call is tested by the next compile.
static_assert(textsAgree(), "a row's text column disagrees with its member's parameter");
static_assert(noRowTwice(), "a class and method stand in two rows");
static_assert(everyScreenCallBound(), "a screen method the bridge calls has no row");

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const HostBinding> HostBindings::rows() {
    return kRows;
}

bool HostBindings::isEntryPoint(std::string_view className, std::string_view method) {
    // The kind is tested with the names, so the pair of a screen method alone, such as
    // MultiManager::SetOppExit, gives false although it has a row.
    return std::any_of(std::begin(kRows), std::end(kRows), [&](const HostBinding& r) {
        return r.kind == H::Kind::EntryPoint && r.names(className, method);
    });
}

// Filters the table in its own order and copies the names into strings the caller owns.
std::vector<std::pair<std::string, std::string>> HostBindings::entryPoints() {
    std::vector<std::pair<std::string, std::string>> names;
    for (const HostBinding& r : kRows)
        if (r.kind == H::Kind::EntryPoint) names.emplace_back(r.className, r.method);
    return names;
}

void HostBindings::install(hf::Scene& scene) {
    // Done in every build and before the check. The bridge receives rows of both kinds, and
    // getInstance supplies it even in a scene whose builder made none.
    hNetworkMessage::getInstance(scene).bind(kRows);
    // Settled while compiling: with kStops false the walk over the scene is not made and install
    // only binds.
    if constexpr (hf::Wiring::kStops) {
        // Sees just the components that exist at this moment, so install has to follow the scene's
        // builder; one added later goes untested until another install.
        for (const std::string& problem : check(scene, kRows)) hf::Wiring::mistake(problem, __FILE__, __LINE__);
    }
}

// Goes through the scene's own components instead of the rows' finders, because a finder would
// create a missing manager and alter the scene being examined. A row whose class is absent is not
// a problem: it adds no line and its `seen` mark stays false.
std::vector<std::string> HostBindings::check(const hf::Scene& scene, std::span<const HostBinding> rows,
                                             std::vector<bool>* seen) {
    // assign also drops the vector's earlier contents. A caller who wants coverage over several
    // scenes has to merge the marks after each call.
    if (seen) seen->assign(rows.size(), false);
    // One flag per row keeps it to one line, however many components of its class carry the wrong
    // name.
    std::vector<bool> broken(rows.size(), false);
    std::vector<std::string> problems;
    for (const auto& object : scene.objects()) {
        // A destroyed object can still stand in the scene's list; it is passed over with all its
        // components, and the same is done below for a single destroyed component.
        if (object->destroyed()) continue;
        for (const auto& component : object->components()) {
            if (component->destroyed()) continue;
            std::string name;  // the class name, read only for a component a row's class accepts
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // This asks about the member's class, the comparison further down about the name
                // the component reports. A row is broken when the first agrees and the second does
                // not. A StageSelectManager reporting a foreign name would give six lines, one for
                // each of its rows.
                if (!rows[i].isClass(*component)) continue;
                // Marked before the name is compared, so a broken row still counts as held by the
                // scene.
                if (seen) (*seen)[i] = true;
                if (name.empty()) name = component->typeName();
                if (name == rows[i].className || broken[i]) continue;
                broken[i] = true;
                problems.push_back(std::string("host binding ") + rows[i].className + "." + rows[i].method +
                                   ": its member's class is " + name + ", so no call finds it by that name");
            }
        }
    }
    return problems;
}

}  // namespace game
