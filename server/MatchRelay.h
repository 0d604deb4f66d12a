#pragma once
// MatchRelay: the seats of this server's connections in matches. Every move of a seat (a basket,
// the end of its clock, a rematch, leaving) goes to Redis as one script, which checks it against
// the match's state and writes the event to the match's log; every event of the log comes back on
// the match's channel and is relayed to this server's seats of that match, and only to them. So
// both games of a match hear the same events in the same order, whichever servers they are on,
// and both get the same final scores. The relay also keeps the server's clock of each game (the
// start after the reveal, the server's end), and a dropped game's seat for the resume window.

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "protocol/MatchMessage.h"
#include "server/MatchStore.h"
#include "server/Matchmaking.h"

namespace matchd {

struct ServerOptions;
class Session;

class MatchRelay {
public:
    MatchRelay(boost::asio::io_context& io, MatchStore& store, const ServerOptions& options, Matchmaking& matchmaking);
    ~MatchRelay();

    // A ticket of ours was paired: its session takes `seat` of `match`.
    void open(Matchmaking::Search search, const std::string& match, int seat);
    // A match message of a seated session (goal, end, retry, exit, cancel), or a resume.
    void onMessage(Session& session, const protocol::MatchMessage& message);
    bool seated(std::uint64_t sessionId) const { return bySession_.count(sessionId) != 0; }
    // The session's connection ended: its seat waits for a resume (once the opponent is shown).
    void closed(Session& session);
    // An event of a match this server watches.
    void onEvent(const std::string& match, const MatchEntry& entry);
    // Redis is gone: every seated game is told, and finishes against the computer.
    void storeDown();
    // Events may have been missed (the event connection moved to another node): every seat reads
    // its match's log again from the last event it had.
    void resync();
    std::size_t count() const { return seats_.size(); }

private:
    struct Seat;
    Seat* find(const std::string& match, int seat);
    void watch(Seat& st);
    void catchUp(const std::string& key, const std::string& after);
    void process(Seat& st, const MatchEntry& e);
    void reveal(Seat& st, const MatchEntry& e);
    void startAt(const std::string& key, long long delayMillis);
    void finishAt(const std::string& key, long long delayMillis);
    // After `delayMillis`, while the seat is still in `phase`, runs the store's `step` (asked again
    // every `againMillis` while Redis finds it early).
    using ClockStep = void (MatchStore::*)(const std::string&, MatchStore::OnOutcome);
    void at(const std::string& key, long long delayMillis, const char* phase, ClockStep step, int againMillis);
    void resume(Session& session, const protocol::MatchMessage& m);
    void seatMove(Seat& st, Session& session, const protocol::MatchMessage& m);
    void send(Seat& st, const protocol::MatchMessage& m);
    void drop(const std::string& key);

    boost::asio::io_context& io_;
    MatchStore& store_;
    const ServerOptions& options_;
    Matchmaking& matchmaking_;
    std::map<std::string, std::unique_ptr<Seat>> seats_;  // "match:seat"
    std::unordered_map<std::uint64_t, std::string> bySession_;
    std::map<std::string, int> watched_;  // match -> seats of ours watching it
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace matchd
