/*
 * Carries a batch of commands over one connection that is opened when first needed. exchange()
 * probes an idle connection, reconnects and logs in if necessary, queues the whole batch and then
 * reads the answers in order. A failed read closes the connection, so a late answer cannot be
 * taken for that of a later command. context_ is null whenever there is no connection, and
 * lastError_ keeps the reason after the context is freed.
 */
#include "server/redis/RedisLink.h"

#include <hiredis.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "server/redis/HiredisArgv.h"
#include "server/redis/HiredisReply.h"
#include "server/redis/SigpipeHold.h"

namespace server {

namespace {

// 1.25 becomes 1 s and 250000 microseconds.
timeval toTimeval(double seconds) {
    timeval tv{};
    tv.tv_sec = static_cast<long>(seconds);
    tv.tv_usec = static_cast<long>((seconds - static_cast<double>(tv.tv_sec)) * 1e6);
    return tv;
}

// hiredis formats the command into its output buffer here, so the pointer arrays may go when this
// returns.
void appendArgv(redisContext* c, const std::vector<std::string>& args) {
    HiredisArgv argv(args);
    redisAppendCommandArgv(c, argv.count(), argv.argv.data(), argv.lens.data());
}

}  // namespace

RedisLink::RedisLink(RedisNode node, RedisLogin login, RedisTimeouts timeouts)
    : node_(std::move(node)), login_(std::move(login)), timeouts_(timeouts) {}

RedisLink::~RedisLink() {
    close();
}

void RedisLink::close() {
    if (context_) redisFree(context_);
    context_ = nullptr;
    // A new socket has none of the old one's settings; -1 makes setCommandTimeout() apply the
    // timeout again.
    timeoutSet_ = -1;
}

RedisDelivery RedisLink::connect() {
    redisContext* c = redisConnectWithTimeout(node_.host.c_str(), node_.port, toTimeval(timeouts_.connectSeconds));
    // A failed connect usually still returns a context, which holds the error text and must be
    // freed.
    if (!c || c->err) {
        lastError_ = c ? c->errstr : "out of memory";
        if (c) redisFree(c);
        return RedisDelivery::NotSent;
    }
    redisEnableKeepAlive(c);
    context_ = c;
    // Comes before AUTH so that the wait for the login's answer is bounded too.
    setCommandTimeout(0);
    if (!login_.password.empty()) {
        std::vector<std::string> auth{"AUTH"};
        if (!login_.user.empty()) auth.push_back(login_.user);
        auth.push_back(login_.password);
        appendArgv(context_, auth);
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK) {
            lastError_ = context_->errstr;
            close();
            // Only AUTH was written so far, none of the caller's commands, so they may all go
            // again.
            return RedisDelivery::NotSent;
        }
        const RedisReply answer = replyFromHiredis(static_cast<redisReply*>(raw));
        freeReplyObject(raw);
        if (!answer.ok()) {
            // The node's own words only: they never repeat the password.
            lastError_ = "login refused" + (answer.text.empty() ? std::string() : ": " + answer.text);
            close();
            return RedisDelivery::LoginRefused;
        }
    }
    return RedisDelivery::Answered;
}

bool RedisLink::closedByPeer() const {
    // Nothing is owed to us between exchanges: a readable socket means the node closed it (or
    // went away), so a command sent on it now could never be answered.
    pollfd p{context_->fd, POLLIN | POLLRDHUP, 0};
    // The zero timeout makes this a check without waiting. A poll error, being negative, counts as
    // closed too.
    return ::poll(&p, 1, 0) != 0;
}

void RedisLink::setCommandTimeout(double waitSeconds) {
    // A command timeout of 2 s and a wait of 5 s let a read last 7 s.
    const double seconds = timeouts_.commandSeconds + waitSeconds;
    if (seconds == timeoutSet_) return;
    redisSetTimeout(context_, toTimeval(seconds));
    timeoutSet_ = seconds;
}

RedisDelivery RedisLink::exchange(const std::vector<const std::vector<std::string>*>& commands,
                                  std::vector<RedisReply>& replies, double waitSeconds) {
    replies.clear();
    const SigpipeHold hold;
    if (context_ && closedByPeer()) close();
    if (!context_) {
        const RedisDelivery connected = connect();
        if (connected != RedisDelivery::Answered) return connected;
    }
    setCommandTimeout(waitSeconds);
    // This only fills the output buffer; the first redisGetReply() below writes it out.
    for (const auto* args : commands) appendArgv(context_, *args);
    replies.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK) {
            // hiredis reports a read timeout as EAGAIN's text.
            char timedOut[48];
            std::snprintf(timedOut, sizeof(timedOut), "no answer within %.3g s", timeoutSet_);
            // The text must be taken before close() frees the context. Answers read so far stay in
            // replies, which shows the caller how far the batch got.
            lastError_ = context_->err == REDIS_ERR_IO && (errno == EAGAIN || errno == EWOULDBLOCK)
                             ? std::string(timedOut)
                             : std::string(context_->errstr);
            close();
            return RedisDelivery::Lost;
        }
        replies.push_back(replyFromHiredis(static_cast<redisReply*>(raw)));
        freeReplyObject(raw);
    }
    return RedisDelivery::Answered;
}

RedisReply RedisLink::call(const std::vector<std::string>& args) {
    std::vector<RedisReply> replies;
    // Without an answer the caller gets a default reply, and the reason is in lastError_.
    if (exchange({&args}, replies) != RedisDelivery::Answered) return {};
    return std::move(replies.front());
}

}  // namespace server
