/*
 * Checks calls from the host against a fixed list of names, then runs the handler registered for
 * the name on its carrier component. Registration through add() accepts listed names only, and a
 * carrier comes from its resolver if one was set, otherwise from a search by class name. post() is
 * the queued way in: it defers invoke() to the engine's queue.
 */
#include "game/host/EntryPoints.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/host/HostText.h"
#include "game/host/hNetworkMessage.h"

namespace game {

namespace {

// The string views point at literals, which live as long as the program. `noText` marks a method
// whose handler gets an empty text whatever the host sent.
struct EntryPointName {
    std::string_view className;
    std::string_view method;
    bool noText;
};

// Every entry point the host may call, by carrier class.
constexpr EntryPointName kEntryPoints[] = {
    {"hNetworkMessage", "NativeMultiMsg", false},
    {"hNetworkMessage", "NativeOppUpgrade", false},
    {"hNetworkMessage", "OppName", false},
    {"hNetworkMessage", "OppNation", false},
    {"hNetworkMessage", "OppIcon", false},
    {"hNetworkMessage", "MyIcon", false},
    {"hNetworkMessage", "PlayerName", false},
    {"hNetworkMessage", "NativeMatchingFail", false},
    {"hNetworkMessage", "NativeOppExit", false},
    {"hNetworkMessage", "RecvMultiRematch", false},
    {"hNetworkMessage", "GoogleSignResult", false},
    {"hNetworkMessage", "NativeRewardResult", false},
    {"hNetworkMessage", "RecvInappList", false},
    {"hNetworkMessage", "RecvInappPurchase", false},
    {"hNetworkMessage", "RewardAdOnRewarded", true},
    {"hNetworkMessage", "NativeNationAndLanguage", false},
    {"hNetworkMessage", "GetNationFromIOS", false},
    {"hNetworkMessage", "GetLanguageFromIOS", false},
    {"hNetworkMessage", "RewardAdLoaded", true},
    {"hNetworkMessage", "GetUUID", true},
    {"hNetworkMessage", "RewardCheck", true},
    {"hNetworkMessage", "RecvUUIDfromIOS", false},
    {"hNetworkMessage", "SendFilePath", false},
    {"hNetworkMessage", "SavedGameSave_IOS", false},
    {"hNetworkMessage", "NativeNotice", false},
    {"hNetworkMessage", "NativeBoardView", false},
    {"hNetworkMessage", "NativeNameEntry", false},
    {"hNetworkMessage", "RecvInappNote", false},
    {"StageSelectManager", "WaitingRoomShow", false},
    {"StageSelectManager", "MultiAIModeStart", true},
    {"MultiWaitingRoom", "MyIdChange", false},
    {"MultiWaitingRoom", "MyNationChange", false},
    {"EnemyScoreView_m", "NativeAddScore", false},
    {"InGameButton", "onResumeCheck", false},
    {"hDataManager", "NativeLoadData", false},
    {"CrossManager", "NativeCrossSet", false},
    {"MoreManager", "NativeMoreSet", false},
    {"MoreManager", "NativeInstallPackage", false},
};

// Linear scan with exact, case-sensitive comparison of both names; null when the pair is not
// listed.
const EntryPointName* lookup(const std::string& className, const std::string& method) {
    auto it = std::find_if(std::begin(kEntryPoints), std::end(kEntryPoints),
                           [&](const EntryPointName& e) { return e.className == className && e.method == method; });
    return it == std::end(kEntryPoints) ? nullptr : it;
}

}  // namespace

bool EntryPoints::isEntryPoint(const std::string& className, const std::string& method) {
    return lookup(className, method) != nullptr;
}

// An unlisted name also gives false, so false alone does not prove that the method exists.
bool EntryPoints::takesNoText(const std::string& className, const std::string& method) {
    const EntryPointName* e = lookup(className, method);
    return e && e->noText;
}

std::vector<std::pair<std::string, std::string>> EntryPoints::all() {
    std::vector<std::pair<std::string, std::string>> names;
    // emplace_back builds the strings in place; std::string converts from a string_view only
    // explicitly, so a braced push_back would not compile.
    for (const EntryPointName& e : kEntryPoints) names.emplace_back(e.className, e.method);
    return names;
}

bool EntryPoints::known(const std::string& className, const std::string& method) {
    if (isEntryPoint(className, method)) return true;
    hf::Log::warn("host", "not a host entry point, not registered: " + className + "." + method);
    return false;
}

// A refused name leaves the table untouched; a listed one replaces any handler it had before.
bool EntryPoints::add(const std::string& className, const std::string& method, Handler handler) {
    if (!known(className, method)) return false;
    methods_.add(className, method, std::move(handler));
    return true;
}

// One resolver serves a whole class, not a single method; setting it again replaces the earlier
// one.
void EntryPoints::setCarrier(const std::string& className, Resolver resolver) {
    carriers_[className] = std::move(resolver);
}

// The checks run from name to handler to carrier, and the first that fails decides the result. The
// resolver is therefore not run for a call that has no handler.
EntryPoints::Result EntryPoints::invoke(hf::Scene& scene, const HostCall& call) const {
    const std::string name = call.object + "." + call.method;
    if (!isEntryPoint(call.object, call.method)) {
        hf::Log::warn("host", "unknown entry point ignored: " + name);
        return Result::Unknown;
    }
    const Handler* handler = methods_.handler(call.object, call.method);
    if (!handler) {
        hf::Log::info("host", "entry point skipped, its screen is not available: " + name);
        return Result::NotRegistered;
    }
    auto resolver = carriers_.find(call.object);
    // A resolver that was set is final: if it returns null, the search by class name is not tried
    // and the call ends as NoCarrier.
    hf::Component* carrier =
        resolver != carriers_.end() ? resolver->second(scene) : ComponentMethods::findLive(scene, call.object);
    if (!carrier) {
        hf::Log::info("host", "entry point skipped, no " + call.object + " on screen: " + name);
        return Result::NoCarrier;
    }
    // The text is dropped for names marked noText: GetUUID gets an empty optional even if the host
    // sent something, while OppName gets its text after HostText::AtBoundary.
    hf::Log::debug("host", "call " + name);
    (*handler)(*carrier, takesNoText(call.object, call.method) ? Text{} : HostText::AtBoundary(name, call.text));
    return Result::Ran;
}

// The call is moved into the closure, so it outlives the caller's copy, but the engine is held by
// plain pointer and must still exist when the closure runs. The scene is asked for at that moment,
// not here, so a scene change in between sends the call to the new one.
void EntryPoints::post(hf::Engine& engine, HostCall call) {
    hf::Engine* target = &engine;
    engine.post([target, call = std::move(call)]() {
        hNetworkMessage::getInstance(target->scene()).entryPoints().invoke(target->scene(), call);
    });
}

}  // namespace game
