/*
 * Carries each command to a Redis node and keeps it as an Op until it is answered or given up.
 * dispatch parks an op in afterMap_ while the router wants a map, otherwise send hands it to the
 * node's link. handle then finishes the op, sends it again or passes it to later, which holds it
 * in paused_ until a timer moves it on to the next map read. mapDone empties afterMap_ and brings
 * the client up; before that, commands are refused. The state has no locks, so calls belong on the
 * thread that runs the io_context.
 */
#include "server/redis/AsyncRedisClient.h"

#include <boost/asio/post.hpp>

#include "server/redis/RedisScript.h"

namespace server {

namespace {

// Keeps fractions, cut to whole clock ticks: 0.25 becomes 250 ms.
std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

const char* whyOf(RedisDelivery d) {
    switch (d) {
        case RedisDelivery::NotSent: return "no connection";
        case RedisDelivery::Lost: return "connection lost";
        case RedisDelivery::LoginRefused: return "login refused";
        case RedisDelivery::Answered: break;
    }
    return "answered";
}

}  // namespace

// One command on its way.
struct AsyncRedisClient::Op {
    RedisCommand command;
    ClusterRouter::Route route;
    Done done;
    Clock::time_point started;
    bool waited = false;  // its node was away, or busy, on the way
};

AsyncRedisClient::AsyncRedisClient(boost::asio::io_context& io, std::vector<RedisNode> seeds,
                                   RedisClientOptions options)
    : io_(io),
      options_(std::move(options)),
      router_(std::move(seeds), options_.maxRedirects, options_.log),
      pause_(io),
      check_(io) {}

// Timer, link and map handlers hold their own copy of alive_, so one that runs after this point
// returns before it touches the client. Commands not yet finished are dropped without a call to
// their done.
AsyncRedisClient::~AsyncRedisClient() {
    *alive_ = false;
}

void AsyncRedisClient::start() {
    if (started_) return;
    started_ = true;
    readMap();
}

// A link stays in the map for the client's life and sits behind a unique_ptr, so the returned
// reference stays good while links to other nodes are added.
AsyncRedisLink& AsyncRedisClient::linkTo(const RedisNode& node) {
    auto it = links_.find(node);
    if (it != links_.end()) return *it->second;
    auto link = std::make_unique<AsyncRedisLink>(io_, node, options_.login, options_.timeouts, options_.log);
    // One Redis lost is Redis gone; a cluster's node lost is found out by the commands it owed.
    link->onDown([this, alive = alive_](const std::string& why) {
        if (*alive && router_.mode() == Mode::Single) setUp(false, why);
    });
    return *links_.emplace(node, std::move(link)).first->second;
}

void AsyncRedisClient::command(RedisCommand command, Done done) {
    RedisReply refusal;
    auto route = router_.route(command, refusal);
    if (!route || !up_) {
        // Refused, or Redis is gone: answered at once, so nothing waits for a Redis that is not there.
        if (done) boost::asio::post(io_, [done = std::move(done), refusal] { done(refusal); });
        return;
    }
    auto op = std::make_shared<Op>();
    op->command = std::move(command);
    op->route = *route;
    op->done = std::move(done);
    op->started = Clock::now();
    dispatch(op);
}

void AsyncRedisClient::dispatch(const OpPtr& op) {
    if (router_.wantsMap()) {
        afterMap_.push_back(op);
        readMap();
        return;
    }
    send(op);
}

void AsyncRedisClient::send(const OpPtr& op) {
    const RedisNode* target = router_.target(op->route);
    if (!target) {
        if (router_.unrouted(op->route) == ClusterRouter::Next::Done)
            finish(op, {}, false);
        else
            later(op);
        return;
    }
    // Copied, because the answer handler still needs the node at a time when the router may have
    // taken a new map.
    const RedisNode node = *target;
    AsyncRedisLink& link = linkTo(node);
    // Redis applies ASKING to the next command on the connection only, so it goes directly ahead
    // of the command, and its own answer is ignored.
    if (op->route.ask) link.send(ClusterRouter::kAsking, {});
    link.send(op->command.args, [this, op, node, alive = alive_](RedisDelivery delivery, const RedisReply& reply) {
        if (*alive) handle(op, node, delivery, reply, whyOf(delivery));
    });
}

void AsyncRedisClient::handle(const OpPtr& op, const RedisNode& node, RedisDelivery delivery,
                              const RedisReply& reply, const std::string& why) {
    ClusterRouter::Next next;
    if (delivery == RedisDelivery::Answered) {
        router_.nodeAnswered(node);
        next = router_.answered(op->route, reply, node, op->command);
        if (next == ClusterRouter::Next::LoadScript) {
            // Loaded ahead of the call on the same connection, so the call finds it.
            linkTo(node).send({"SCRIPT", "LOAD", op->command.script->lua()}, {});
            send(op);
            return;
        }
        if (next == ClusterRouter::Next::Done) {
            finish(op, reply, false);
            return;
        }
    } else {
        if (delivery != RedisDelivery::LoginRefused) router_.nodeFailed(node, why);
        next = router_.unanswered(op->route, delivery, node, op->command, why);
        if (next == ClusterRouter::Next::Done) {
            // One Redis that lost a command's answer is gone as well.
            finish(op, {}, router_.mode() == Mode::Single);
            return;
        }
    }
    // Through dispatch rather than send: if this answer made the router want a new map, the op
    // waits for that first.
    if (next == ClusterRouter::Next::Send)
        dispatch(op);
    else
        later(op);
}

void AsyncRedisClient::later(const OpPtr& op) {
    // One Redis has no replica to wait for.
    const double limit = router_.mode() == Mode::Single ? 0 : options_.outageSeconds;
    // The time runs from when the command was given, across all its tries. With outageSeconds at
    // 10, an op that comes here after 9.9 s is paused once more and one that comes after 10 s
    // fails. A limit of 0 makes the test hold at once.
    if (Clock::now() - op->started >= seconds(limit)) {
        router_.gaveUp(1, limit);
        finish(op, {}, true);
        return;
    }
    op->waited = true;
    paused_.push_back(op);
    // One timer serves all paused ops, so an op that joins when 0.1 s is left waits only that
    // long.
    if (pauseArmed_) return;
    pauseArmed_ = true;
    pause_.expires_after(seconds(options_.retryPauseSeconds));
    pause_.async_wait([this, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive) return;
        pauseArmed_ = false;
        // After the pause, a fresh map: the cluster may have promoted a replica meanwhile.
        for (OpPtr& op : paused_) afterMap_.push_back(std::move(op));
        paused_.clear();
        readMap();
    });
}

void AsyncRedisClient::finish(const OpPtr& op, const RedisReply& reply, bool gaveUp) {
    if (op->waited && reply.ok())
        router_.log(RedisLogLevel::Debug,
                    op->command.args.front() + " served after " +
                        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - op->started)
                                           .count()) +
                        " ms");
    // The down callback runs inside this call while done is posted, so the owner knows Redis is
    // gone before the command's failure reaches it.
    if (gaveUp) setUp(false, "a command found no node to serve it");
    if (op->done) boost::asio::post(io_, [done = std::move(op->done), reply] { done(reply); });
}

void AsyncRedisClient::readMap() {
    // A caller that comes during a read shares its outcome: the ops it parked are in afterMap_,
    // which mapDone empties.
    if (readingMap_) return;
    readingMap_ = true;
    askForMap(router_.mapSources(), 0);
}

void AsyncRedisClient::askForMap(std::vector<RedisNode> sources, std::size_t index) {
    if (index >= sources.size()) {
        readingMap_ = false;
        mapDone(false);
        return;
    }
    // Taken out before sources is moved into the handler, which carries the list on to the next
    // node if this one gives no usable map.
    const RedisNode node = sources[index];
    linkTo(node).send(ClusterRouter::kMapQuery, [this, sources = std::move(sources), index, node, alive = alive_](
                                                    RedisDelivery delivery, const RedisReply& reply) mutable {
        if (!*alive) return;
        const auto answer = router_.takeMap(node, delivery, reply, whyOf(delivery));
        if (answer == ClusterRouter::MapAnswer::AskAnother) {
            askForMap(std::move(sources), index + 1);
            return;
        }
        // Cleared before mapDone, because a command given from the up callback may begin another
        // read.
        readingMap_ = false;
        mapDone(answer == ClusterRouter::MapAnswer::Taken);
    });
}

void AsyncRedisClient::mapDone(bool taken) {
    if (taken && !up_) setUp(true, {});
    if (!taken && !up_) checkLater();
    std::vector<OpPtr> ops;
    // Swapped out so that each parked op is taken up once and afterMap_ is empty for the next
    // read.
    ops.swap(afterMap_);
    for (const OpPtr& op : ops) {
        if (!router_.wantsMap()) {
            send(op);
        } else if (router_.unrouted(op->route) == ClusterRouter::Next::Done) {
            finish(op, {}, false);
        } else {
            later(op);
        }
    }
}

void AsyncRedisClient::setUp(bool up, const std::string& why) {
    if (up == up_) return;
    // Set before the callbacks run, so a command given from inside one meets the new state:
    // refused at once from onDown_, accepted from onUp_.
    up_ = up;
    if (up) {
        router_.log(RedisLogLevel::Info, router_.mode() == Mode::Cluster ? "the cluster answers" : "Redis answers");
        if (onUp_) onUp_();
        return;
    }
    router_.log(RedisLogLevel::Warn, "Redis counts as gone: " + why);
    checkLater();
    if (onDown_) onDown_();
}

void AsyncRedisClient::reportDown(const std::string& why) {
    setUp(false, why);
}

void AsyncRedisClient::checkLater() {
    if (checkArmed_ || up_) return;
    checkArmed_ = true;
    check_.expires_after(seconds(options_.checkSeconds));
    check_.async_wait([this, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive) return;
        checkArmed_ = false;
        // A read that fails while down ends in mapDone, which arms this timer again, so the checks
        // go on until a map is taken.
        if (!up_) readMap();
    });
}

}  // namespace server
