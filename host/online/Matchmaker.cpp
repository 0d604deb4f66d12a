/*
 * Runs a win-rate matchmaking queue that lives in Redis: two Lua scripts hold the rules, and the
 * C++ around them supplies keys and arguments and turns replies into results. The call that finds
 * a partner settles the match for both sides: it returns one half to its caller and stores the
 * other under the partner's token, where the partner's next renewal or cancel collects and deletes
 * it. Expiry runs on the server's clock, so the players' clocks play no part.
 */
#include "host/online/Matchmaker.h"

#include <algorithm>
#include <random>

#include "engine/core/Log.h"
#include "host/online/RedisConnection.h"

namespace host {

namespace {

// KEYS: byrate (zset token -> win rate), expires (zset token -> expiry ms), tickets (hash token ->
// join order), paired (hash token -> "match|role|opponent"), pairexp (zset token -> expiry ms),
// seq (counter). ARGV: token, win rate, window, ticket ms, pairing ms, "join" or "renew", kind.
const std::string kTicketScript = R"lua(
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
local token, rate, window = ARGV[1], tonumber(ARGV[2]), tonumber(ARGV[3])
for _, old in ipairs(redis.call('ZRANGEBYSCORE', KEYS[2], '-inf', now, 'LIMIT', 0, 100)) do
  redis.call('ZREM', KEYS[1], old)
  redis.call('ZREM', KEYS[2], old)
  redis.call('HDEL', KEYS[3], old)
end
for _, old in ipairs(redis.call('ZRANGEBYSCORE', KEYS[5], '-inf', now, 'LIMIT', 0, 100)) do
  redis.call('ZREM', KEYS[5], old)
  redis.call('HDEL', KEYS[4], old)
end
local paired = redis.call('HGET', KEYS[4], token)
if paired then
  redis.call('HDEL', KEYS[4], token)
  redis.call('ZREM', KEYS[5], token)
  return {'paired', paired}
end
local seq = redis.call('HGET', KEYS[3], token)
if not seq then
  if ARGV[6] ~= 'join' then return {'gone'} end
  seq = redis.call('INCR', KEYS[6])
  redis.call('HSET', KEYS[3], token, seq)
  redis.call('ZADD', KEYS[1], rate, token)
end
seq = tonumber(seq)
redis.call('ZADD', KEYS[2], now + tonumber(ARGV[4]), token)
local best, bestGap, bestSeq = nil, nil, nil
local function consider(list)
  for i = 1, #list, 2 do
    local other, score = list[i], tonumber(list[i + 1])
    if other ~= token then
      local gap = math.abs(score - rate)
      local otherSeq = tonumber(redis.call('HGET', KEYS[3], other))
      if otherSeq and (not best or gap < bestGap or (gap == bestGap and otherSeq < bestSeq)) then
        best, bestGap, bestSeq = other, gap, otherSeq
      end
    end
  end
end
consider(redis.call('ZRANGEBYSCORE', KEYS[1], rate, rate + window, 'WITHSCORES', 'LIMIT', 0, 32))
consider(redis.call('ZREVRANGEBYSCORE', KEYS[1], rate, rate - window, 'WITHSCORES', 'LIMIT', 0, 32))
if not best then return {'waiting'} end
for _, gone in ipairs({token, best}) do
  redis.call('ZREM', KEYS[1], gone)
  redis.call('ZREM', KEYS[2], gone)
  redis.call('HDEL', KEYS[3], gone)
end
local id = ARGV[7] .. '-' .. redis.call('INCR', KEYS[6]) .. '-' .. string.sub(token, 1, 8)
local mine, theirs = 1, 0
if seq < bestSeq then mine, theirs = 0, 1 end
redis.call('HSET', KEYS[4], best, id .. '|' .. theirs .. '|' .. token)
redis.call('ZADD', KEYS[5], now + tonumber(ARGV[5]), best)
return {'paired', id .. '|' .. mine .. '|' .. best}
)lua";

// KEYS as above; ARGV: token.
const std::string kCancelScript = R"lua(
redis.call('ZREM', KEYS[1], ARGV[1])
redis.call('ZREM', KEYS[2], ARGV[1])
redis.call('HDEL', KEYS[3], ARGV[1])
local paired = redis.call('HGET', KEYS[4], ARGV[1])
if paired then
  redis.call('HDEL', KEYS[4], ARGV[1])
  redis.call('ZREM', KEYS[5], ARGV[1])
  return {'paired', paired}
end
return {'cancelled'}
)lua";

// The order matters: the scripts address these as KEYS[1] to KEYS[6], so moving an entry means
// changing the indexes in both scripts.
std::vector<std::string> queueKeys(int stageKind) {
    return {Matchmaker::queueKey(stageKind, "byrate"),  Matchmaker::queueKey(stageKind, "expires"),
            Matchmaker::queueKey(stageKind, "tickets"), Matchmaker::queueKey(stageKind, "paired"),
            Matchmaker::queueKey(stageKind, "pairexp"), Matchmaker::queueKey(stageKind, "seq")};
}

// The ticket script joins the stage kind, a counter and eight digits of the pairing caller's
// token, as in "3-17-0a1b2c3d", so hex digits and hyphens cover every id.
bool isMatchId(const std::string& id) {
    if (id.empty() || id.size() > 48) return false;
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-'; });
}

}  // namespace

std::string Matchmaker::queueKey(int stageKind, const char* part) {
    return "hf:{queue:" + std::to_string(stageKind) + "}:" + part;
}

// Sixteen digits of four bits use up the 64 random bits exactly, lowest bits first. Each thread
// seeds its own generator once, so calls need no lock.
std::string Matchmaker::newToken() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::uint64_t bits = random();
    std::string token(16, '0');
    for (char& c : token) {
        c = hex[bits & 15];
        bits >>= 4;
    }
    return token;
}

bool Matchmaker::isToken(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// With the default timing a ticket starts at 5 points, reaches 35 after 3 seconds and stops at 100
// after 9.5; a negative wait counts as none.
double Matchmaker::window(double waitedSeconds) const {
    return std::min(100.0, timing_.windowStart + timing_.windowGrowth * std::max(0.0, waitedSeconds));
}

// The script looks at up to 32 tickets on each side of the rate and takes the smallest gap, the
// earlier joiner on a tie. Say A joins at 50 as number 1, then B at 54 as number 2 with window 5:
// the gap of 4 fits, so B's call gives B role 1 at once and leaves role 0 for A's next renewal.
// Renewals must come within ticketMilliseconds or the ticket may be swept. `done` must hold a
// function here, while cancel() accepts an empty one.
void Matchmaker::renew(int stageKind, const std::string& token, int winRate, double waitedSeconds, bool join,
                       Done done) {
    connection_.script(kTicketScript, queueKeys(stageKind),
                       {token, std::to_string(winRate), std::to_string(static_cast<int>(window(waitedSeconds))),
                        std::to_string(timing_.ticketMilliseconds), std::to_string(timing_.pairingMilliseconds),
                        join ? "join" : "renew", std::to_string(stageKind)},
                       [done = std::move(done)](const RedisReply& reply) { done(parse(reply)); });
}

// A token with neither a ticket nor a stored pairing still gives Cancelled, so cancelling twice
// does no harm.
void Matchmaker::cancel(int stageKind, const std::string& token, Done done) {
    connection_.script(kCancelScript, queueKeys(stageKind), {token}, [done = std::move(done)](const RedisReply& reply) {
        if (done) done(parse(reply));
    });
}

// The result starts as Failed and changes only on a recognised word, so a lost connection, a
// script error or a malformed pairing all reach the caller as Failed.
Matchmaker::Result Matchmaker::parse(const RedisReply& reply) {
    Result result;
    if (!reply.isArray() || !reply.at(0).isString()) {
        if (reply.type == RedisReply::Type::Error) hf::Log::warn("online", "matchmaking script failed: " + reply.text);
        return result;
    }
    const std::string& word = reply.at(0).text;
    if (word == "waiting") result.kind = Result::Kind::Waiting;
    if (word == "gone") result.kind = Result::Kind::Gone;
    if (word == "cancelled") result.kind = Result::Kind::Cancelled;
    if (word != "paired") return result;
    // "match|role|opponent", checked like any other answer from the server.
    const std::string& text = reply.at(1).text;
    // For "3-17-0a1b2c3d|1|" and a token, the bars are at 13 and 15, so the role is the one
    // character at 14. A further bar would land in the token and fail isToken().
    const auto bar1 = text.find('|'), bar2 = text.find('|', bar1 == std::string::npos ? 0 : bar1 + 1);
    if (bar1 == std::string::npos || bar2 == std::string::npos) {
        hf::Log::warn("online", "matchmaking gave a malformed pairing");
        return result;
    }
    Pairing p{text.substr(0, bar1), 0, text.substr(bar2 + 1)};
    const std::string role = text.substr(bar1 + 1, bar2 - bar1 - 1);
    if (!isMatchId(p.matchId) || (role != "0" && role != "1") || !isToken(p.opponentToken)) {
        hf::Log::warn("online", "matchmaking gave a malformed pairing");
        return result;
    }
    p.role = role == "0" ? 0 : 1;
    result.kind = Result::Kind::Paired;
    result.pairing = std::move(p);
    return result;
}

}  // namespace host
