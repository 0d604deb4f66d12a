/*
 * Turns a leaderboard message kind into a Redis sorted-set key and issues two commands per record,
 * the score and the shown name, with no reply handler.
 */
#include "host/online/Leaderboard.h"

#include "game/host/MSG_KIND.h"
#include "host/online/RedisConnection.h"

namespace host {

std::optional<std::string> Leaderboard::boardKey(int kind) {
    switch (kind) {
        case game::MSG_LEADERBOARD_COINRANK: return "hf:board:coins";
        case game::MSG_LEADERBOARD_MULTIWIN: return "hf:board:multiwins";
        case game::MSG_LEADERBOARD_CLEANSHOTRANK: return "hf:board:cleanshots";
        case game::MSG_LEADERBOARD_CHALLENGE_SCORE: return "hf:board:challenge";
        default: return std::nullopt;
    }
}

void Leaderboard::record(int kind, long long value, const std::string& name) {
    auto key = boardKey(kind);
    if (!key || value < 0) return;
    std::vector<std::string> zadd{"ZADD", *key};
    // With GT, Redis changes an existing score only for a greater one: 120 followed by 90 stays
    // 120. New members are still added.
    if (kind != game::MSG_LEADERBOARD_COINRANK) zadd.push_back("GT");
    zadd.push_back(std::to_string(value));
    zadd.push_back(playerId_);
    connection_.command(std::move(zadd));
    connection_.command({"HSET", "hf:board:names", playerId_, name});
}

}  // namespace host
