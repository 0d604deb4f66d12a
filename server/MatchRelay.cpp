/*
 * Turns entries of a match's log into messages for seated sessions, and turns their moves into
 * store calls. open and resume set up a Seat, subscribe to the match and read its log; process
 * then handles events from the log and from the channel alike, and lastId drops those that come by
 * both ways. A goal, an end or a rematch changes nothing here by itself: its effect comes back as
 * an event. Callbacks carry the seat's key and a copy of alive_, and look the seat up again,
 * because drop may have destroyed it meanwhile.
 */
#include "server/MatchRelay.h"

#include <cstdlib>

#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/Session.h"

namespace matchd {

using protocol::Kind;
using protocol::MatchMessage;

namespace {

constexpr const char* kLog = "match";

// Seat 1 of match "ab12" is filed under "ab12:1", in seats_ and as the value in bySession_.
std::string keyOf(const std::string& match, int seat) {
    return match + ":" + std::to_string(seat);
}

// Text without leading digits, such as the empty string of an absent field, reads as 0.
int numberOf(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Whether the event mark `a` comes after `b` ("" before everything).
bool after(const std::string& a, const std::string& b) {
    if (b.empty()) return true;
    // A mark is "milliseconds-sequence" and is compared as two numbers: "1000-10" comes after
    // "1000-9", which a comparison of the text would turn round. Without a dash the sequence
    // counts as 0. Equal marks give false, which is how a repeated event is recognised.
    const auto split = [](const std::string& id) {
        const auto dash = id.find('-');
        return std::make_pair(std::strtoull(id.c_str(), nullptr, 10),
                              dash == std::string::npos ? 0ULL : std::strtoull(id.c_str() + dash + 1, nullptr, 10));
    };
    return split(a) > split(b);
}

}  // namespace

// What the relay holds for one player in one match. seats_ owns it, and erasing the entry also
// ends both timers, so a reference to a Seat must not be used after drop.
struct MatchRelay::Seat {
    Seat(boost::asio::io_context& io) : clock(io), resume(io) {}
    std::string match;
    int seat = 0;
    std::string player;
    // Weak, so a seat does not keep a closed connection's Session in memory.
    std::weak_ptr<Session> session;
    // Kept beside the weak pointer so that drop can still clear bySession_ when the Session itself
    // is gone.
    std::uint64_t sessionId = 0;
    std::optional<Matchmaking::Search> search;  // until the reveal: a pairing that falls through searches on
    // Redis raises this number at each attach; abandon sends it back to show which stay of the
    // player it means.
    int epoch = 1;
    std::string phase = "pairing";  // as this seat has seen it: pairing, reveal, play, final
    int round = 1;
    // While false, onEvent puts events into `buffered` instead of handling them ahead of older
    // ones from the log.
    bool caughtUp = false;
    std::vector<MatchEntry> buffered;  // events that came while the log was being read
    std::string lastId;                // the last event handled (and sent)
    Profile opponent;
    // True while no connection holds the seat. Such a seat has given back its share in watched_,
    // so drop must not take it off a second time.
    bool detached = false;
    boost::asio::steady_timer clock;   // the pairing's limit, the start, the server's end
    boost::asio::steady_timer resume;  // the resume window of a dropped game
};

MatchRelay::MatchRelay(boost::asio::io_context& io, MatchStore& store, const ServerOptions& options,
                       Matchmaking& matchmaking)
    : io_(io), store_(store), options_(options), matchmaking_(matchmaking) {}

// The callbacks own copies of this shared flag, so they can still read it after the relay is
// destroyed and return before touching `this`.
MatchRelay::~MatchRelay() {
    *alive_ = false;
}

MatchRelay::Seat* MatchRelay::find(const std::string& match, int seat) {
    auto it = seats_.find(keyOf(match, seat));
    return it == seats_.end() ? nullptr : it->second.get();
}

void MatchRelay::send(Seat& st, const MatchMessage& m) {
    if (auto session = st.session.lock()) session->send(m);
}

void MatchRelay::open(Matchmaking::Search search, const std::string& match, int seat) {
    auto session = search.session.lock();
    if (!session || !session->open()) {
        // The player went away between the pairing and this call. Its own seat is reported as the
        // one that never came, so the opponent gets a "left" of phase pairing and searches on.
        store_.unpair(match, seat, {});
        return;
    }
    const std::string key = keyOf(match, seat);
    auto st = std::make_unique<Seat>(io_);
    st->match = match;
    st->seat = seat;
    st->player = search.ticket.player;
    st->session = session;
    st->sessionId = session->id();
    // Copied before the search is moved into the seat, because openSeat below still needs it.
    const Profile profile = search.profile;
    st->search = std::move(search);
    bySession_[st->sessionId] = key;
    Seat& s = *st;
    seats_[key] = std::move(st);
    // The pairing's limit: the other seat must be taken by then, or it is given up.
    s.clock.expires_after(std::chrono::milliseconds(static_cast<long long>(options_.pairSeconds * 1000)));
    s.clock.async_wait([this, key, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive) return;
        auto it = seats_.find(key);
        if (it == seats_.end() || it->second->phase != "pairing") return;
        ServerLog::info(kLog, "match " + it->second->match + ": the other seat was not taken in time");
        // With two seats numbered 0 and 1, `1 - seat` is the other one. Redis refuses this once
        // both seats are taken; otherwise the "left" event it writes comes back to process, which
        // puts this seat's search back in the queue.
        store_.unpair(it->second->match, 1 - it->second->seat, {});
    });
    // Subscribing is asked for before the seat is opened. Events that arrive before the log has
    // been read wait in `buffered`.
    watch(s);
    store_.openSeat(match, seat, s.player, profile, [this, key, alive = alive_](const MatchStore::Outcome& o) {
        if (!*alive) return;
        auto it = seats_.find(key);
        if (it == seats_.end()) return;
        Seat& st = *it->second;
        if (!o.answered) {
            // Redis went: storeDown tells every game.
            return;
        }
        if (o.word != "ok") {
            // Given up before this seat came: the search goes on.
            std::optional<Matchmaking::Search> search = std::move(st.search);
            // The search was moved out first because drop destroys the Seat holding it; `st` must
            // not be used from here on. The requeue comes after, when the session no longer counts
            // as seated.
            drop(key);
            if (search) matchmaking_.requeue(std::move(*search));
            return;
        }
        // The whole log is read, since the opponent may have opened first and its profile event
        // gone out before this server listened.
        catchUp(key, "");
    });
}

void MatchRelay::watch(Seat& st) {
    // Both players may be on this server: the first seat (0 to 1) subscribes, the second (1 to 2)
    // just adds to the count, and the channel is left when the count is back at 0.
    if (watched_[st.match]++ == 0) store_.watch(st.match, {});
}

// Handles the log entries after the given mark, then the events that arrived during the reading.
// The seat is looked up again before each entry because process may drop it.
void MatchRelay::catchUp(const std::string& key, const std::string& after) {
    auto it = seats_.find(key);
    if (it == seats_.end()) return;
    it->second->caughtUp = false;
    store_.readLog(it->second->match, after,
                   [this, key, alive = alive_](bool answered, std::vector<MatchEntry> entries) {
                       if (!*alive || !answered) return;
                       for (const MatchEntry& e : entries) {
                           auto found = seats_.find(key);
                           if (found == seats_.end()) return;  // an event ended the seat
                           process(*found->second, e);
                       }
                       auto found = seats_.find(key);
                       if (found == seats_.end()) return;
                       Seat& st = *found->second;
                       st.caughtUp = true;
                       std::vector<MatchEntry> later;
                       // The buffer is moved out of the seat before the loop, since process can
                       // destroy the seat that owns it. If the log ended at "5-0" and the buffer
                       // holds "5-0" and "6-0", the lastId check lets just "6-0" through.
                       later.swap(st.buffered);
                       for (const MatchEntry& e : later) {
                           auto again = seats_.find(key);
                           if (again == seats_.end()) return;
                           process(*again->second, e);
                       }
                   });
}

// Each seat is looked up on its own turn, so one that is dropped while the other's event is
// handled leaves no stale pointer.
void MatchRelay::onEvent(const std::string& match, const MatchEntry& e) {
    for (int seat = 0; seat < 2; ++seat) {
        Seat* st = find(match, seat);
        if (!st || st->detached) continue;
        if (!st->caughtUp)
            st->buffered.push_back(e);
        else
            process(*st, e);
    }
}

// May destroy `st`: the "left" branches end in drop, so callers must find the seat again
// afterwards.
void MatchRelay::process(Seat& st, const MatchEntry& e) {
    if (!after(e.id, st.lastId)) return;
    st.lastId = e.id;
    const std::string& k = e.field("k");
    // Events about the match as a whole (reveal, start, final) carry no "s"; the field then reads
    // as empty and `mine` is false.
    const bool mine = e.field("s") == std::to_string(st.seat);
    const std::string key = keyOf(st.match, st.seat);
    if (k == "profile") {
        if (mine) return;
        // Held back until the reveal; a pairing that falls through before then shows the player
        // nothing.
        st.opponent = Profile{e.field("name"),
                              e.field("country"),
                              numberOf(e.field("ball")),
                              numberOf(e.field("rim")),
                              numberOf(e.field("bonus")),
                              numberOf(e.field("rate")),
                              e.field("pic")};
    } else if (k == "reveal") {
        reveal(st, e);
    } else if (k == "start") {
        st.phase = "play";
        st.round = numberOf(e.field("round"));
        MatchMessage m = MatchMessage::make(Kind::Start);
        m.round = st.round;
        m.at = e.id;
        send(st, m);
        // Deadline and event id are both Redis times, so their difference does not depend on this
        // server's clock. An event at 1000000 with deadline 1060000 gives 60000, plus 100 so that
        // the question tends to arrive after the deadline.
        finishAt(key, std::strtoll(e.field("deadline").c_str(), nullptr, 10) - e.millis() + 100);
    } else if (k == "goal") {
        if (mine) return;
        MatchMessage m = MatchMessage::make(Kind::Goal);
        m.n = numberOf(e.field("n"));
        m.pts = numberOf(e.field("pts"));
        m.at = e.id;
        send(st, m);
    } else if (k == "final") {
        st.phase = "final";
        // Both games may have ended before the deadline; the pending finish is then no longer
        // needed.
        st.clock.cancel();
        MatchMessage m = MatchMessage::make(Kind::Final);
        // Scores are stored by seat and turned to this player's view: with s0 = 12 and s1 = 9,
        // seat 1 gets mine 9 and theirs 12.
        m.mine = numberOf(e.field(st.seat == 0 ? "s0" : "s1"));
        m.theirs = numberOf(e.field(st.seat == 0 ? "s1" : "s0"));
        m.round = numberOf(e.field("round"));
        m.at = e.id;
        send(st, m);
    } else if (k == "retry") {
        if (mine) return;
        MatchMessage m = MatchMessage::make(Kind::Retry);
        m.at = e.id;
        send(st, m);
    } else if (k == "left") {
        if (mine) {
            drop(key);
            return;
        }
        // This is the phase Redis held when the player left, written into the event by the script,
        // and not this seat's own idea of it.
        if (e.field("phase") == "pairing") {
            // Nobody was shown yet: the search goes on.
            std::optional<Matchmaking::Search> search = std::move(st.search);
            drop(key);
            if (search) matchmaking_.requeue(std::move(*search));
            return;
        }
        MatchMessage m = MatchMessage::make(Kind::Left);
        m.why = e.field("why").empty() ? "left" : e.field("why");
        m.at = e.id;
        send(st, m);
        ServerLog::debug(
            kLog, "match " + st.match + ": seat " + std::to_string(st.seat) + " told the other left (" + m.why + ")");
        drop(key);
    }
}

void MatchRelay::reveal(Seat& st, const MatchEntry& e) {
    st.phase = "reveal";
    st.clock.cancel();
    // From here the pairing counts as made: if the opponent leaves now, the player is told so
    // instead of being queued again.
    st.search.reset();
    MatchMessage m = MatchMessage::make(Kind::Opponent);
    m.match = st.match;
    m.name = st.opponent.name;
    m.country = st.opponent.country;
    m.ball = st.opponent.ball;
    m.rim = st.opponent.rim;
    m.bonus = st.opponent.bonus;
    m.rate = st.opponent.rate;
    m.first = st.seat == 0 ? 1 : 0;
    // The size in bytes is announced first; the picture follows as a message of its own, so the
    // order of the two sends matters.
    m.pic = static_cast<int>(st.opponent.picture.size());
    send(st, m);
    if (!st.opponent.picture.empty())
        if (auto session = st.session.lock()) session->sendPicture(st.opponent.picture);
    st.opponent.picture.clear();
    // The wait is the gap between two Redis times: a reveal at 500000 with startAt 503000 gives
    // 3000 ms.
    startAt(keyOf(st.match, st.seat), std::strtoll(e.field("startAt").c_str(), nullptr, 10) - e.millis());
}

// Each seat's clock asks for the start, on one server or two. The script changes the phase at the
// first accepted call, so the other one is answered "no" and starts nothing.
void MatchRelay::startAt(const std::string& key, long long delayMillis) {
    at(key, delayMillis, "reveal", &MatchStore::startGame, 100);
}

void MatchRelay::finishAt(const std::string& key, long long delayMillis) {
    at(key, delayMillis, "play", &MatchStore::finishGame, 250);
}

void MatchRelay::at(const std::string& key, long long delayMillis, const char* phase, ClockStep step, int againMillis) {
    auto it = seats_.find(key);
    if (it == seats_.end()) return;
    Seat& st = *it->second;
    // A time already past becomes 0 and runs at once. Setting the timer also cancels its earlier
    // wait, so a seat has one clock step pending at a time.
    st.clock.expires_after(std::chrono::milliseconds(std::max(0LL, delayMillis)));
    st.clock.async_wait([=, this, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive) return;
        auto found = seats_.find(key);
        if (found == seats_.end() || found->second->phase != phase) return;
        // Redis's clock may run a little behind this server's: "early" asks again shortly.
        (store_.*step)(found->second->match, [=, this](const MatchStore::Outcome& o) {
            // Goes through at() again, so the seat and its phase are checked anew before each
            // further question.
            if (*alive && o.answered && o.word == "early") at(key, againMillis, phase, step, againMillis);
        });
    });
}

void MatchRelay::onMessage(Session& session, const MatchMessage& m) {
    // Comes before the seat look-up because a resuming connection has no seat yet.
    if (m.kind == Kind::Resume) {
        resume(session, m);
        return;
    }
    auto it = bySession_.find(session.id());
    if (it == bySession_.end()) {
        session.refuse(protocol::kindName(m.kind), "not-in-match");
        return;
    }
    // at() relies on bySession_ naming keys that are in seats_; drop removes both entries
    // together.
    seatMove(*seats_.at(it->second), session, m);
}

void MatchRelay::seatMove(Seat& st, Session& session, const MatchMessage& m) {
    const std::string key = keyOf(st.match, st.seat);
    const std::uint64_t id = session.id();
    // A refused move is answered to its sender only; it never reaches the opponent.
    auto refuseIfNot = [this, id, key, alive = alive_,
                        kind = protocol::kindName(m.kind)](const MatchStore::Outcome& o) {
        if (!*alive || !o.answered || o.ok()) return;
        auto it = seats_.find(key);
        // If another connection has taken the seat over meanwhile, it is not told of a refusal
        // meant for the old one.
        if (it == seats_.end() || it->second->sessionId != id) return;
        if (auto s = it->second->session.lock()) s->refuse(kind, o.word);
    };
    switch (m.kind) {
        case Kind::Goal: store_.goal(st.match, st.seat, m.round, m.n, m.pts, refuseIfNot); return;
        case Kind::End: store_.endGame(st.match, st.seat, m.round, m.score, refuseIfNot); return;
        case Kind::Retry: store_.rematch(st.match, st.seat, m.round, refuseIfNot); return;
        case Kind::Exit:
            ServerLog::debug(kLog, session.label() + " leaves match " + st.match);
            store_.leave(st.match, st.seat, "left", {});
            // The seat goes at once, without waiting for the answer, so this player's own "left"
            // event finds no seat here.
            drop(key);
            return;
        case Kind::Cancel:
            // Cancelling is possible during pairing and reveal; later the player has to send an
            // exit.
            if (st.phase == "play" || st.phase == "final") {
                session.refuse("cancel", "started");
                return;
            }
            store_.leave(st.match, st.seat, "cancel", {});
            drop(key);
            return;
        default: session.refuse(protocol::kindName(m.kind), "in-match"); return;
    }
}

void MatchRelay::resume(Session& session, const MatchMessage& m) {
    if (seated(session.id())) {
        session.refuse("resume", "busy");
        return;
    }
    std::weak_ptr<Session> weak = session.shared_from_this();
    store_.attach(m.match, session.player(), [this, weak, m, alive = alive_](const MatchStore::Outcome& o) {
        if (!*alive) return;
        auto session = weak.lock();
        if (!session || !session->open()) return;
        if (!o.answered || o.word == "over") {
            MatchMessage left = MatchMessage::make(Kind::Left);
            left.why = o.answered ? "over" : "store";
            session->send(left);
            return;
        }
        // An "ok" brings five values: seat, epoch, phase, round and milliseconds to the deadline.
        if (o.word != "ok" || o.extra.size() < 5) {
            // Not this player's match: another's id, or one that never was.
            session->refuse("resume", "not-yours");
            return;
        }
        const int seat = o.extra[0] == "0" ? 0 : 1;
        const std::string key = keyOf(m.match, seat);
        Seat* st = find(m.match, seat);
        if (st) {
            // The seat was kept here: a game that dropped, or one whose old connection lingers.
            if (auto old = st->session.lock(); old && old.get() != session.get()) {
                // Unlinked before the close, so that closed() finds no seat for the old connection
                // and does not detach the one being resumed.
                bySession_.erase(old->id());
                old->close("its game resumed on another connection");
            }
            st->resume.cancel();
        } else {
            auto fresh = std::make_unique<Seat>(io_);
            fresh->match = m.match;
            fresh->seat = seat;
            fresh->player = session->player();
            st = fresh.get();
            seats_[key] = std::move(fresh);
        }
        // A detached seat gave up its share in watched_ and takes it again before the log is read.
        if (st->detached || watched_.count(m.match) == 0 || watched_[m.match] == 0) {
            st->detached = false;
            watch(*st);
        }
        st->session = session;
        st->sessionId = session->id();
        st->epoch = numberOf(o.extra[1]);
        st->phase = o.extra[2];
        st->round = numberOf(o.extra[3]);
        // The game's own last mark counts, not the relay's: events sent into the dropped
        // connection may not have arrived, and catchUp replays whatever follows this mark.
        st->lastId = m.at;
        st->buffered.clear();
        bySession_[session->id()] = key;
        ServerLog::info(kLog, session->label() + " resumes match " + m.match);
        MatchMessage resumed = MatchMessage::make(Kind::Resumed);
        resumed.match = m.match;
        // Sent before catchUp, so the game learns that it is back before the replayed events reach
        // it.
        session->send(resumed);
        if (st->phase == "play") finishAt(key, std::strtoll(o.extra[4].c_str(), nullptr, 10) + 100);
        catchUp(key, m.at);
    });
}

void MatchRelay::closed(Session& session) {
    auto it = bySession_.find(session.id());
    if (it == bySession_.end()) return;
    const std::string key = it->second;
    bySession_.erase(it);
    Seat* st = seats_.count(key) ? seats_[key].get() : nullptr;
    if (!st) return;
    st->session.reset();
    // No opponent has been shown yet, so there is nothing to come back to: the seat ends and the
    // other player searches on.
    if (st->phase == "pairing") {
        store_.leave(st->match, st->seat, "gone", {});
        drop(key);
        return;
    }
    // The seat waits for the game to come back; past the window the opponent gets the computer.
    st->detached = true;
    // The clock is left running, so a start or finish already set is still asked for while the
    // player is away.
    st->caughtUp = false;
    st->buffered.clear();
    if (--watched_[st->match] <= 0) {
        watched_.erase(st->match);
        store_.unwatch(st->match);
    }
    st->resume.expires_after(std::chrono::milliseconds(static_cast<long long>(options_.resumeSeconds * 1000)));
    st->resume.async_wait([this, key, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive) return;
        auto found = seats_.find(key);
        // Guards against a resume that came when this handler was already due, too late for its
        // timer to be cancelled.
        if (found == seats_.end() || !found->second->detached) return;
        Seat& s = *found->second;
        ServerLog::info(kLog, "match " + s.match + ": seat " + std::to_string(s.seat) + " did not come back");
        // The player may have resumed on another server. Its attach raised the epoch there, so
        // this call with the old number ends nothing.
        store_.abandon(s.match, s.seat, s.epoch, {});
        // Erased directly, without drop: closed() has already given back the session entry and the
        // watch share.
        seats_.erase(found);
    });
}

void MatchRelay::drop(const std::string& key) {
    auto it = seats_.find(key);
    if (it == seats_.end()) return;
    Seat& st = *it->second;
    st.clock.cancel();
    st.resume.cancel();
    // The entry is removed just when it still names this seat.
    if (st.sessionId) {
        auto b = bySession_.find(st.sessionId);
        if (b != bySession_.end() && b->second == key) bySession_.erase(b);
    }
    if (!st.detached) {
        auto w = watched_.find(st.match);
        if (w != watched_.end() && --w->second <= 0) {
            watched_.erase(w);
            store_.unwatch(st.match);
        }
    }
    seats_.erase(it);
}

void MatchRelay::resync() {
    // Keys and marks are copied out first, so that the loop over seats_ is finished before catchUp
    // works on the seats. Those still reading their log are passed over.
    std::vector<std::pair<std::string, std::string>> todo;
    for (auto& [key, st] : seats_)
        if (!st->detached && st->caughtUp) todo.emplace_back(key, st->lastId);
    for (const auto& [key, after] : todo) catchUp(key, after);
}

void MatchRelay::storeDown() {
    // The keys are collected first because drop erases from seats_, which would break a loop
    // running over it.
    std::vector<std::string> keys;
    for (auto& [key, st] : seats_) keys.push_back(key);
    for (const std::string& key : keys) {
        Seat& st = *seats_[key];
        if (auto session = st.session.lock()) {
            if (st.phase == "pairing") {
                MatchMessage m = MatchMessage::make(Kind::NoMatch);
                m.why = "store";
                session->send(m);
            } else {
                MatchMessage m = MatchMessage::make(Kind::Left);
                m.why = "store";
                session->send(m);
            }
            ServerLog::info(kLog, session->label() + ": Redis is gone; its match " + st.match + " ends here");
        }
        drop(key);
    }
}

}  // namespace matchd
