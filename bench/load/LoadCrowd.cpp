/*
 * Runs each simulated player as a small state machine, driven by its own timer on the clients'
 * event loop and by the server's messages. A timer starts the search, the opponent and start
 * messages bring the player into play, and each basket then sets the timer for the next until the
 * end time. A final, left or nomatch message returns the player to idle with a new search due.
 * Players share the map of send times, where one side's basket is found again when it reaches the
 * other side.
 */
#include "load/LoadCrowd.h"

namespace {

using Clock = std::chrono::steady_clock;

// The clock counts in whole ticks, and a fractional number of seconds does not convert to them
// without a cast.
std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

struct LoadCrowd::Player {
    explicit Player(boost::asio::io_context& io) : timer(io) {}
    boost::asio::steady_timer timer;
    enum class State { Idle, Searching, Paired, Playing } state = State::Idle;
    std::string match;
    int first = 0;  // 1 for the side that queued first
    int round = 1;
    int basket = 0;  // baskets scored this game
    int score = 0;
    Clock::time_point endAt{};
};

LoadCrowd::LoadCrowd(ManyClients& clients, Options options)
    : clients_(clients), options_(options), random_(options.seed) {}

LoadCrowd::~LoadCrowd() {
    *alive_ = false;
}

double LoadCrowd::jitter(double mean) {
    // Half to one and a half times the mean: people are not metronomes.
    return std::uniform_real_distribution<double>(0.5 * mean, 1.5 * mean)(random_);
}

// The clients must be open by now: their number is taken here, and a player and its client share
// one index.
void LoadCrowd::start() {
    players_.clear();
    for (std::size_t i = 0; i < clients_.size(); ++i) players_.push_back(std::make_unique<Player>(clients_.io()));
    std::uniform_real_distribution<double> arrival(0, options_.arrivalSeconds);
    for (std::size_t i = 0; i < players_.size(); ++i) searchAfter(i, arrival(random_));
}

// A player has one timer, so a new step cancels a wait still pending, whose handler then gets an
// error and does nothing. The handler holds its own share of alive_, which stays readable after
// the crowd is gone.
void LoadCrowd::after(std::size_t client, double s, void (LoadCrowd::*step)(std::size_t)) {
    Player& p = *players_[client];
    p.timer.expires_after(seconds(s));
    p.timer.async_wait([this, client, step, alive = alive_](const boost::system::error_code& ec) {
        if (!ec && *alive) (this->*step)(client);
    });
}

void LoadCrowd::searchAfter(std::size_t client, double s) {
    after(client, s, &LoadCrowd::search);
}

void LoadCrowd::search(std::size_t client) {
    if (stopped_) return;
    Player& p = *players_[client];
    p.state = Player::State::Searching;
    // Win rates and courts as a crowd spreads them.
    const int court = std::uniform_int_distribution<int>(1, 6)(random_);
    const int rate = std::uniform_int_distribution<int>(0, 100)(random_);
    clients_.send(client, {{"t", "search"},
                           {"court", court},
                           {"rate", rate},
                           {"ball", 0},
                           {"rim", 0},
                           {"bonus", 0},
                           {"name", "Load"},
                           {"country", "us"},
                           {"pic", 0}});
}

void LoadCrowd::nextBasket(std::size_t client) {
    Player& p = *players_[client];
    // A basket timer that had already fired when the match ended can still run after the cancel;
    // the state check drops it.
    if (p.state != Player::State::Playing) return;
    if (stopped_ || Clock::now() >= p.endAt) {
        // No timer follows the end: the player stays in Playing until a message from the server
        // moves it on.
        endGame(client);
        return;
    }
    // One basket in four is a three, so the mean is 2.25 points.
    const int pts = std::uniform_int_distribution<int>(0, 3)(random_) == 0 ? 3 : 2;
    ++p.basket;
    p.score += pts;
    // The key names the sender: the third basket of side 1 in match m7 is m7:1:3.
    sent_[p.match + ":" + std::to_string(p.first) + ":" + std::to_string(p.basket)] = Clock::now();
    clients_.send(client, {{"t", "goal"}, {"n", p.basket}, {"pts", pts}, {"round", p.round}});
    // Every other basket, the floor beside it.
    if (p.basket % 2 == 0) {
        const int seq = ++pingSeq_;
        pinged_[{client, seq}] = Clock::now();
        clients_.send(client, {{"t", "ping"}, {"seq", seq}});
    }
    const double wait = jitter(options_.basketSeconds);
    const double left = std::chrono::duration<double>(p.endAt - Clock::now()).count();
    // The wait is cut to the time left, so that the end goes out on time: with 1.5 s left and a
    // draw of 4.2 s, the timer is set to 1.5 s.
    after(client, std::min(wait, std::max(0.0, left)), &LoadCrowd::nextBasket);
}

void LoadCrowd::endGame(std::size_t client) {
    Player& p = *players_[client];
    clients_.send(client, {{"t", "end"}, {"score", p.score}, {"round", p.round}});
}

void LoadCrowd::onMessage(std::size_t client, const nlohmann::json& m) {
    if (client >= players_.size()) return;  // the welcome, before start()
    Player& p = *players_[client];
    const std::string t = m.value("t", "");
    if (t == "opponent") {
        p.state = Player::State::Paired;
        p.match = m.value("match", "");
        p.first = m.value("first", 0);
    } else if (t == "start") {
        if (p.first == 1) ++figures_.pairings;  // once per match
        p.state = Player::State::Playing;
        ++playing_;
        p.round = m.value("round", 1);
        p.basket = 0;
        p.score = 0;
        p.endAt = Clock::now() + seconds(options_.playSeconds);
        after(client, jitter(options_.basketSeconds), &LoadCrowd::nextBasket);
    } else if (t == "goal") {
        // Sides are 0 and 1, so 1 - first is the sender's side: side 0 receiving basket 3 of match
        // m7 looks up m7:1:3. Erasing the entry keeps a repeated message from counting twice.
        const std::string key = p.match + ":" + std::to_string(1 - p.first) + ":" + std::to_string(m.value("n", 0));
        if (auto it = sent_.find(key); it != sent_.end()) {
            figures_.basketMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - it->second).count());
            ++figures_.baskets;
            sent_.erase(it);
        }
    } else if ((t == "final" && p.state == Player::State::Playing) ||
               (t == "left" && (p.state == Player::State::Playing || p.state == Player::State::Paired)) ||
               (t == "nomatch" && p.state != Player::State::Idle)) {
        // This side's match (or search) is over: it leaves, and searches again after a pause.
        if (p.state == Player::State::Playing) --playing_;
        if (t == "final" && p.first == 1) ++figures_.finals;
        if (t == "left") ++figures_.left;
        if (t == "nomatch") ++figures_.noMatch;
        if (t == "final") clients_.send(client, {{"t", "exit"}});
        p.timer.cancel();
        p.state = Player::State::Idle;
        searchAfter(client, jitter(options_.leaveSeconds));
    } else if (t == "pong") {
        // Sequence numbers start at 1, so a pong without one, read as -1, matches nothing.
        if (auto it = pinged_.find({client, m.value("seq", -1)}); it != pinged_.end()) {
            figures_.pingMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - it->second).count());
            pinged_.erase(it);
        }
    } else if (t == "refused") {
        ++figures_.refused;
        ++figures_.refusals[m.value("of", "") + ":" + m.value("why", "")];
    }
}
