/*
 * Moves requests through two queues guarded by one mutex: callers append to the pending queue, and
 * the network thread takes all of it as a batch, talks to the server without holding the lock, and
 * appends one answer per request, in order, for dispatch() to hand out. The hiredis context,
 * script hashes and retry time are used by that thread alone until it is joined, so they need no
 * lock. A failed read frees the context, and the null pointer tells the rest of the batch to stop.
 */
#include "host/online/RedisConnection.h"

#include <hiredis.h>

#include <chrono>

#include "engine/core/Log.h"

namespace host {

namespace {

constexpr const char* kLog = "online";

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Splits whole seconds from the fraction: 1.5 becomes 1 second and 500000 microseconds.
timeval toTimeval(double seconds) {
    timeval tv{};
    tv.tv_sec = static_cast<long>(seconds);
    tv.tv_usec = static_cast<long>((seconds - static_cast<double>(tv.tv_sec)) * 1e6);
    return tv;
}

// Makes a deep copy, so the hiredis reply can be freed straight after. Text is copied by length,
// which keeps zero bytes inside binary data. Reply types not listed become an Error without text.
RedisReply copyReply(const redisReply* r) {
    RedisReply out;
    if (!r) return out;
    switch (r->type) {
        case REDIS_REPLY_NIL: out.type = RedisReply::Type::Nil; break;
        case REDIS_REPLY_STATUS: out.type = RedisReply::Type::Status; break;
        case REDIS_REPLY_ERROR: out.type = RedisReply::Type::Error; break;
        case REDIS_REPLY_INTEGER: out.type = RedisReply::Type::Integer; break;
        case REDIS_REPLY_STRING: out.type = RedisReply::Type::String; break;
        case REDIS_REPLY_ARRAY: out.type = RedisReply::Type::Array; break;
        default: out.type = RedisReply::Type::Error; break;
    }
    if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS || r->type == REDIS_REPLY_ERROR)
        out.text.assign(r->str, r->len);
    if (r->type == REDIS_REPLY_INTEGER) out.integer = r->integer;
    if (r->type == REDIS_REPLY_ARRAY) {
        out.items.reserve(r->elements);
        for (std::size_t i = 0; i < r->elements; ++i) out.items.push_back(copyReply(r->element[i]));
    }
    return out;
}

// hiredis formats the command into its own output buffer during this call, so the pointers need to
// last no longer. The bytes go out when a reply is next requested.
void appendArgv(redisContext* c, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    argv.reserve(args.size());
    lens.reserve(args.size());
    for (const auto& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.data(), lens.data());
}

}  // namespace

// The thread starts inside the constructor; thread_ is declared last so that every member run()
// uses exists by then.
RedisConnection::RedisConnection(MatchServerUrl server, ConnectionTiming timing)
    : server_(std::move(server)), timing_(timing), thread_([this] { run(); }) {}

// Requests still pending when the thread sees stop_ are dropped without a callback; call drain()
// first if they matter. The context is freed only after the join, when no other thread can be
// using it.
RedisConnection::~RedisConnection() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    disconnect();
}

void RedisConnection::command(std::vector<std::string> args, Callback done) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(Request{std::move(args), {}, std::move(done)});
    }
    wake_.notify_one();
}

void RedisConnection::script(const std::string& lua, std::vector<std::string> keys, std::vector<std::string> args,
                             Callback done) {
    // The empty second argument is the slot for the script's SHA1, which sendBatch() fills in on
    // the network thread.
    std::vector<std::string> argv{"EVALSHA", "", std::to_string(keys.size())};
    for (auto& k : keys) argv.push_back(std::move(k));
    for (auto& a : args) argv.push_back(std::move(a));
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(Request{std::move(argv), lua, std::move(done)});
    }
    wake_.notify_one();
}

// The answers are swapped out first so that callbacks run without the lock; a callback may then
// queue new commands without deadlocking.
void RedisConnection::dispatch() {
    std::deque<Answer> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(answers_);
    }
    for (auto& a : ready)
        if (a.done) a.done(a.reply);
}

// True means the answers have arrived, not that their callbacks ran: that still takes a
// dispatch().
bool RedisConnection::drain(double seconds) {
    std::unique_lock lock(mutex_);
    const bool done = idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [this] { return pending_.empty() && inFlight_ == 0; });
    return done;
}

bool RedisConnection::connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

void RedisConnection::run() {
    for (;;) {
        std::vector<Request> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
            if (stop_) return;
            while (!pending_.empty()) {
                batch.push_back(std::move(pending_.front()));
                pending_.pop_front();
            }
            // Set under the same lock that emptied pending_, so drain() cannot see an idle moment
            // between taking a batch and sending it.
            inFlight_ = batch.size();
        }
        sendBatch(batch);
        {
            std::lock_guard lock(mutex_);
            inFlight_ = 0;
            connected_ = context_ != nullptr;
        }
        idle_.notify_all();
    }
}

bool RedisConnection::ensureConnected() {
    if (context_) return true;
    const double now = steadySeconds();
    if (now < nextAttempt_) return false;
    // Set before connecting, so the pause counts from the start of an attempt. Batches that arrive
    // earlier fail at once instead of waiting for another connect.
    nextAttempt_ = now + timing_.retrySeconds;
    redisContext* c = redisConnectWithTimeout(server_.host.c_str(), server_.port, toTimeval(timing_.connectSeconds));
    if (!c || c->err) {
        hf::Log::warn(
            kLog, "cannot reach the match server at " + server_.redacted() + (c ? ": " + std::string(c->errstr) : ""));
        if (c) redisFree(c);
        return false;
    }
    redisSetTimeout(c, toTimeval(timing_.commandSeconds));
    context_ = c;
    if (!server_.password.empty()) {
        std::vector<std::string> auth{"AUTH"};
        if (!server_.user.empty()) auth.push_back(server_.user);
        auth.push_back(server_.password);
        RedisReply r = call(auth);
        if (!r.ok()) {
            // The server's words only: it never repeats the password.
            hf::Log::warn(kLog, "the match server at " + server_.redacted() + " refused the login" +
                                    (r.type == RedisReply::Type::Error ? ": " + r.text : ""));
            disconnect();
            return false;
        }
    }
    // A new connection may reach a restarted server that has lost its scripts, so each is loaded
    // again on first use.
    shas_.clear();
    hf::Log::info(kLog, "connected to the match server at " + server_.redacted());
    return true;
}

void RedisConnection::disconnect() {
    if (context_) redisFree(context_);
    context_ = nullptr;
}

// Sends one command and waits for its answer. Use it only when no pipelined replies are
// outstanding, or it would read another command's answer as its own.
RedisReply RedisConnection::call(const std::vector<std::string>& args) {
    if (!context_) return {};
    appendArgv(context_, args);
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK) {
        hf::Log::warn(kLog, "lost the match server at " + server_.redacted() + ": " + context_->errstr);
        disconnect();
        return {};
    }
    RedisReply out = copyReply(static_cast<redisReply*>(raw));
    freeReplyObject(raw);
    return out;
}

// Other errors, and whatever the second attempt returns, go back to the caller unchanged.
RedisReply RedisConnection::runScript(Request& request, RedisReply first) {
    // The server forgot the script (restart, SCRIPT FLUSH): load it again and retry once.
    if (first.type == RedisReply::Type::Error && first.text.rfind("NOSCRIPT", 0) == 0) {
        shas_.erase(request.lua);
        RedisReply loaded = call({"SCRIPT", "LOAD", request.lua});
        if (!loaded.isString()) return loaded;
        shas_[request.lua] = loaded.text;
        request.args[1] = loaded.text;
        return call(request.args);
    }
    return first;
}

void RedisConnection::sendBatch(std::vector<Request>& batch) {
    std::vector<RedisReply> replies(batch.size());
    if (ensureConnected()) {
        // Scripts need their SHA before the batch goes out.
        for (auto& r : batch) {
            if (r.lua.empty() || !context_) continue;
            auto found = shas_.find(r.lua);
            if (found == shas_.end()) {
                RedisReply loaded = call({"SCRIPT", "LOAD", r.lua});
                if (!loaded.isString()) continue;
                found = shas_.emplace(r.lua, loaded.text).first;
            }
            r.args[1] = found->second;
        }
        std::size_t sent = 0;
        if (context_) {
            for (auto& r : batch) {
                appendArgv(context_, r.args);
                ++sent;
            }
        }
        // Redis answers a pipeline in the order sent, so reply i belongs to request i. After a
        // failed read the remaining requests keep a default-constructed reply, yet their callbacks
        // still run.
        for (std::size_t i = 0; i < sent && context_; ++i) {
            void* raw = nullptr;
            if (redisGetReply(context_, &raw) != REDIS_OK) {
                hf::Log::warn(kLog, "lost the match server at " + server_.redacted() + ": " + context_->errstr);
                disconnect();
                break;
            }
            replies[i] = copyReply(static_cast<redisReply*>(raw));
            freeReplyObject(raw);
        }
        // Retries wait until every pipelined reply has been read, because runScript() uses call().
        // A script retried here therefore runs after the later commands of its batch.
        for (std::size_t i = 0; i < sent && context_; ++i)
            if (!batch[i].lua.empty()) replies[i] = runScript(batch[i], std::move(replies[i]));
    }
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < batch.size(); ++i)
        answers_.push_back(Answer{std::move(batch[i].done), std::move(replies[i])});
}

}  // namespace host
