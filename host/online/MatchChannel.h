#pragma once
// MatchChannel: the ordered message log of one match, a Redis stream under the match's own hash
// tag ("hf:{match:ID}:log", one cluster slot per match). Both sides append signed entries and read
// everything after the last entry they saw. The key expires a while after the last write.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class RedisConnection;

class MatchChannel {
public:
    struct Entry {
        std::string id;
        std::map<std::string, std::string> fields;
        // The field's text, or empty when absent.
        const std::string& field(const std::string& name) const;
    };
    // The entries after the last one read; `ok` false when the server could not be asked.
    using Read = std::function<void(bool ok, const std::vector<Entry>& entries)>;

    static constexpr int kMaxEntries = 2000;       // the stream is trimmed to about this many
    static constexpr int kReadBatch = 64;          // entries fetched per read
    static constexpr std::size_t kMaxFields = 16;  // entries with more fields are dropped unread
    static constexpr int kLiveSeconds = 600;       // expiry while the match goes on
    static constexpr int kAfterSeconds = 60;       // expiry once this side has left

    MatchChannel(RedisConnection& connection, std::string matchId, std::string token);
    ~MatchChannel() { *alive_ = false; }
    MatchChannel(const MatchChannel&) = delete;
    MatchChannel& operator=(const MatchChannel&) = delete;

    // Appends one entry signed with this side's token: "from" = token, "k" = kind, then `fields`.
    void append(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& fields = {},
                int expireSeconds = kLiveSeconds);
    // Asks for the entries after the last one read; at most one read is in flight.
    void read(Read done);
    bool reading() const { return reading_; }

    const std::string& key() const { return key_; }
    static std::string keyOf(const std::string& matchId) { return "hf:{match:" + matchId + "}:log"; }

private:
    RedisConnection& connection_;
    std::string key_;
    std::string token_;
    std::string lastId_ = "0-0";
    bool reading_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers after destruction are dropped
};

}  // namespace host
