/*
 * Keeps a set of channels subscribed over one link at a time and replaces that link whenever it
 * fails. connect() picks a node and sends PING; a good answer subscribes the whole set, while a
 * failure goes through lost() to retryLater(), whose timer calls connect() again. The channel set
 * outlives each link, but waiting confirmations belong to the current one and fail with it. The
 * PING, onDown and timer callbacks hold a copy of alive_, which the destructor clears, so they do
 * nothing once the subscriber is gone.
 */
#include "server/redis/AsyncRedisSubscriber.h"

#include <boost/asio/post.hpp>

namespace server {

AsyncRedisSubscriber::AsyncRedisSubscriber(boost::asio::io_context& io, Nodes nodes, RedisLogin login,
                                           RedisTimeouts timeouts, double retrySeconds, RedisLogSink log)
    : io_(io),
      nodes_(std::move(nodes)),
      login_(std::move(login)),
      timeouts_(timeouts),
      retrySeconds_(retrySeconds),
      log_(std::move(log)),
      retry_(io) {}

AsyncRedisSubscriber::~AsyncRedisSubscriber() {
    *alive_ = false;
}

void AsyncRedisSubscriber::start() {
    if (started_) return;
    started_ = true;
    connect();
}

void AsyncRedisSubscriber::connect() {
    const std::vector<RedisNode> nodes = nodes_();
    if (nodes.empty()) {
        retryLater();
        return;
    }
    // The index grows with each attempt and wraps on the size of the list just fetched, so the
    // list may change between attempts: three nodes are tried as 0, 1, 2, 0.
    const RedisNode node = nodes[next_++ % nodes.size()];
    link_ = std::make_unique<AsyncRedisLink>(io_, node, login_, timeouts_, log_);
    link_->onPush([this](const std::string& kind, const std::string& channel, const std::string& payload) {
        pushed(kind, channel, payload);
    });
    link_->onDown([this, alive = alive_](const std::string&) {
        if (*alive) lost();
    });
    // The first command makes the connection; its answer says it is up.
    AsyncRedisLink* link = link_.get();
    link_->send({"PING"}, [this, link, alive = alive_](RedisDelivery delivery, const RedisReply& reply) {
        // `link` is only compared until it proves to be the current one, as a replaced link may be
        // gone. If onDown has already run lost(), link_ is null and this ends here, so one failure
        // is handled once.
        if (!*alive || link_.get() != link) return;
        if (delivery != RedisDelivery::Answered || !reply.ok()) {
            lost();
            return;
        }
        next_ = 0;  // the preferred node first next time
        writeRedisLog(log_, RedisLogLevel::Info, "listening on " + link->node().text());
        for (const std::string& channel : channels_) link->subscription("SUBSCRIBE", channel);
        if (onUp_) onUp_();
    });
}

void AsyncRedisSubscriber::lost() {
    if (!link_) return;
    const bool wasUp = link_->up();
    // Destroyed later: this may run inside one of its callbacks.
    boost::asio::post(io_, [old = std::shared_ptr<AsyncRedisLink>(std::move(link_))] {});
    failConfirms();
    retryLater();
    if (wasUp && onDown_) onDown_();
}

void AsyncRedisSubscriber::reset(const std::string& why) {
    if (!link_) return;
    const bool wasUp = link_->up();
    // close() does not call onDown, so lost() is not reached from it and its steps are repeated
    // here.
    link_->close(why);
    link_.reset();
    failConfirms();
    retryLater();
    if (wasUp && onDown_) onDown_();
}

void AsyncRedisSubscriber::failConfirms() {
    // Posted, so that a confirmation calling subscribe() cannot change the map during this loop.
    for (auto& [channel, confirm] : confirming_)
        if (confirm) boost::asio::post(io_, [confirm = std::move(confirm)] { confirm(false); });
    confirming_.clear();
}

void AsyncRedisSubscriber::retryLater() {
    // Setting a new expiry cancels a wait still pending; its handler gets an error and returns,
    // leaving one retry.
    retry_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(retrySeconds_)));
    retry_.async_wait([this, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive || link_) return;
        connect();
    });
}

void AsyncRedisSubscriber::pushed(const std::string& kind, const std::string& channel, const std::string& payload) {
    if (kind == "message") {
        if (onMessage_) onMessage_(channel, payload);
    } else if (kind == "subscribe") {
        // Moved out and erased before the first call, since a confirmation may itself change
        // confirming_. Channels subscribed again after a reconnect usually find none here.
        auto range = confirming_.equal_range(channel);
        std::vector<std::function<void(bool)>> confirms;
        for (auto it = range.first; it != range.second; ++it) confirms.push_back(std::move(it->second));
        confirming_.erase(range.first, range.second);
        for (auto& c : confirms)
            if (c) c(true);
    }
}

void AsyncRedisSubscriber::subscribe(const std::string& channel, std::function<void(bool)> confirmed) {
    // Held even when the answer below is false: the next connection subscribes to it.
    const bool fresh = channels_.insert(channel).second;
    if (!up()) {
        if (confirmed) boost::asio::post(io_, [confirmed = std::move(confirmed)] { confirmed(false); });
        return;
    }
    if (fresh) {
        if (confirmed) confirming_.emplace(channel, std::move(confirmed));
        link_->subscription("SUBSCRIBE", channel);
    } else if (confirmed) {
        // Held already: the node took it earlier.
        boost::asio::post(io_, [confirmed = std::move(confirmed)] { confirmed(true); });
    }
}

void AsyncRedisSubscriber::unsubscribe(const std::string& channel) {
    if (channels_.erase(channel) == 0) return;
    if (up()) link_->subscription("UNSUBSCRIBE", channel);
}

}  // namespace server
