/*
 * Connects the engine to its host according to the command line and handles the program's output
 * files. attachHost picks one of three hosts, a socket, none or the desktop one, and can add a
 * host script on top. Only the desktop path seeds the channel language and goes on to
 * attachMatchService, which builds the online match client when an address is configured. The
 * functions that can fail return a message, and an empty optional means the program may go on.
 */
#include "app/GameOptions.h"

#include <memory>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopUser.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/channel/LocalizationManager.h"
#include "game/host/EntryPoints.h"
#include "game/host/HostCall.h"
#include "game/host/HostScriptPlayer.h"
#include "game/host/StdoutHostLink.h"
#include "game/host/hNetworkMessage.h"
#include "game/state/StateJson.h"
#include "game/state/hDataManager.h"
#include "host/DesktopHost.h"
#include "host/HostSetup.h"
#ifndef __EMSCRIPTEN__
#include "host/online/BeastMatchSocket.h"
#include "host/online/MatchClient.h"
#endif

namespace app {

std::optional<std::string> GameOptions::attachHost(hf::Engine& engine, const CommandLine& cl) {
    // Coming back to the window is the host's resume check: stage play opens its pause popup.
    engine.addFocusHook([&engine](bool focused) {
        // Losing focus posts nothing; only the return to the window does. The hook keeps a
        // reference to the engine that owns the call's target, not a copy.
        if (focused) game::EntryPoints::post(engine, game::HostCall{"InGameButton", "onResumeCheck", std::nullopt});
    });
    // Stays null unless --log-host is given; whichever host is attached below receives the same
    // pointer.
    std::shared_ptr<game::HostLink> log;
    if (cl.logHost) log = std::make_shared<game::StdoutHostLink>();
    // The socket is tested first, so --host-socket wins when --no-host is given as well.
    if (!cl.hostSocket.empty()) {
        std::string error;
        if (!host::HostSetup::attachSocket(engine, cl.hostSocket, log, &error))
            return "hoopflick: --host-socket " + cl.hostSocket + ": " + error;
    } else if (cl.noHost) {
        host::HostSetup::attachNone(engine, log);
    } else {
        // The language is settled before the desktop host is attached, so the setting is already
        // stored when that host starts.
        seedChannelLanguage(engine, hf::DesktopUser::locale());
        auto desktop = host::HostSetup::attachDesktop(engine, log);
        if (auto err = attachMatchService(engine, *desktop, cl)) return err;
    }
    // This stands outside the host choice, so a script can play along with a socket, with the
    // desktop host or with no host at all.
    if (!cl.hostScript.empty()) {
        std::string error;
        if (!game::HostScriptPlayer::AttachFile(engine, cl.hostScript, &error))
            return "hoopflick: --host-script " + cl.hostScript + ": " + error;
    }
    return std::nullopt;
}

std::optional<std::string> GameOptions::attachMatchService(hf::Engine& engine, host::DesktopHost& desktop,
                                                           const CommandLine& cl) {
    // Remembers where the address came from, because that decides below whether a parse failure
    // stops the program or is only logged.
    const bool fromOption = !cl.matchServer.empty();
    const std::string text = fromOption ? cl.matchServer : engine.settings().getString(kMatchServerKey);
    // No address from either source is a normal run without a match service, not an error.
    if (text.empty()) return std::nullopt;
    // Set before the address is parsed and before the platform split, so the host has the text
    // even when no match client is made.
    desktop.setMatchServerAddress(text);  // its board page, for the leaderboards button
#ifdef __EMSCRIPTEN__
    // The page's own WebSocket under the match client is still to come: the computer plays.
    hf::Log::warn("settings", std::string(kMatchServerKey) + ": no online versus in the browser; the computer plays");
    (void)desktop;
    return std::nullopt;
#else
    std::string error;
    auto server = host::MatchServerUrl::parse(text, &error);
    if (!server) {
        if (fromOption) return "hoopflick: --match-server: " + error;
        hf::Log::warn("settings", std::string(kMatchServerKey) + ": " + error + "; the computer plays");
        return std::nullopt;
    }
    host::MatchClientOptions options;
    options.server = *server;
    options.dataDir = engine.paths().dataDir();
    // The desktop's socket; for wss it trusts the system's authorities or the settings' CA file.
    options.makeSocket = [caFile = engine.settings().getString(kCaFileKey), seconds = options.connectSeconds] {
        // Both values are held by the lambda itself, so the factory does not depend on the options
        // object, which is moved into the client below.
        return std::make_unique<host::BeastMatchSocket>(caFile, seconds);
    };
    // The stage button's message does not name the court; the store holds it by then.
    options.stageKind = [&engine] { return game::hDataManager::getInstance(engine.scene()).iStageKind; };
    desktop.setMatchService(std::make_unique<host::MatchClient>(std::move(options)));
    return std::nullopt;
#endif
}

std::optional<std::string> GameOptions::writeState(hf::Engine& engine, const CommandLine& cl) {
    if (cl.stateOut.empty()) return std::nullopt;
    auto& store = game::hDataManager::getInstance(engine.scene());
    // Texts are UTF-8 by the boundary's checks; any other byte is still written as U+FFFD.
    const std::string text =
        game::StateJson::toJson(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The whole JSON text is built first and handed over in one call, so a failure while building
    // it leaves the target untouched.
    if (!hf::Files::writeAtomic(cl.stateOut, text)) return "hoopflick: cannot write --state-out " + cl.stateOut;
    return std::nullopt;
}

// Stops at the first refused file and names its option in the message. Options left empty are
// skipped, while each dump and screenshot entry is checked in turn.
std::optional<std::string> GameOptions::checkOutputs(const CommandLine& cl) {
    auto check = [](const char* option, const std::string& file) -> std::optional<std::string> {
        if (auto refused = hf::Files::prepareOutput(file)) return "hoopflick: " + std::string(option) + ": " + *refused;
        return std::nullopt;
    };
    if (!cl.stateOut.empty())
        if (auto err = check("--state-out", cl.stateOut)) return err;
    if (!cl.frameStats.empty())
        if (auto err = check("--frame-stats", cl.frameStats)) return err;
    for (const auto& d : cl.dumps)
        if (auto err = check("--dump-scene", d.file)) return err;
    for (const auto& s : cl.screenshots)
        if (auto err = check("--screenshot", s.file)) return err;
    return std::nullopt;
}

void GameOptions::seedChannelLanguage(hf::Engine& engine, const std::string& locale) {
    hf::Settings& settings = engine.settings();
    // The presence of the key decides, not its value, so the locale has no effect from the second
    // run on.
    if (settings.hasKey(game::LocalizationManager::kLangKey)) return;
    // Compares just the first two letters, in either case: "zh_CN" and "ZH" give Chinese, "en_US"
    // gives English. The length test comes first, so an empty or one-letter locale is never
    // indexed past its end and counts as English.
    const bool chinese =
        locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') && (locale[1] == 'h' || locale[1] == 'H');
    settings.setString(game::LocalizationManager::kLangKey,
                       chinese ? game::LocalizationManager::chinese : game::LocalizationManager::english);
}

}  // namespace app
