#pragma once
// MatchIdentity: the install id and secret token each match server issued this game, kept in the
// data folder's "matchIdentity.json", readable by the user alone (mode 0600). A token goes
// nowhere but back to the server that issued it; it is never logged.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace host {

class MatchIdentity {
public:
    static constexpr const char* kFileName = "matchIdentity.json";
    static constexpr std::size_t kMaxServers = 16;  // identities kept, one per server address

    struct Entry {
        std::string id;
        std::string token;
    };

    // Reads `file` (empty: kept in memory only). A damaged file is logged and read as empty.
    explicit MatchIdentity(std::filesystem::path file);

    // The identity `server` issued, if one is kept.
    std::optional<Entry> of(const std::string& server) const;
    // Keeps the identity `server` issued (writing the file at once).
    void remember(const std::string& server, const Entry& entry);
    // Drops it (the server refused it): the next hello asks for a new one.
    void forget(const std::string& server);

private:
    void save() const;
    std::filesystem::path file_;
    std::map<std::string, Entry> byServer_;
};

}  // namespace host
