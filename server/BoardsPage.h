#pragma once
// BoardsPage: the leaderboards over plain HTTP on the server's own port: GET /boards/N?top=K as
// JSON (N from 1 to 4, or the host message kind 301 to 304; K from 1 to 100, 20 when left out)
// and GET /boards as a plain page of all four boards. Names are shown as their players chose them,
// escaped; install ids never leave the server. GET /health says whether Redis answers.

#include <string>

#include "server/Session.h"

namespace matchd {

class MatchStore;

class BoardsPage {
public:
    static constexpr int kDefaultTop = 20;
    static constexpr int kMaxTop = 100;

    explicit BoardsPage(MatchStore& store) : store_(store) {}
    void answer(const std::string& target, SessionHost::Reply reply);

private:
    MatchStore& store_;
};

}  // namespace matchd
