#pragma once
// MatchServer: hoopflick-matchd as a whole, on one io_context: the listener, the Redis store, and
// what every checked message of a game leads to: identities here (hello), searches to
// Matchmaking, match moves and resumes to MatchRelay, leaderboard figures to the store, and the
// leaderboards page. It decides, the games show: no game ever reaches Redis or another game's
// connection.

#include <boost/asio/io_context.hpp>
#include <memory>
#include <string>

#include "server/BoardsPage.h"
#include "server/Listener.h"
#include "server/MatchRelay.h"
#include "server/MatchStore.h"
#include "server/Matchmaking.h"
#include "server/ServerOptions.h"
#include "server/Session.h"

namespace matchd {

class MatchServer : public SessionHost {
public:
    MatchServer(boost::asio::io_context& io, ServerOptions options);
    ~MatchServer() override;

    // Listens and connects to Redis; false with `error` set when the address cannot be taken.
    bool start(std::string* error);
    void stop();
    int port() const { return listener_.port(); }

    void onMessage(Session& session, const protocol::MatchMessage& message, std::string picture) override;
    void onClosed(Session& session) override;
    bool busy(const Session& session) const override;
    void onHttp(const std::string& target, Reply reply) override;

private:
    void hello(Session& session, const protocol::MatchMessage& m);
    void welcome(const std::weak_ptr<Session>& session, const std::string& player, const std::string& token);

    ServerOptions options_;
    MatchStore store_;
    Matchmaking matchmaking_;
    MatchRelay relay_;
    BoardsPage boards_;
    Listener listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace matchd
