// The maker services' answers as the game handles them: a more-games wall description, a
// cross-promotion notice list and package list, and the picture files they name (as downloads
// already on disk); then the wall's check of its pictures, the wall scene and the promotion
// popup. No crash, and the bounds hold: entries, games and their texts within their limits, the
// settings file within its own, the ledger naming downloads only, and the files the game and its
// host own untouched.
//
// Input: the parts below joined by kSeparator; the pictures are written as p0.png, p1.png, ...
// in the data folder (the seeds' answers name http://127.0.0.1:9/p0 and so on). Nothing is ever
// fetched: the requests the answers start are dropped before any frame could run them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "fuzz/FuzzWorld.h"
#include "game/scenes/SceneList.h"
#include "game/scenes/ServicePopups.h"
#include "game/scenes/UiLayout.h"
#include "game/services/CrossManager.h"
#include "game/services/DownloadLedger.h"
#include "game/services/DownloadName.h"
#include "game/services/MoreManager.h"
#include "game/services/PictureQueue.h"
#include "game/state/SCENENUM.h"

namespace {

constexpr std::string_view kSeparator = "\n--part--\n";
constexpr int kMaxPictures = 24;
// Files the game and its host write, with what they hold before each input.
const std::pair<const char*, const char*> kOwnFiles[] = {
    {"BasketBallDataSave.xml", "<save/>"}, {"myIconTxt.png", "mine"}, {"oppIcon.png", "theirs"}};

std::vector<std::string> split(std::string_view bytes) {
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t at = bytes.find(kSeparator);
        parts.emplace_back(bytes.substr(0, at));
        if (at == std::string_view::npos) return parts;
        bytes.remove_prefix(at + kSeparator.size());
    }
}

hf::HttpResult answer(const std::string& body) {
    hf::HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body.assign(body.begin(), body.end());
    return r;
}

void freshDataFolder() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(fuzz::dataDir(), ec))
        if (e.is_regular_file(ec)) std::filesystem::remove(e.path(), ec);
    for (const auto& [name, bytes] : kOwnFiles) hf::Files::writeAtomic(fuzz::dataDir() / name, std::string(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = split(std::string_view(reinterpret_cast<const char*>(data), size));
    freshDataFolder();
    for (std::size_t i = 3; i < parts.size() && i < 3 + kMaxPictures; ++i)
        hf::Files::writeAtomic(fuzz::dataDir() / ("p" + std::to_string(i - 3) + ".png"), parts[i]);

    auto engine = fuzz::makeEngine();
    game::registerScenes(engine->scenes());
    hf::Scene& scene = engine->scene();

    // The wall: configured by the host (its description never fetched), then the answer.
    game::MoreManager& more = game::MoreManager::Instance(scene);
    more.NativeMoreSet("AOS_PACKAGE|png|KR|com.me.game|http://127.0.0.1:9/wall.json|1|0");
    more.handleDescription(parts[0]);
    // The promotions: a notice list, then a package list.
    game::CrossManager& cross = game::CrossManager::Instance(scene);
    cross.NativeCrossSet("AOS|png|SIZE|1|com.me.game||1");
    if (parts.size() > 1) cross.onResponse(1, answer(parts[1]));
    cross.NativeCrossSet("AOS|png|SIZE|0|com.me.game||1");
    if (parts.size() > 2) cross.onResponse(0, answer(parts[2]));
    // No request may run: the request service goes, and its requests with it.
    if (hf::GameObject* http = scene.find("HttpManager")) scene.destroyImmediate(*http);

    // The wall's check, a picture a frame.
    for (int i = 0; i < 80 && more.verifying(); ++i) engine->frame(1.0f / 60.0f);
    fuzz::check(!more.verifying(), "the wall's check ends");
    // The promotion popup shows what was stored, one entry a showing.
    {
        game::UiLayout ui(scene);
        hf::GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<hf::Canvas>();
        hf::GameObject& popup = game::ServicePopups::crossPopup(ui, canvas);
        for (int i = 0; i < 4 && cross.getCrossOn(); ++i) {
            popup.setActive(true);
            engine->frame(1.0f / 60.0f);
        }
    }
    const int stored = cross.getCrossCnt();
    fuzz::check(stored >= 0 && stored <= game::CrossManager::kMaxEntries, "promotion entries within the cap");
    for (int i = 0; i < stored; ++i) {
        fuzz::check(cross.getCrossPackage(i).size() <= game::CrossManager::kMaxIdBytes, "ids within their length");
        fuzz::check(cross.getCrossUrl(i).size() <= game::CrossManager::kMaxUrlBytes, "addresses within their length");
    }
    // The wall scene, once prepared, shows its pictures as they are decoded.
    if (more.m_bDownloadDone) {
        engine->scenes().loadNow(game::Scene_MoreGames);
        for (int i = 0; i < 40 && game::PictureQueue::Instance(scene).waiting() > 0; ++i) engine->frame(1.0f / 60.0f);
        fuzz::check(game::PictureQueue::Instance(scene).waiting() == 0, "the wall's pictures are shown");
    }

    fuzz::check(static_cast<int>(more.m_IconinfoVector.size()) <= game::MoreManager::kMaxGames, "games within the cap");
    for (const auto& g : more.m_IconinfoVector)
        fuzz::check(g.strPackage.size() <= game::MoreManager::kMaxPackageBytes, "packages within their length");
    hf::Settings& settings = engine->settings();
    fuzz::check(settings.fileBytes() <= hf::Settings::kMaxFileBytes, "the settings within their limit");
    for (const std::string& key : settings.keysWithPrefix(game::DownloadLedger::kKeyPrefix))
        for (const std::string& name : game::DownloadLedger::listed(settings, key.substr(std::string_view(game::DownloadLedger::kKeyPrefix).size())))
            fuzz::check(game::DownloadName::isDownloadName(name), "the ledger names downloads only");
    for (const auto& [name, bytes] : kOwnFiles)
        fuzz::check(hf::Files::readText(fuzz::dataDir() / name) == std::string(bytes), "the game's own files stay");
    return 0;
}
