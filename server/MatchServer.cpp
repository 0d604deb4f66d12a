/*
 * Routes each message of a session to the part that handles it, and ties those parts together. The
 * constructor connects the store's notices to matchmaking and relay; start then opens the port and
 * the Redis connections. A session must get its identity through hello before any other message is
 * acted on: its empty player name is the mark that this has not happened. Answers from the store
 * arrive later, so the callbacks hold sessions weakly and check that they are still open.
 */
#include "server/MatchServer.h"

#include "server/Secrets.h"
#include "server/ServerLog.h"

namespace matchd {

using protocol::Kind;
using protocol::MatchMessage;

namespace {

constexpr const char* kLog = "server";

// Options are in seconds where the scripts count in milliseconds: a ticket time of 12 s becomes
// 12000. Fractions of a millisecond are cut off.
MatchStore::Timing storeTiming(const ServerOptions& o) {
    MatchStore::Timing t;
    t.link.connectSeconds = o.redisTimeoutSeconds;
    t.link.commandSeconds = o.redisTimeoutSeconds;
    t.retrySeconds = o.redisRetrySeconds;
    t.outageSeconds = o.redisFailoverSeconds;
    t.ticketMillis = static_cast<int>(o.ticketSeconds * 1000);
    t.windowStart = o.windowStart;
    t.windowGrowth = o.windowGrowth;
    t.revealMillis = static_cast<int>(o.revealSeconds * 1000);
    t.gameMillis = o.gameMillis();
    t.basketBurst = o.basketBurst;
    t.basketsPerSecond = o.basketsPerSecond;
    return t;
}

// The id names the channel on which this server hears of its paired tickets, so servers that share
// a Redis need different ones.
std::string serverIdOf(const ServerOptions& o) {
    return o.serverId.empty() ? Secrets::randomHex(8) : o.serverId;
}

}  // namespace

// options_ comes first in the class because the members after it are built from it, some with a
// reference to it.
MatchServer::MatchServer(boost::asio::io_context& io, ServerOptions options)
    : options_(std::move(options)),
      store_(io, options_.redis, storeTiming(options_), serverIdOf(options_)),
      matchmaking_(io, store_, options_),
      relay_(io, store_, options_, matchmaking_),
      boards_(store_),
      listener_(io, options_, *this) {
    // Matchmaking and relay need each other. The relay takes matchmaking in its constructor, and
    // the way back is set here, before any message can arrive.
    matchmaking_.setRelay(relay_);
    store_.onPaired([this](const std::string& match, const std::string& token, int seat) {
        matchmaking_.onPairedNotice(match, token, seat);
    });
    store_.onEvent([this](const std::string& match, const MatchEntry& e) { relay_.onEvent(match, e); });
    store_.onResync([this] { relay_.resync(); });
    store_.onDown([this] {
        ServerLog::warn(kLog, "Redis is gone: searches get no match and matches in play end against the computer");
        matchmaking_.storeDown();
        relay_.storeDown();
    });
}

MatchServer::~MatchServer() {
    *alive_ = false;
}

bool MatchServer::start(std::string* error) {
    // The port is taken before Redis is contacted, so a failure here leaves no connection started.
    if (!listener_.open(error)) return false;
    store_.start();
    ServerLog::info(kLog, "hoopflick-matchd " + store_.serverId() + " listening on " + options_.listenHost + ":" +
                              std::to_string(listener_.port()) + ", Redis at " + options_.redis.redacted());
    return true;
}

void MatchServer::stop() {
    listener_.stop();
}

bool MatchServer::busy(const Session& session) const {
    return matchmaking_.searching(session.id()) || relay_.seated(session.id());
}

// Both parts are told because either may hold the session; relay_.closed returns at once when it
// has no seat.
void MatchServer::onClosed(Session& session) {
    matchmaking_.cancel(session.id());
    relay_.closed(session);
}

void MatchServer::onHttp(const std::string& target, Reply reply) {
    boards_.answer(target, std::move(reply));
}

void MatchServer::onMessage(Session& session, const MatchMessage& m, std::string picture) {
    if (m.kind == Kind::Hello) {
        hello(session, m);
        return;
    }
    // The player stays empty until setPlayer has run, so messages sent while hello still waits for
    // Redis are refused too.
    if (session.player().empty()) {
        session.refuse(protocol::kindName(m.kind), "hello-first");
        return;
    }
    switch (m.kind) {
        case Kind::Ping: {
            MatchMessage pong = MatchMessage::make(Kind::Pong);
            pong.seq = m.seq;
            session.send(pong);
            return;
        }
        case Kind::Search:
            if (busy(session)) {
                session.refuse("search", "busy");
                return;
            }
            matchmaking_.search(session.shared_from_this(), m, std::move(picture));
            return;
        case Kind::Cancel:
            // A search and a seat are cancelled in different places. A cancel that finds neither,
            // say because the match has just ended, is ignored without an answer.
            if (matchmaking_.searching(session.id()))
                matchmaking_.cancel(session.id());
            else if (relay_.seated(session.id()))
                relay_.onMessage(session, m);
            return;
        case Kind::Score: {
            const protocol::Board* board = protocol::boardOf(m.board);
            // A board name that is not known is passed over without a refusal.
            if (board) store_.recordBest(board->key, session.player(), m.value, m.name);
            return;
        }
        // Match moves and resumes end here; for kinds that do not fit, the relay sends the
        // refusal.
        default: relay_.onMessage(session, m); return;
    }
}

void MatchServer::hello(Session& session, const MatchMessage& m) {
    if (!session.player().empty()) {
        session.refuse("hello", "again");
        return;
    }
    if (m.v != protocol::kVersion) {
        session.refuse("hello", "version");
        session.close("speaks protocol version " + std::to_string(m.v) + ", not " + std::to_string(protocol::kVersion));
        return;
    }
    std::weak_ptr<Session> weak = session.shared_from_this();
    if (m.id.empty()) {
        welcome(weak, Secrets::newPlayerId(), Secrets::newToken());
        return;
    }
    store_.tokenHash(m.id, [this, weak, m, alive = alive_](bool answered, const std::string& hash) {
        if (!*alive) return;
        auto s = weak.lock();
        if (!s || !s->open()) return;
        // The connection stays open and the player stays empty, so the game can send hello again
        // later.
        if (!answered) {
            s->refuse("hello", "unavailable");
            return;
        }
        if (hash.empty()) {
            // An id this Redis never issued (a new deployment, a flushed store, or a made-up one):
            // a new identity, so no one takes over another's.
            ServerLog::info(kLog, s->label() + ": unknown install id; a new identity is issued");
            welcome(weak, Secrets::newPlayerId(), Secrets::newToken());
            return;
        }
        // Redis holds just the hash of a token, so the one sent is hashed before the two are
        // compared.
        if (!Secrets::sameHash(hash, Secrets::hashToken(m.token))) {
            ServerLog::warn(kLog, s->label() + ": wrong token for install " + m.id);
            s->refuse("hello", "identity");
            s->close("a wrong token");
            return;
        }
        // Set before the welcome goes out, so the game's next message already passes the check in
        // onMessage.
        s->setPlayer(m.id);
        MatchMessage w = MatchMessage::make(Kind::Welcome);
        w.id = m.id;
        s->send(w);
    });
}

// The identity is stored first and told to the game afterwards, so a game is not given an id whose
// saving failed.
void MatchServer::welcome(const std::weak_ptr<Session>& weak, const std::string& player, const std::string& token) {
    // Uses nothing of the server, which is why no copy of alive_ is needed here.
    store_.saveIdentity(player, Secrets::hashToken(token), [weak, player, token](bool ok) {
        auto s = weak.lock();
        if (!s || !s->open()) return;
        if (!ok) {
            s->refuse("hello", "unavailable");
            return;
        }
        s->setPlayer(player);
        MatchMessage w = MatchMessage::make(Kind::Welcome);
        w.id = player;
        w.token = token;  // to this game alone, once
        s->send(w);
    });
}

}  // namespace matchd
