// Every host entry point with any text, on the main menu and in stage play: no crash, no
// undefined behaviour, and every text the store keeps from the host is UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Utf8.h"
#include "fuzz/FuzzWorld.h"
#include "game/host/EntryPoints.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/ChallengeStart.h"
#include "game/scenes/HostBindings.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"
#include "game/state/StateJson.h"
#include "game/state/hDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto engine = fuzz::mainMenuEngine();
    static const auto names = game::HostBindings::entryPoints();
    if (size < 2) return 0;
    // First byte: the entry point; second: absent text, or the scene to be on.
    const auto& [object, method] = names[data[0] % names.size()];
    const bool absent = (data[1] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    if ((data[1] & 6) == 6 && engine->scenes().current() != game::Scene_InGame) {
        game::ChallengeStart::writeParameters(engine->scene(), 1 + (data[1] >> 3) % 6);
        engine->scenes().loadNow(game::Scene_InGame);
    } else if ((data[1] & 6) == 4 && engine->scenes().current() != game::Scene_MainMenu) {
        engine->scenes().loadNow(game::Scene_MainMenu);
    }
    game::EntryPoints::post(*engine, game::HostCall{object, method, absent ? std::nullopt : std::optional(text)});
    engine->frame(1.0f / 60.0f);

    game::hDataManager& store = game::hDataManager::getInstance(engine->scene());
    for (const std::string* kept : {&store.sOppName, &store.sMyName, &store.sNation, &store.sOppNation})
        fuzz::check(hf::Utf8::valid(*kept), "host texts kept in the store are UTF-8");
    for (const std::string& price : store.sInappList) fuzz::check(hf::Utf8::valid(price), "prices are UTF-8");
    (void)game::StateJson::toJson(store).dump();  // throws (and so aborts) on any text that is not UTF-8
    return 0;
}
