/*
 * Keeps the queues, matches, identities and leaderboards in Redis, over one connection for
 * commands and one for events. Queue and match changes are Lua scripts, each of which Redis runs
 * as a unit, so servers that act on the same match at once cannot mix their steps. A match script
 * checks the state, changes it, and writes its event to the log and the channel; the reply goes to
 * the caller, while the event reaches the servers subscribed. The methods build the script
 * arguments in the order the Lua text expects and turn replies into plain structs.
 */
#include "server/MatchStore.h"

#include <boost/asio/io_context.hpp>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "server/ServerLog.h"

namespace matchd {

using server::RedisReply;
using server::RedisScript;

namespace {

constexpr const char* kLog = "store";
// The server's id completes the name; notifyPaired publishes to it and the constructor subscribes
// to it.
constexpr const char* kPairedPrefix = "hf:server:";

// KEYS: rate, alive, owner of one queue. ARGV: the ticket (retry) or a random part for a new one
// (join), rate, ms waited so far, ticket ms, window start, window growth, "server player", new
// match id, "join" or "retry", player. A ticket's name begins with the Redis time its search began
// (13 digits), so its age needs no look-up and equal rates list oldest first. The nearest 8
// tickets either side are looked at, nearest first.
const RedisScript kJoin(R"lua(
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
local R, A, O = KEYS[1], KEYS[2], KEYS[3]
for _, old in ipairs(redis.call('ZRANGEBYSCORE', A, '-inf', now, 'LIMIT', 0, 8)) do
  redis.call('ZREM', R, old) redis.call('ZREM', A, old) redis.call('HDEL', O, old)
end
local token
if ARGV[9] == 'retry' then
  token = ARGV[1]
  if not redis.call('ZSCORE', R, token) then return {'gone'} end
else
  token = string.format('%013d', now - tonumber(ARGV[3])) .. '-' .. ARGV[1]
end
local rate = tonumber(ARGV[2])
local ws, wg = tonumber(ARGV[5]), tonumber(ARGV[6])
local function window(name) return math.min(100, ws + wg * math.max(0, now - tonumber(string.sub(name, 1, 13))) / 1000) end
local mine = window(token)
local me = ' ' .. ARGV[10]
-- The lists come nearest first: merged by gap (above first on a tie, where equal rates stand oldest
-- first), the first that either window reaches and that is another player's is taken.
local up = redis.call('ZRANGEBYSCORE', R, rate, '+inf', 'WITHSCORES', 'LIMIT', 0, 8)
local down = redis.call('ZREVRANGEBYSCORE', R, '(' .. rate, '-inf', 'WITHSCORES', 'LIMIT', 0, 8)
local i, j = 1, 1
local best, owner
while not best and (i <= #up or j <= #down) do
  local name, gap
  local gu = i <= #up and tonumber(up[i + 1]) - rate
  local gd = j <= #down and rate - tonumber(down[j + 1])
  if gu and (not gd or gu <= gd) then
    name, gap, i = up[i], gu, i + 2
  else
    name, gap, j = down[j], gd, j + 2
  end
  if name ~= token and gap <= math.max(mine, window(name)) then
    local o = redis.call('HGET', O, name)
    if o and string.sub(o, -#me) ~= me then best, owner = name, o end
  end
end
if not best then
  if ARGV[9] ~= 'retry' then
    redis.call('ZADD', R, rate, token)
    redis.call('ZADD', A, now + tonumber(ARGV[4]), token)
    redis.call('HSET', O, token, ARGV[7])
  end
  return {'waiting', token}
end
for _, gone in ipairs({token, best}) do
  redis.call('ZREM', R, gone) redis.call('ZREM', A, gone) redis.call('HDEL', O, gone)
end
-- The one that began first opens; in the same millisecond, the one already waiting.
local seat = '1'
if string.sub(token, 1, 13) < string.sub(best, 1, 13) then seat = '0' end
return {'paired', ARGV[8], best, string.match(owner, '^(%S+)'), seat, token}
)lua");

// KEYS as kJoin's; ARGV: token. 1 when the ticket was still queued.
const RedisScript kCancel(R"lua(
local was = redis.call('ZREM', KEYS[1], ARGV[1])
redis.call('ZREM', KEYS[2], ARGV[1]) redis.call('HDEL', KEYS[3], ARGV[1])
return was
)lua");

// KEYS: alive. ARGV: ticket ms, tokens... Renews only tickets still queued.
const RedisScript kRenew(R"lua(
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
for i = 2, #ARGV do redis.call('ZADD', KEYS[1], 'XX', now + tonumber(ARGV[1]), ARGV[i]) end
return 1
)lua");

// What every match script starts with. KEYS: state, log. ARGV: events channel, live ms, over ms,
// then the script's own from ARGV[4]. Every event goes to the log and to the channel, in the same
// order, as [id, {field, value, ...}] in MessagePack.
const std::string kMatchPrelude = R"lua(
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
local S, L = KEYS[1], KEYS[2]
local function int(x) return string.format('%d', x) end
local function get(f) return redis.call('HGET', S, f) end
local function num(f) return tonumber(redis.call('HGET', S, f) or '0') end
local function emit(fields)
  local id = redis.call('XADD', L, 'MAXLEN', '~', 4000, '*', unpack(fields))
  redis.call('PUBLISH', ARGV[1], cmsgpack.pack({id, fields}))
  return id
end
local function keep(over)
  local ms = tonumber(over and ARGV[3] or ARGV[2])
  redis.call('PEXPIRE', S, ms) redis.call('PEXPIRE', L, ms)
end
local function newGame(gameMs)
  redis.call('HSET', S, 'phase', 'play', 'deadline', int(now + gameMs), 's0', 0, 's1', 0, 'n0', 0, 'n1', 0,
    'lv0', 0, 'lv1', 0, 't0', 0, 't1', 0, 'e0', 0, 'e1', 0, 'r0', 0, 'r1', 0)
  emit({'k', 'start', 'round', get('round'), 'deadline', int(now + gameMs)})
end
local function final()
  redis.call('HSET', S, 'phase', 'final')
  emit({'k', 'final', 's0', get('s0'), 's1', get('s1'), 'round', get('round')})
end
)lua";

// Joins prelude and body into one Lua text, so each body can use `now`, get, num, emit, keep,
// newGame and final as locals. The prelude takes ARGV[1] to ARGV[3], hence the bodies begin at
// ARGV[4].
RedisScript matchScript(const char* body) {
    return RedisScript(kMatchPrelude + body);
}

// ARGV[4..]: seat, player, server, reveal ms, name, country, ball, rim, bonus, rate, picture.
const RedisScript kOpen = matchScript(R"lua(
local seat = ARGV[4]
local phase = get('phase')
if not phase then
  redis.call('HSET', S, 'phase', 'pairing', 'round', 1)
  phase = 'pairing'
end
if phase ~= 'pairing' then return {'over'} end
if get('p' .. seat) then return {'taken'} end
redis.call('HSET', S, 'p' .. seat, ARGV[5], 'srv' .. seat, ARGV[6], 'ep' .. seat, 1)
local f = {'k', 'profile', 's', seat, 'name', ARGV[8], 'country', ARGV[9], 'ball', ARGV[10], 'rim', ARGV[11],
           'bonus', ARGV[12], 'rate', ARGV[13]}
if ARGV[14] ~= '' then
  f[#f + 1] = 'pic'
  f[#f + 1] = ARGV[14]
end
emit(f)
if get('p0') and get('p1') then
  local at = int(now + tonumber(ARGV[7]))
  redis.call('HSET', S, 'phase', 'reveal', 'startAt', at)
  emit({'k', 'reveal', 'startAt', at})
end
keep(false)
return {'ok'}
)lua");

// ARGV[4]: the seat that never came.
const RedisScript kUnpair = matchScript(R"lua(
local phase = get('phase')
if phase and phase ~= 'pairing' then return {'no'} end
redis.call('HSET', S, 'phase', 'over')
emit({'k', 'left', 's', ARGV[4], 'why', 'absent', 'phase', 'pairing'})
keep(true)
return {'ok'}
)lua");

// ARGV[4]: game ms.
const RedisScript kStart = matchScript(R"lua(
if get('phase') ~= 'reveal' then return {'no'} end
if now < num('startAt') - 100 then return {'early'} end
newGame(tonumber(ARGV[4]))
keep(false)
return {'ok'}
)lua");

// ARGV[4..]: seat, round, number, points, burst, baskets per second. The rate is a leaky bucket:
// each basket adds one, the level drains at the rate, and a basket that would overflow is refused.
const RedisScript kGoal = matchScript(R"lua(
if get('phase') ~= 'play' then return {'not-playing'} end
if ARGV[5] ~= get('round') then return {'round'} end
local s = ARGV[4]
if get('e' .. s) == '1' or now > num('deadline') then return {'after-end'} end
if tonumber(ARGV[6]) <= num('n' .. s) then return {'order'} end
if ARGV[7] ~= '2' and ARGV[7] ~= '3' then return {'points'} end
local level = math.max(0, num('lv' .. s) - (now - num('t' .. s)) * tonumber(ARGV[9]) / 1000) + 1
if level > tonumber(ARGV[8]) then return {'rate'} end
redis.call('HSET', S, 'n' .. s, ARGV[6], 'lv' .. s, tostring(level), 't' .. s, int(now))
redis.call('HINCRBY', S, 's' .. s, tonumber(ARGV[7]))
emit({'k', 'goal', 's', s, 'n', ARGV[6], 'pts', ARGV[7], 'round', ARGV[5]})
keep(false)
return {'ok'}
)lua");

// ARGV[4..]: seat, round, the score the game counted.
const RedisScript kEnd = matchScript(R"lua(
if get('phase') ~= 'play' then return {'not-playing'} end
if ARGV[5] ~= get('round') then return {'round'} end
local s = ARGV[4]
if get('e' .. s) == '1' then return {'ok'} end
redis.call('HSET', S, 'e' .. s, 1)
emit({'k', 'end', 's', s, 'score', ARGV[6], 'round', ARGV[5]})
if get('e0') == '1' and get('e1') == '1' then final() end
keep(false)
return {'ok'}
)lua");

// Takes no arguments of its own. Each seat's clock may ask; the first call at or past the deadline
// writes the final scores, and after that the phase is no longer "play", so a second call gets
// "over" and writes no second event. "early" makes the caller ask again.
const RedisScript kFinish = matchScript(R"lua(
if get('phase') ~= 'play' then return {'over'} end
if now < num('deadline') then return {'early'} end
final()
keep(false)
return {'ok'}
)lua");

// ARGV[4..]: seat, round, game ms.
const RedisScript kRetry = matchScript(R"lua(
if get('phase') ~= 'final' then return {'not-final'} end
if ARGV[5] ~= get('round') then return {'round'} end
local s = ARGV[4]
if get('r' .. s) == '1' then return {'ok'} end
redis.call('HSET', S, 'r' .. s, 1)
emit({'k', 'retry', 's', s, 'round', ARGV[5]})
if get('r0') == '1' and get('r1') == '1' then
  redis.call('HINCRBY', S, 'round', 1)
  newGame(tonumber(ARGV[6]))
end
keep(false)
return {'ok'}
)lua");

// ARGV[4..]: seat, why. The phase it left in goes with it.
const RedisScript kLeave = matchScript(R"lua(
local phase = get('phase')
if not phase or phase == 'over' then return {'over'} end
redis.call('HSET', S, 'phase', 'over', 'gone' .. ARGV[4], 1)
emit({'k', 'left', 's', ARGV[4], 'why', ARGV[5], 'phase', phase})
keep(true)
return {'ok'}
)lua");

// ARGV[4..]: player, server.
const RedisScript kAttach = matchScript(R"lua(
local phase = get('phase')
if not phase then return {'none'} end
local seat
if get('p0') == ARGV[4] then seat = '0' elseif get('p1') == ARGV[4] then seat = '1' else return {'none'} end
if phase == 'over' then return {'over'} end
local ep = redis.call('HINCRBY', S, 'ep' .. seat, 1)
redis.call('HSET', S, 'srv' .. seat, ARGV[5])
keep(false)
return {'ok', seat, tostring(ep), phase, get('round'), int(num('deadline') - now)}
)lua");

// ARGV[4..]: seat, epoch.
const RedisScript kAbandon = matchScript(R"lua(
local phase = get('phase')
if not phase or phase == 'over' then return {'over'} end
if get('ep' .. ARGV[4]) ~= ARGV[5] then return {'resumed'} end
redis.call('HSET', S, 'phase', 'over', 'gone' .. ARGV[4], 1)
emit({'k', 'left', 's', ARGV[4], 'why', 'gone', 'phase', phase})
keep(true)
return {'ok'}
)lua");

// The order must stay rate, alive, owner, since the scripts address the keys by position.
std::vector<std::string> queueKeys(int court) {
    return {MatchStore::queueKey(court, "rate"), MatchStore::queueKey(court, "alive"),
            MatchStore::queueKey(court, "owner")};
}

std::string channelOf(const std::string& match) {
    return MatchStore::matchKey(match, "events");
}

// The match id of an events channel, or empty.
std::string matchOfChannel(const std::string& channel) {
    // Head and tail must match what matchKey builds for the part "events"; a change there has to
    // be made here too.
    static const std::string head = "hf:{match:", tail = "}:events";
    // The `<=` turns away an empty id and also a text so short that head and tail would overlap.
    if (channel.size() <= head.size() + tail.size() || channel.compare(0, head.size(), head) != 0 ||
        channel.compare(channel.size() - tail.size(), tail.size(), tail) != 0)
        return {};
    // "hf:{match:ab12}:events" has 22 characters; without the 10 of the head and the 8 of the
    // tail, "ab12" is left.
    return channel.substr(head.size(), channel.size() - head.size() - tail.size());
}

// Reads one item of an XRANGE reply, [id, [field, value, ...]]. An odd number of texts cannot be
// pairs, so the item is rejected as a whole.
std::optional<MatchEntry> entryOf(const RedisReply& item) {
    const RedisReply& id = item.at(0);
    const RedisReply& pairs = item.at(1);
    if (!id.isString() || !pairs.isArray() || pairs.items.size() % 2 != 0) return std::nullopt;
    MatchEntry e;
    e.id = id.text;
    for (std::size_t i = 0; i + 1 < pairs.items.size(); i += 2)
        e.fields.emplace_back(pairs.items[i].text, pairs.items[i + 1].text);
    return e;
}

// An event as the scripts publish it: MessagePack [id, [field, value, ...]].
std::optional<MatchEntry> entryOfPayload(const std::string& payload) {
    // The two flags ask for the whole payload to be used up and for errors without an exception:
    // bytes that do not parse, or bytes left over, give a discarded value, which the next line
    // turns away.
    nlohmann::json j = nlohmann::json::from_msgpack(payload, true, false);
    if (j.is_discarded() || !j.is_array() || j.size() != 2 || !j[0].is_string()) return std::nullopt;
    MatchEntry e;
    e.id = j[0].get<std::string>();
    const nlohmann::json& pairs = j[1];
    // cmsgpack writes a Lua list as an array (or a map of 1..n when it is sparse, never here).
    if (!pairs.is_array() || pairs.size() % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        // One value that is not a string rejects the whole event. The scripts therefore write
        // numbers through int() or as the text Redis returned; a bare Lua number in emit would
        // reach the log, but the live event would be ignored here.
        if (!pairs[i].is_string() || !pairs[i + 1].is_string()) return std::nullopt;
        e.fields.emplace_back(pairs[i].get<std::string>(), pairs[i + 1].get<std::string>());
    }
    return e;
}

}  // namespace

// Gives the first value under the name, or a shared empty string when there is none, so callers
// cannot tell an absent field from an empty one. A found value is a reference into this entry and
// lives no longer than it.
const std::string& MatchEntry::field(const std::string& name) const {
    static const std::string none;
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return none;
}

// The id starts with the Redis time of the event and strtoll stops at the dash: "1700000000123-0"
// gives 1700000000123.
long long MatchEntry::millis() const {
    return std::strtoll(id.c_str(), nullptr, 10);
}

// Court 3 gives "hf:{queue:3}:rate". A cluster hashes just the part in braces, so the three keys
// of a court share a slot, which a script with several keys needs.
std::string MatchStore::queueKey(int court, const char* part) {
    return "hf:{queue:" + std::to_string(court) + "}:" + part;
}

// The braces put state and log of one match into the same cluster slot, while different matches
// can spread over the nodes.
std::string MatchStore::matchKey(const std::string& match, const char* part) {
    return "hf:{match:" + match + "}:" + part;
}

namespace {

// The constructor uses the result for both connections: the command client takes it whole, the
// subscriber its login and log function.
server::RedisClientOptions clientOptions(const RedisUrl& url, const MatchStore::Timing& timing) {
    server::RedisClientOptions o;
    o.login = server::RedisLogin{url.user, url.password};
    o.timeouts = timing.link;
    o.outageSeconds = timing.outageSeconds;
    o.checkSeconds = timing.retrySeconds;
    o.log = [](server::RedisLogLevel level, const std::string& line) {
        switch (level) {
            case server::RedisLogLevel::Debug: ServerLog::debug("redis", line); break;
            case server::RedisLogLevel::Info: ServerLog::info("redis", line); break;
            // Errors are logged as warnings as well.
            case server::RedisLogLevel::Warn:
            case server::RedisLogLevel::Error: ServerLog::warn("redis", line); break;
        }
    };
    return o;
}

}  // namespace

// Sets up both connections and their hooks without connecting; start does that. Which events count
// as "Redis is gone" depends on the mode: on a single Redis the loss of either connection takes
// the other along, while a cluster keeps its matches going when just the event connection moves.
MatchStore::MatchStore(boost::asio::io_context& io, const RedisUrl& url, Timing timing, std::string serverId)
    : timing_(timing), serverId_(std::move(serverId)) {
    const server::RedisClientOptions options = clientOptions(url, timing_);
    commands_ = std::make_unique<server::AsyncRedisClient>(io, url.seeds(), options);
    // The event connection listens on the node the commands reached last (a cluster's message
    // reaches every node), or on the seeds before any answered.
    events_ = std::make_unique<server::AsyncRedisSubscriber>(
        io, [this] { return commands_->nodes(); }, options.login, timing_.link, timing_.retrySeconds, options.log);
    commands_->onUp([this] {
        // Listening starts once the map is known, so it picks a node of the map (a master first).
        events_->start();
        // up() asks for both connections, so the one that comes up first reports nothing and the
        // second one makes the call.
        if (up() && onUp_) onUp_();
    });
    commands_->onDown([this] {
        // One Redis gone takes its event connection along; a cluster's keeps to a node that answers.
        if (commands_->mode() != server::AsyncRedisClient::Mode::Cluster)
            events_->reset("Redis is gone");
        if (onDown_) onDown_();
    });
    events_->onUp([this] {
        // Messages published while the event connection was away are lost to it. At the first
        // connection there was nothing to miss, hence the flag; after a later one the seats read
        // their logs again.
        if (eventsWereUp_ && commands_->mode() == server::AsyncRedisClient::Mode::Cluster && onResync_) onResync_();
        eventsWereUp_ = true;
        if (up() && onUp_) onUp_();
    });
    events_->onDown([this] {
        // On one Redis the events' loss is Redis lost; on a cluster they come back on another node.
        if (commands_->mode() != server::AsyncRedisClient::Mode::Cluster)
            commands_->reportDown("the event connection was lost");
    });
    // Registered before anything is started, so pairing notices are asked for as soon as the event
    // connection stands.
    events_->subscribe(kPairedPrefix + serverId_);
    events_->onMessage([this](const std::string& channel, const std::string& payload) {
        if (channel == kPairedPrefix + serverId_) {
            // "match token seat", written by another server of ours.
            const auto a = payload.find(' '), b = payload.rfind(' ');
            // Equal positions mean a single space, so one of the three parts is missing.
            if (a == std::string::npos || a == b || !onPaired_) return;
            const std::string seat = payload.substr(b + 1);
            if (seat != "0" && seat != "1") return;
            // For "m7 0001-ab 1" the spaces stand at 2 and 10: the match is the first 2
            // characters, the token the 10 - 2 - 1 = 7 after the first space, and the seat is 1.
            onPaired_(payload.substr(0, a), payload.substr(a + 1, b - a - 1), seat == "0" ? 0 : 1);
            return;
        }
        const std::string match = matchOfChannel(channel);
        if (match.empty()) return;
        std::optional<MatchEntry> e = entryOfPayload(payload);
        // One unreadable event is logged and passed over; the subscription and later events go on.
        if (!e) {
            ServerLog::warn(kLog, "an event of match " + match + " does not read; ignored");
            return;
        }
        if (onEvent_) onEvent_(match, *e);
    });
}

MatchStore::~MatchStore() = default;

void MatchStore::start() {
    commands_->start();
}

// The key is given a second time, apart from the arguments, so that the client knows which key the
// command concerns; PUBLISH has none and passes an empty one. `repeatable` is for commands that
// may be sent again when the answer was lost, so it must stay false where a second run would do
// something more.
void MatchStore::run(std::vector<std::string> args, std::string key, bool repeatable,
                     server::AsyncRedisClient::Done done) {
    server::RedisCommand c;
    c.args = std::move(args);
    if (!key.empty()) c.keys.push_back(std::move(key));
    c.repeatable = repeatable;
    commands_->command(std::move(c), std::move(done));
}

// The same as run for Lua scripts; the keys must all belong to one court or one match to stay
// within one slot.
void MatchStore::runScript(const RedisScript& script, std::vector<std::string> keys, std::vector<std::string> args,
                           bool repeatable, server::AsyncRedisClient::Done done) {
    server::RedisCommand c = server::RedisClient::scriptCommand(script, std::move(keys), std::move(args));
    c.repeatable = repeatable;
    commands_->command(std::move(c), std::move(done));
}

// A match needs commands to change it and events to hear of the changes, so one connection alone
// does not count as up.
bool MatchStore::up() const {
    return commands_->up() && events_->up();
}

void MatchStore::tokenHash(const std::string& player,
                           std::function<void(bool answered, const std::string& hash)> done) {
    run({"HGET", "hf:player:" + player, "th"}, "hf:player:" + player, true, [done = std::move(done)](const RedisReply& r) {
        // The caller needs the two cases apart: no answer must not look like an unknown player,
        // for whom hello issues a new identity. A player without a stored hash comes back as an
        // empty string.
        done(r.ok(), r.isString() ? r.text : std::string());
    });
}

void MatchStore::saveIdentity(const std::string& player, const std::string& hash, std::function<void(bool)> done) {
    // Writing the same hash twice leaves the same state, so this may be repeated.
    run({"HSET", "hf:player:" + player, "th", hash}, "hf:player:" + player, true,
        [done = std::move(done)](const RedisReply& r) { done(r.ok()); });
}

// Looks for an opponent and queues the ticket if there is none. A window is start + growth *
// seconds waited, at most 100, and the wider of the two players' windows counts. With start 10 and
// growth 2, a ticket that waited 5 s reaches 20: rates 50 and 66 (gap 16) pair, 50 and 75 do not.
// Not repeatable, since a second run could queue another ticket or make another match.
void MatchStore::join(const Ticket& ticket, const std::string& fresh, const std::string& newMatch, bool retry,
                      std::function<void(JoinResult)> done) {
    // The arguments fill ARGV[1] to ARGV[10] by position. A new ticket's name is made from the
    // time already waited: joining at 1700000010000 after 4000 ms gives a name that starts with
    // 1700000006000, so a requeued search keeps its age and its window. A retry passes the full
    // name it got before.
    runScript(kJoin, queueKeys(ticket.court),
                      {retry ? ticket.token : fresh, std::to_string(ticket.rate), std::to_string(ticket.waitedMillis),
                       std::to_string(timing_.ticketMillis), std::to_string(timing_.windowStart),
                       std::to_string(timing_.windowGrowth), serverId_ + " " + ticket.player, newMatch,
                       retry ? "retry" : "join", ticket.player},
                      false,
                      [done = std::move(done)](const RedisReply& r) {
                          // When no known word comes back, as after an error or a lost connection,
                          // the result goes out with its default kind.
                          JoinResult out;
                          const std::string& word = r.at(0).text;
                          if (r.type == RedisReply::Type::Error) ServerLog::warn(kLog, "queue script: " + r.text);
                          if (word == "waiting") {
                              out.kind = JoinResult::Kind::Waiting;
                              out.token = r.at(1).text;
                          }
                          // The answer to a retry whose ticket is no longer queued: another
                          // player's join took it, it was cancelled, or its time ran out.
                          if (word == "gone") out.kind = JoinResult::Kind::Gone;
                          if (word == "paired" && r.items.size() == 6) {
                              out.kind = JoinResult::Kind::Paired;
                              out.match = r.at(1).text;
                              out.partner = r.at(2).text;
                              out.partnerServer = r.at(3).text;
                              // The seat is that of the ticket sent with this call. If its name
                              // starts with 1700000006000 and the partner's with 1700000008000, it
                              // began first and gets seat 0; on equal times it gets seat 1.
                              out.seat = r.at(4).text == "0" ? 0 : 1;
                              out.token = r.at(5).text;
                          }
                          done(out);
                      });
}

// wasQueued is false when the ticket had already left the queue, for instance into a match. Not
// repeatable: a second run would find nothing and report false although the first had removed the
// ticket.
void MatchStore::cancel(const Ticket& ticket, std::function<void(bool answered, bool wasQueued)> done) {
    runScript(kCancel, queueKeys(ticket.court), {ticket.token}, false, [done = std::move(done)](const RedisReply& r) {
        if (done) done(r.ok(), r.type == RedisReply::Type::Integer && r.integer == 1);
    });
}

// Pushes back the time at which the join script clears a ticket out as stale. Setting it again
// does no harm, so the call may be repeated.
void MatchStore::renew(int court, const std::vector<std::string>& tokens) {
    constexpr std::size_t kBatch = 500;
    // Splits long lists so that no single script holds Redis up for long: 1200 tokens go out as
    // 500, 500 and 200, and an empty list sends nothing.
    for (std::size_t i = 0; i < tokens.size(); i += kBatch) {
        std::vector<std::string> args{std::to_string(timing_.ticketMillis)};
        for (std::size_t j = i; j < tokens.size() && j < i + kBatch; ++j) args.push_back(tokens[j]);
        runScript(kRenew, {queueKey(court, "alive")}, std::move(args), true);
    }
}

// Writes the text that the constructor's message handler splits at its first and last space, so
// the match id must not contain one. A notice that no server hears is lost; the time limit on the
// pairing in MatchRelay::open then frees the waiting player.
void MatchStore::notifyPaired(const std::string& server, const std::string& match, const std::string& token, int seat) {
    run({"PUBLISH", kPairedPrefix + server, match + " " + token + " " + std::to_string(seat)}, {}, false);
}

void MatchStore::watch(const std::string& match, std::function<void(bool)> confirmed) {
    events_->subscribe(channelOf(match), std::move(confirmed));
}

void MatchStore::unwatch(const std::string& match) {
    events_->unsubscribe(channelOf(match));
}

void MatchStore::readLog(const std::string& match, const std::string& after,
                         std::function<void(bool answered, std::vector<MatchEntry>)> done) {
    // The "(" leaves out the mark itself: after "5-0" the reading starts with the next entry, and
    // "-" starts at the oldest. The count matches the length to which emit roughly trims the log.
    run({"XRANGE", matchKey(match, "log"), after.empty() ? "-" : "(" + after, "+", "COUNT", "4000"},
        matchKey(match, "log"), true, [done = std::move(done)](const RedisReply& r) {
                           std::vector<MatchEntry> out;
                           // Items that do not read are left out and the rest is still delivered
                           // in log order.
                           for (const RedisReply& item : r.items)
                               if (auto e = entryOf(item)) out.push_back(std::move(*e));
                           done(r.ok(), std::move(out));
                       });
}

// Keeps two kinds of failure apart. A rule of the match that said no comes back as a word such as
// "round" with answered true; a script error or a missing reply leaves answered false, so callers
// know that nothing was decided.
MatchStore::Outcome MatchStore::outcomeOf(const RedisReply& v) {
    Outcome o;
    if (v.type == RedisReply::Type::Error) ServerLog::warn(kLog, "match script: " + v.text);
    if (!v.isArray() || !v.at(0).isString()) return o;
    o.answered = true;
    o.word = v.at(0).text;
    // What follows the word is passed on as text; attach is the script that uses it.
    for (std::size_t i = 1; i < v.items.size(); ++i) o.extra.push_back(v.items[i].text);
    return o;
}

void MatchStore::matchScript(const RedisScript& script, const std::string& match, std::vector<std::string> args,
                             OnOutcome done, bool repeatable) {
    // These three are what the prelude reads as ARGV[1] to ARGV[3]; the caller's own arguments
    // follow from ARGV[4].
    std::vector<std::string> argv{channelOf(match), std::to_string(timing_.liveMillis),
                                  std::to_string(timing_.overMillis)};
    for (auto& a : args) argv.push_back(std::move(a));
    runScript(script, {matchKey(match, "state"), matchKey(match, "log")}, std::move(argv), repeatable,
                      [done = std::move(done)](const RedisReply& r) {
                          // Callers that do not care about the outcome pass an empty function.
                          if (done) done(outcomeOf(r));
                      });
}

// The first seat to open creates the state in phase pairing; the second finds both players present
// and moves it to reveal. With now = 500000 and a reveal time of 3000 ms, startAt becomes 503000
// and goes out in the reveal event. A match already given up answers "over", and a seat opened
// before answers "taken".
void MatchStore::openSeat(const std::string& match, int seat, const std::string& player, const Profile& p,
                          OnOutcome done) {
    matchScript(
        kOpen, match,
        {std::to_string(seat), player, serverId_, std::to_string(timing_.revealMillis), p.name, p.country,
         std::to_string(p.ball), std::to_string(p.rim), std::to_string(p.bonus), std::to_string(p.rate), p.picture},
        std::move(done));
}

// Takes effect during pairing, or when no seat has opened yet. In that second case the script
// still writes phase "over", so a seat that comes later is turned away instead of waiting alone.
void MatchStore::unpair(const std::string& match, int missingSeat, OnOutcome done) {
    matchScript(kUnpair, match, {std::to_string(missingSeat)}, std::move(done));
}

// The script allows 100 ms of slack: with startAt 503000, a call at 502899 is "early" and one at
// 502900 starts the game. The deadline is counted from the moment of that call, not from startAt.
void MatchStore::startGame(const std::string& match, OnOutcome done) {
    // Once only, however often asked: safe to ask again when an answer was lost.
    matchScript(kStart, match, {std::to_string(timing_.gameMillis)}, std::move(done), true);
}

// Numbers must rise within a round, so a basket sent twice is refused with "order", while gaps are
// accepted. The rate, with burst 4 and 2 per second: level 3 half a second ago drains to 2, and
// the new basket makes it 3, which passes; level 4 a tenth of a second ago gives 3.8 + 1 = 4.8 and
// is refused. A refusal leaves number and level as they were.
void MatchStore::goal(const std::string& match, int seat, int round, int number, int points, OnOutcome done) {
    matchScript(kGoal, match,
                {std::to_string(seat), std::to_string(round), std::to_string(number), std::to_string(points),
                 std::to_string(timing_.basketBurst), std::to_string(timing_.basketsPerSecond)},
                std::move(done));
}

// Marks the seat as done, after which its baskets are refused, and writes the final scores once
// both seats are done. The score passed in is just noted in the log; the final takes the points
// kGoal added up. A second call for the same seat answers "ok" without a new event.
void MatchStore::endGame(const std::string& match, int seat, int round, int score, OnOutcome done) {
    matchScript(kEnd, match, {std::to_string(seat), std::to_string(round), std::to_string(score)}, std::move(done));
}

void MatchStore::finishGame(const std::string& match, OnOutcome done) {
    matchScript(kFinish, match, {}, std::move(done), true);
}

// The first player's wish is stored and announced; the second one's raises the round and starts a
// new game with scores, basket numbers and rates at 0. When round 1 becomes 2, a late basket that
// still says round 1 is refused.
void MatchStore::rematch(const std::string& match, int seat, int round, OnOutcome done) {
    matchScript(kRetry, match, {std::to_string(seat), std::to_string(round), std::to_string(timing_.gameMillis)},
                std::move(done), true);
}

// The event carries the phase from before the change, by which the opponent's relay decides
// between searching on and reporting the departure. Whoever leaves second gets "over", and no
// second event is written.
void MatchStore::leave(const std::string& match, int seat, const std::string& why, OnOutcome done) {
    matchScript(kLeave, match, {std::to_string(seat), why}, std::move(done));
}

// The player's id decides which seat it is, and someone who holds neither seat gets "none" even
// when the match is over. Each success raises the seat's epoch and extends the life of state and
// log. The last value returned is the time left to the deadline by Redis's clock, negative once it
// has passed.
void MatchStore::attach(const std::string& match, const std::string& player, OnOutcome done) {
    matchScript(kAttach, match, {player, serverId_}, std::move(done));
}

// Ends the match just when the epoch is still the one the caller knew. A seat dropped at epoch 1
// and resumed elsewhere stands at 2, so the late call with 1 gets "resumed" and changes nothing.
void MatchStore::abandon(const std::string& match, int seat, int epoch, OnOutcome done) {
    matchScript(kAbandon, match, {std::to_string(seat), std::to_string(epoch)}, std::move(done));
}

void MatchStore::recordBest(const std::string& board, const std::string& player, int value, const std::string& name) {
    // GT lets a score rise but not fall: after 12, a 9 leaves 12 in place. The first score of a
    // player is simply added.
    run({"ZADD", "hf:board:" + board, "GT", std::to_string(value), player}, "hf:board:" + board, true);
    // A hash shared by the boards, under a key of its own and so perhaps on another node, which is
    // why this is a second command. The latest name replaces the earlier one even when the score
    // was no new best.
    run({"HSET", "hf:board:names", player, name}, "hf:board:names", true);
}

// Reads the ids with their scores first and the names in a second command. `count` should be at
// least 1: 10 asks for places 0 to 9, whereas 0 would ask up to -1, which Redis takes as the last
// place.
void MatchStore::top(const std::string& board, int count,
                     std::function<void(bool answered, std::vector<BoardRow>)> done) {
    run({"ZREVRANGE", "hf:board:" + board, "0", std::to_string(count - 1), "WITHSCORES"}, "hf:board:" + board, true,
        [this, done = std::move(done)](const RedisReply& r) mutable {
            if (!r.ok() || !r.isArray()) {
                done(false, {});
                return;
            }
            std::vector<BoardRow> rows;
            std::vector<std::string> names{"HMGET", "hf:board:names"};
            // The reply alternates player and score, hence steps of two. Rows and names are filled
            // side by side, so position i means the same player in both.
            for (std::size_t i = 0; i + 1 < r.items.size(); i += 2) {
                rows.push_back(BoardRow{r.items[i].text, std::strtoll(r.items[i + 1].text.c_str(), nullptr, 10)});
                names.push_back(r.items[i].text);
            }
            // HMGET without a field is an error in Redis, so an empty board is answered here, as a
            // success with no rows.
            if (rows.empty()) {
                done(true, {});
                return;
            }
            run(std::move(names), "hf:board:names", true,
                               [rows = std::move(rows), done = std::move(done)](const RedisReply& n) mutable {
                                   // A player without a stored name gets an empty one and keeps
                                   // the place on the board.
                                   for (std::size_t i = 0; i < rows.size(); ++i)
                                       rows[i].name = n.at(i).isString() ? n.at(i).text : "";
                                   // If the names could not be read, the rows are still handed
                                   // over, but answered is false.
                                   done(n.ok(), std::move(rows));
                               });
        });
}

}  // namespace matchd
