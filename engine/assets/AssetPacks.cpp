/*
 * Keeps each pack's file list and moves packs from asked for to arrived by looking for their files
 * on disk. loadTable() or add() fills the lists and request() starts a fetch; poll() must then run
 * regularly, since nothing here is told when a download ends. Once a pack is in arrived_, its
 * files are not looked up again until add() names that pack anew.
 */
#include "engine/assets/AssetPacks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace hf {

namespace {
constexpr std::size_t kTableReadCap = 4u << 20;
}

bool AssetPacks::loadTable(const std::filesystem::path& file) {
    auto text = Files::readText(file, kTableReadCap);
    if (!text) {
        Log::warn("packs", "no pack table at " + file.string() + ": every asset counts as present");
        return false;
    }
    return parseTable(*text);
}

bool AssetPacks::parseTable(const std::string& json) {
    // With exceptions turned off, a syntax error yields a discarded value, which the shape check
    // below catches.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("packs") || !j["packs"].is_object()) {
        Log::warn("packs", "the pack table is not a table of packs");
        return false;
    }
    for (const auto& [name, pack] : j["packs"].items()) {
        if (!pack.is_object() || !pack.contains("files") || !pack["files"].is_array()) {
            Log::warn("packs", "pack '" + name + "' names no files");
            return false;
        }
        std::vector<std::string> files;
        for (const auto& entry : pack["files"]) {
            if (!entry.is_array() || entry.empty() || !entry[0].is_string()) {
                Log::warn("packs", "pack '" + name + "' has an entry without a file name");
                return false;
            }
            files.push_back(entry[0].get<std::string>());
        }
        add(name, std::move(files));
    }
    return true;
}

void AssetPacks::add(const std::string& name, std::vector<std::string> files) {
    // A file listed by two packs belongs to the one added last.
    for (const std::string& f : files) packOfFile_[f] = name;
    files_[name] = std::move(files);
    // ready() also marks unknown packs as arrived, so the mark must go or the new files would
    // never be checked.
    arrived_.erase(name);
}

bool AssetPacks::filesPresent(const std::string& pack) const {
    auto it = files_.find(pack);
    if (it == files_.end()) return true;
    for (const std::string& f : it->second)
        if (!Files::exists(f)) return false;
    return true;
}

bool AssetPacks::ready(const std::string& pack) {
    if (arrived_.count(pack)) return true;
    if (!filesPresent(pack)) return false;
    arrived_.insert(pack);
    return true;
}

void AssetPacks::request(const std::string& pack) {
    if (asked_.count(pack) || ready(pack)) return;
    // Marked before the fetcher runs, so a request made from inside it finds the pack already
    // asked for.
    asked_.insert(pack);
    Log::info("packs", "fetching '" + pack + "'");
    if (fetcher_) fetcher_(pack);
}

std::string AssetPacks::packOf(const std::string& file) const {
    auto it = packOfFile_.find(file);
    return it == packOfFile_.end() ? std::string() : it->second;
}

void AssetPacks::poll() {
    if (asked_.empty()) return;
    // Collected first, because erasing from asked_ inside its own loop would invalidate the
    // iterator.
    std::vector<std::string> came;
    for (const std::string& pack : asked_)
        if (ready(pack)) came.push_back(pack);
    for (const std::string& pack : came) {
        asked_.erase(pack);
        Log::info("packs", "'" + pack + "' arrived");
        for (auto& hook : hooks_) hook(pack);
    }
}

}  // namespace hf
