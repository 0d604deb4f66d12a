/*
 * Appends entries tagged with this side's token to a Redis stream and reads back those after
 * lastId_, passing them to a callback in the order the server lists them. A read sends XREAD; the
 * reply handler moves lastId_ forward, turns the field lists into maps and calls `done`. This
 * side's own entries come back too, since nothing here filters on the sender.
 */
#include "host/online/MatchChannel.h"

#include "engine/core/Log.h"
#include "host/online/RedisConnection.h"

namespace host {

const std::string& MatchChannel::Entry::field(const std::string& name) const {
    static const std::string none;
    auto found = fields.find(name);
    return found == fields.end() ? none : found->second;
}

MatchChannel::MatchChannel(RedisConnection& connection, std::string matchId, std::string token)
    : connection_(connection), key_(keyOf(matchId)), token_(std::move(token)) {}

void MatchChannel::append(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& fields,
                          int expireSeconds) {
    std::vector<std::string> args{"XADD", key_,   "MAXLEN", "~", std::to_string(kMaxEntries),
                                  "*",    "from", token_,   "k", kind};
    for (const auto& [name, value] : fields) {
        args.push_back(name);
        args.push_back(value);
    }
    connection_.command(std::move(args));
    // Each append restarts the expiry countdown, so the last one decides how long the log stays.
    connection_.command({"EXPIRE", key_, std::to_string(expireSeconds)});
}

void MatchChannel::read(Read done) {
    // A call made while a read is in flight is ignored and its callback never runs.
    if (reading_) return;
    reading_ = true;
    connection_.command({"XREAD", "COUNT", std::to_string(kReadBatch), "STREAMS", key_, lastId_},
                        [this, alive = alive_, done = std::move(done)](const RedisReply& reply) {
                            if (!*alive) return;
                            // Cleared before `done` runs, so `done` may start the next read.
                            reading_ = false;
                            std::vector<Entry> entries;
                            if (!reply.ok()) {
                                done(false, entries);
                                return;
                            }
                            // [[key, [[id, [field, value, ...]], ...]]] or nil when nothing is new.
                            const RedisReply& list = reply.at(0).at(1);
                            for (const RedisReply& item : list.items) {
                                const RedisReply& id = item.at(0);
                                const RedisReply& pairs = item.at(1);
                                if (!id.isString() || !pairs.isArray()) continue;
                                // Moved on before the shape check, so a malformed entry is skipped
                                // for good instead of being fetched again by the next read.
                                lastId_ = id.text;
                                // Names and values alternate: 16 fields make 32 items, so 34 are
                                // refused, as is an odd count such as 5.
                                if (pairs.items.size() % 2 != 0 || pairs.items.size() > 2 * kMaxFields) {
                                    hf::Log::warn("online",
                                                  "match message " + id.text + " has a malformed field list; ignored");
                                    continue;
                                }
                                Entry e;
                                e.id = id.text;
                                for (std::size_t i = 0; i + 1 < pairs.items.size(); i += 2)
                                    e.fields[pairs.items[i].text] = pairs.items[i + 1].text;
                                entries.push_back(std::move(e));
                            }
                            done(true, entries);
                        });
}

}  // namespace host
