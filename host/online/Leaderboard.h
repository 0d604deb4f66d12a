#pragma once
// Leaderboard: the four leaderboard messages as sorted sets on the match server ("hf:board:coins",
// "multiwins", "cleanshots", "challenge"), one member per player id, with the player's shown name
// in "hf:board:names". Coins replace the last figure; the other three only ever rise.

#include <optional>
#include <string>

namespace host {

class RedisConnection;

class Leaderboard {
public:
    Leaderboard(RedisConnection& connection, std::string playerId)
        : connection_(connection), playerId_(std::move(playerId)) {}

    // The board of a leaderboard message kind (301 to 304), or nullopt for any other kind.
    static std::optional<std::string> boardKey(int kind);
    // Records `value` for this player on the board of `kind`; other kinds and negative values are
    // ignored. `name` is stored as the player's shown name.
    void record(int kind, long long value, const std::string& name);

private:
    RedisConnection& connection_;
    std::string playerId_;
};

}  // namespace host
