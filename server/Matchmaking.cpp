/*
 * Holds one search per session id and drives it from its first ticket to a match, a refusal or a
 * cancel. search and requeue store an entry in bySession_ and call join; the store's reply lands
 * in answered, which indexes a waiting ticket in byToken_ or hands a pairing to paired and the
 * relay. tick repeats joins and renews tickets, and onPairedNotice goes through byToken_ to find
 * the search whose ticket another join took. setRelay has to run before the first pairing, because
 * the pairing paths use relay_ directly.
 */
#include "server/Matchmaking.h"

#include <map>
#include <vector>

#include "server/MatchRelay.h"
#include "server/Secrets.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/Session.h"

namespace matchd {

using protocol::Kind;
using protocol::MatchMessage;

namespace {

constexpr const char* kLog = "queue";

// Turns fractional seconds from the options into clock ticks, so 0.25 becomes 250 ms instead of
// being cut to 0.
std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

Matchmaking::Matchmaking(boost::asio::io_context& io, MatchStore& store, const ServerOptions& options)
    : io_(io), store_(store), options_(options), timer_(io) {
    // The first tick finds no searches; its use here is to start the timer chain that each later
    // tick renews.
    tick();
}

void Matchmaking::search(const std::shared_ptr<Session>& session, const MatchMessage& m, std::string picture) {
    Search s;
    // The session id alone cannot tell two searches of one session apart. If the player cancels
    // and searches again, answered sees a different attempt and treats the first reply as stale.
    s.attempt = Secrets::randomHex(16);
    s.ticket.player = session->player();
    s.ticket.court = m.court;
    s.ticket.rate = m.rate;
    s.profile = Profile{m.name, m.country, m.ball, m.rim, m.bonus, m.rate, {}};
    if (!picture.empty()) {
        // The budget is shared by the pictures of all searches held here. With a budget of 1000
        // and 900 in use, a picture of 100 is kept, while one of 200 is refused and the search
        // goes on without it.
        if (pictureBytes_ + picture.size() > static_cast<std::size_t>(options_.pictureBudgetBytes)) {
            ServerLog::warn(kLog, session->label() + ": picture not kept, the budget for pictures is spent");
            session->send(MatchMessage::refusal("picture", "budget"));
        } else {
            // The size is added before the move, as a moved-from string no longer tells its
            // length.
            pictureBytes_ += picture.size();
            s.profile.picture = std::move(picture);
        }
    }
    s.session = session;
    s.sessionId = session->id();
    s.startedAt = std::chrono::steady_clock::now();
    if (!store_.up()) {
        noMatch(s, "store");
        return;
    }
    const std::uint64_t id = s.sessionId;
    // join needs the stored entry, not the local one, because it changes flags that answered and
    // tick read later. References to unordered_map elements stay valid through a rehash, but not
    // once the entry is erased.
    Search& held = bySession_.emplace(id, std::move(s)).first->second;
    ServerLog::debug(kLog, session->label() + " searches on court " + std::to_string(m.court) + " at rate " +
                               std::to_string(m.rate));
    join(held, false);
}

void Matchmaking::requeue(Search s) {
    auto session = s.session.lock();
    if (!session || !session->open()) {
        pictureBytes_ -= std::min(pictureBytes_, s.profile.picture.size());
        return;
    }
    s.joined = s.inFlight = s.cancelled = false;
    // A new ticket: the old one may still be named in a late notice.
    s.ticket.token.clear();
    // With a fresh attempt, a reply to the earlier join cannot be taken for this one. startedAt is
    // left alone, so the waiting time goes on growing across the failed pairing.
    s.attempt = Secrets::randomHex(16);
    const std::uint64_t id = s.sessionId;
    Search& held = bySession_.insert_or_assign(id, std::move(s)).first->second;
    ServerLog::debug(kLog, session->label() + ": the pairing fell through; searching on");
    join(held, false);
}

// Used for the first placement (retry false) and for another try with a queued ticket (retry
// true). inFlight keeps tick from sending a second join before the first is answered.
void Matchmaking::join(Search& s, bool retry) {
    s.inFlight = true;
    s.lastTry = std::chrono::steady_clock::now();
    // Counted from the start of the search, not from the last try: a search begun 12 s ago reports
    // 12000 even if it last tried 1 s ago.
    s.ticket.waitedMillis = std::chrono::duration_cast<std::chrono::milliseconds>(s.lastTry - s.startedAt).count();
    store_.join(s.ticket, s.attempt, Secrets::newMatchId(), retry,
                [this, id = s.sessionId, attempt = s.attempt, court = s.ticket.court,
                 retry](const MatchStore::JoinResult& r) { answered(id, attempt, court, retry, r); });
}

void Matchmaking::answered(std::uint64_t sessionId, const std::string& attempt, int court, bool retry,
                           const MatchStore::JoinResult& r) {
    using Kind = MatchStore::JoinResult::Kind;
    // No entry means the search was cancelled or ended; another attempt means a newer search has
    // taken its place.
    auto it = bySession_.find(sessionId);
    if (it == bySession_.end() || it->second.attempt != attempt) {
        // The search ended while its ticket was being placed: what the answer holds is undone.
        if (r.kind == Kind::Waiting) {
            Ticket gone;
            gone.token = r.token;
            gone.court = court;
            store_.cancel(gone);
        } else if (r.kind == Kind::Paired) {
            // Our own seat is given back first, then the partner is told as in a normal pairing.
            // Seats are 0 and 1, so 1 - r.seat is the other one.
            store_.unpair(r.match, r.seat, {});
            if (r.partnerServer == store_.serverId())
                onPairedNotice(r.match, r.partner, 1 - r.seat);
            else
                store_.notifyPaired(r.partnerServer, r.match, r.partner, 1 - r.seat);
        }
        return;
    }
    Search& s = it->second;
    s.inFlight = false;
    switch (r.kind) {
        case Kind::Failed: noMatch(s, "store"); return;
        case Kind::Waiting:
            // A retry that still finds no partner also answers Waiting. The joined flag keeps the
            // player from being told again and the token from being indexed twice.
            if (!s.joined) {
                s.joined = true;
                s.ticket.token = r.token;
                byToken_[r.token] = sessionId;
                if (auto session = s.session.lock()) session->send(MatchMessage::make(protocol::Kind::Waiting));
            }
            return;
        case Kind::Gone:
            // Paired by another server's join a moment ago: its notice is on the way.
            if (retry && s.goneSince == std::chrono::steady_clock::time_point{})
                s.goneSince = std::chrono::steady_clock::now();
            return;
        case Kind::Paired: {
            // The search leaves both indexes before the relay gets it, so a later cancel finds
            // nothing here and requeue can store the same session id again.
            Search taken = std::move(s);
            bySession_.erase(it);
            if (!taken.ticket.token.empty()) byToken_.erase(taken.ticket.token);
            paired(std::move(taken), r);
            return;
        }
    }
}

// Takes the search by value because ownership passes on to the relay. When both players are on
// this server, the partner's seat is filled by a direct call in place of a notice.
void Matchmaking::paired(Search s, const MatchStore::JoinResult& r) {
    pictureBytes_ -= std::min(pictureBytes_, s.profile.picture.size());
    ServerLog::debug(kLog, "paired in match " + r.match);
    relay_->open(std::move(s), r.match, r.seat);
    // The other seat is its server's to take: ours at once, another's by its notice.
    if (r.partnerServer == store_.serverId())
        onPairedNotice(r.match, r.partner, 1 - r.seat);
    else
        store_.notifyPaired(r.partnerServer, r.match, r.partner, 1 - r.seat);
}

// Serves both local pairings and notices from other servers. The token leads to the session id,
// and that to the search; if either step fails, the seat is released through unpair.
void Matchmaking::onPairedNotice(const std::string& match, const std::string& token, int seat) {
    auto t = byToken_.find(token);
    if (t == byToken_.end()) {
        // Its player left as it was paired: the other side searches on.
        store_.unpair(match, seat, {});
        return;
    }
    auto it = bySession_.find(t->second);
    byToken_.erase(t);
    if (it == bySession_.end()) {
        store_.unpair(match, seat, {});
        return;
    }
    Search s = std::move(it->second);
    bySession_.erase(it);
    pictureBytes_ -= std::min(pictureBytes_, s.profile.picture.size());
    relay_->open(std::move(s), match, seat);
}

// An unknown session id is a no-op, so this may be called for a session that never searched or was
// already paired.
void Matchmaking::cancel(std::uint64_t sessionId) {
    auto it = bySession_.find(sessionId);
    if (it == bySession_.end()) return;
    Search s = std::move(it->second);
    bySession_.erase(it);
    if (!s.ticket.token.empty()) byToken_.erase(s.ticket.token);
    pictureBytes_ -= std::min(pictureBytes_, s.profile.picture.size());
    // A join still in flight is undone when it answers (the token is no longer known then).
    // Not queued any more means another server paired it: its notice finds no ticket and unpairs.
    if (s.joined && !s.inFlight) store_.cancel(s.ticket);
}

void Matchmaking::noMatch(Search& s, const char* why) {
    if (auto session = s.session.lock()) {
        MatchMessage m = MatchMessage::make(protocol::Kind::NoMatch);
        m.why = why;
        session->send(m);
        ServerLog::info(kLog, session->label() + ": no match can be made now (" + why + ")");
    }
    // Copied first, because erasing the entry destroys s when s refers to the stored search.
    // Callers must not touch s after this returns.
    const std::uint64_t id = s.sessionId;
    if (bySession_.count(id)) {
        byToken_.erase(bySession_[id].ticket.token);
        pictureBytes_ -= std::min(pictureBytes_, bySession_[id].profile.picture.size());
        bySession_.erase(id);
    }
}

void Matchmaking::storeDown() {
    // noMatch erases from bySession_, which would invalidate a loop running over the map itself,
    // so the ids are gathered first.
    std::vector<std::uint64_t> ids;
    for (auto& [id, s] : bySession_) ids.push_back(id);
    for (std::uint64_t id : ids) noMatch(bySession_[id], "store");
    byToken_.clear();
    pictureBytes_ = 0;
}

void Matchmaking::tick() {
    const auto now = std::chrono::steady_clock::now();
    // Retries: each waiting ticket tries again as its window widens.
    std::vector<std::uint64_t> due;
    for (auto& [id, s] : bySession_) {
        if (s.inFlight || !s.joined) continue;
        // goneSince holds back further retries for pairSeconds, giving the other server's notice
        // time to arrive.
        if (s.goneSince != std::chrono::steady_clock::time_point{}) {
            // No notice came: the ticket had expired. It joins again as new, keeping its place in time.
            if (now - s.goneSince > seconds(options_.pairSeconds)) {
                s.goneSince = {};
                s.joined = false;
                due.push_back(id);
            }
            continue;
        }
        if (now - s.lastTry >= seconds(options_.retrySeconds)) due.push_back(id);
    }
    for (std::uint64_t id : due) {
        // Each id is looked up again in case an earlier join changed the map. An expired ticket
        // had joined cleared above, so it goes in as a first placement, not a retry.
        auto it = bySession_.find(id);
        if (it != bySession_.end()) join(it->second, it->second.joined);
    }
    // Renewals: this server's tickets stay alive while their connections do.
    if (now - lastRenew_ >= seconds(options_.ticketSeconds / 4)) {
        lastRenew_ = now;
        std::map<int, std::vector<std::string>> byCourt;
        for (auto& [id, s] : bySession_)
            if (s.joined) byCourt[s.ticket.court].push_back(s.ticket.token);
        if (store_.up())
            for (auto& [court, tokens] : byCourt) store_.renew(court, tokens);
    }
    // The pause is at most 0.25 s, so a longer retrySeconds does not delay the renewals or the
    // check on gone tickets.
    timer_.expires_after(seconds(std::min(options_.retrySeconds, 0.25)));
    timer_.async_wait([this](const boost::system::error_code& ec) {
        if (!ec) tick();
    });
}

}  // namespace matchd
