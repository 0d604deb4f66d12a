/*
 * Keeps one id and token per server address in a map and mirrors it to a JSON file. The
 * constructor loads the file once; after that of reads from memory, while remember and forget
 * change the map and rewrite the whole file through save. With an empty path the same calls work
 * in memory only.
 */
#include "host/online/MatchIdentity.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace host {

namespace {

constexpr const char* kLog = "online";
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Accepts lowercase digits only, so an uppercase id counts as damaged.
bool hexOf(const std::string& s, std::size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

MatchIdentity::MatchIdentity(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty() || !hf::Files::exists(file_)) return;
    auto text = hf::Files::readText(file_, kMaxFileBytes);
    // Parsing without exceptions yields a discarded value for bad JSON; that is no object, so it
    // ends in the warning below, as an unreadable file does.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const nlohmann::json* servers = j.is_object() && j.contains("servers") ? &j["servers"] : nullptr;
    if (!servers || !servers->is_object()) {
        hf::Log::warn(kLog, "the match identity file is damaged; the server will issue a new identity");
        return;
    }
    for (auto it = servers->begin(); it != servers->end() && byServer_.size() < kMaxServers; ++it) {
        if (!it->is_object()) continue;
        const std::string id = it->value("id", ""), token = it->value("token", "");
        // Both parts must fit, 32 and 64 hex digits; one bad entry is dropped alone and the others
        // are kept.
        if (hexOf(id, 32) && hexOf(token, 64))
            byServer_[it.key()] = Entry{id, token};
        else
            hf::Log::warn(kLog, "a damaged identity for " + it.key() + " is dropped");
    }
}

std::optional<MatchIdentity::Entry> MatchIdentity::of(const std::string& server) const {
    auto it = byServer_.find(server);
    if (it == byServer_.end()) return std::nullopt;
    return it->second;
}

void MatchIdentity::remember(const std::string& server, const Entry& entry) {
    // Makes room only for a new address. The map is sorted, so the entry that goes is the first by
    // address, not the oldest.
    if (!byServer_.count(server) && byServer_.size() >= kMaxServers) byServer_.erase(byServer_.begin());
    byServer_[server] = entry;
    save();
}

void MatchIdentity::forget(const std::string& server) {
    // Forgetting an address that is not kept leaves the file untouched.
    if (byServer_.erase(server)) save();
}

void MatchIdentity::save() const {
    if (file_.empty()) return;
    nlohmann::json j{{"servers", nlohmann::json::object()}};
    for (const auto& [server, e] : byServer_) j["servers"][server] = {{"id", e.id}, {"token", e.token}};
    if (!hf::Files::writeAtomic(file_, j.dump(2) + "\n")) return;
    // A file that was there before keeps its mode through the write: the secret's is the user's alone.
    std::error_code ec;
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
}

}  // namespace host
