#pragma once
// Matchmaking: the searches of this server's connections, one ticket each in the queue of its
// court in Redis. A ticket joins (and is paired at once with the nearest win rate when one is in
// reach), tries again as its window widens, is renewed every second while its connection lives,
// and is taken out the moment the connection ends: no ticket outlives its player. A pairing hands
// both seats to the MatchRelay: this server's seat here, the other through its server's notice.

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "protocol/MatchMessage.h"
#include "server/MatchStore.h"

namespace matchd {

struct ServerOptions;
class MatchRelay;
class Session;

class Matchmaking {
public:
    // A search as the relay may hand it back (a pairing that fell through): the search goes on.
    struct Search {
        Ticket ticket;
        std::string attempt;  // the random part of the ticket being placed; answers of others are stale
        Profile profile;
        std::weak_ptr<Session> session;
        std::uint64_t sessionId = 0;
        bool joined = false;    // on the queue in Redis
        bool inFlight = false;  // a join or retry is waiting for its answer
        bool cancelled = false;
        std::chrono::steady_clock::time_point startedAt{};  // the search's first join
        std::chrono::steady_clock::time_point lastTry{};
        std::chrono::steady_clock::time_point goneSince{};  // a retry found it gone: a notice may come
    };

    Matchmaking(boost::asio::io_context& io, MatchStore& store, const ServerOptions& options);
    void setRelay(MatchRelay& relay) { relay_ = &relay; }

    // A search message of a welcomed session; `picture` as it announced (checked), or empty.
    void search(const std::shared_ptr<Session>& session, const protocol::MatchMessage& message, std::string picture);
    // The search of `session` ends (cancel, or its connection ended).
    void cancel(std::uint64_t sessionId);
    bool searching(std::uint64_t sessionId) const { return bySession_.count(sessionId) != 0; }
    // A pairing fell through before anyone was shown: the search goes on, with the time it had.
    void requeue(Search search);
    // Another server paired our ticket `token` as seat `seat` of `match`.
    void onPairedNotice(const std::string& match, const std::string& token, int seat);
    // Redis is gone: every search ends with nomatch.
    void storeDown();
    std::size_t count() const { return bySession_.size(); }

private:
    void join(Search& s, bool retry);
    void answered(std::uint64_t sessionId, const std::string& attempt, int court, bool retry,
                  const MatchStore::JoinResult& r);
    void paired(Search s, const MatchStore::JoinResult& r);
    void tick();
    void noMatch(Search& s, const char* why);

    boost::asio::io_context& io_;
    MatchStore& store_;
    const ServerOptions& options_;
    MatchRelay* relay_ = nullptr;
    std::unordered_map<std::uint64_t, Search> bySession_;
    std::unordered_map<std::string, std::uint64_t> byToken_;
    std::size_t pictureBytes_ = 0;
    boost::asio::steady_timer timer_;
    std::chrono::steady_clock::time_point lastRenew_{};
};

}  // namespace matchd
