#pragma once
// AssetPacks: the parts of the asset set that arrive after the program has started (the web page
// fetches them when a scene needs them). Knows the files each pack brings, asks the platform's
// fetcher for a pack once, notices between frames when all its files are there and tells the
// listeners (the text rasterizer opens fonts that were missing). Without a pack table (the desktop
// program, tests) every pack counts as present and nothing is ever fetched.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hf {

class AssetPacks {
public:
    using Fetcher = std::function<void(const std::string& pack)>;
    using ArrivalHook = std::function<void(const std::string& pack)>;

    // Reads a pack table: {"packs": {"name": {"files": [["/absolute/path", offset, size], ...],
    // ...}, ...}}; the offsets and sizes are the fetcher's. False (logged) when the text is not
    // such a table; the packs read so far stay.
    bool loadTable(const std::filesystem::path& file);
    bool parseTable(const std::string& json);
    // One pack and the files (absolute paths) it brings.
    void add(const std::string& name, std::vector<std::string> files);
    // Called once per request of a pack not yet here (the page starts its download).
    void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

    // True when every file of the pack is there; a pack the table does not name is always ready.
    bool ready(const std::string& pack);
    // Asks for a pack that is not here yet; asking again while it is on its way does nothing.
    void request(const std::string& pack);
    // The pack that brings `file` (an absolute path), or empty when no pack does.
    std::string packOf(const std::string& file) const;
    // True while a requested pack has not arrived.
    bool waiting() const { return !asked_.empty(); }

    // Frame step 1: requested packs whose files are all there now have arrived; the hooks run
    // once for each, in the order added.
    void poll();
    void addArrivalHook(ArrivalHook hook) { hooks_.push_back(std::move(hook)); }

private:
    bool filesPresent(const std::string& pack) const;

    std::map<std::string, std::vector<std::string>> files_;
    std::map<std::string, std::string> packOfFile_;
    std::set<std::string> arrived_;
    std::set<std::string> asked_;  // requested, not arrived yet
    Fetcher fetcher_;
    std::vector<ArrivalHook> hooks_;
};

}  // namespace hf
