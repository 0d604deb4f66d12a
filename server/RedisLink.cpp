/*
 * Keeps one hiredis connection running on an Asio io_context and reconnects it whenever it fails.
 * connect attaches a Watch that turns socket readiness into hiredis calls, then logs in if a
 * password is set; up_ becomes true after that, and command refuses work until then. Sent commands
 * queue in pending_ and answered matches replies to them in order, while published handles the
 * subscription traffic. A failure goes through connected, disconnected or lost, which clear the
 * state and schedule retryLater. start has to be called once, as the constructor opens nothing.
 */
#include "server/RedisLink.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>

#include "server/ServerLog.h"

namespace matchd {

namespace {

constexpr const char* kLog = "redis";

// Makes a deep copy, because hiredis frees its reply once the callback returns. A null reply,
// which hiredis passes when the connection goes away, gives a default RedisValue.
RedisValue copyReply(const redisReply* r) {
    RedisValue out;
    if (!r) return out;
    switch (r->type) {
        case REDIS_REPLY_NIL: out.type = RedisValue::Type::Nil; break;
        case REDIS_REPLY_STATUS: out.type = RedisValue::Type::Status; break;
        case REDIS_REPLY_ERROR: out.type = RedisValue::Type::Error; break;
        case REDIS_REPLY_INTEGER: out.type = RedisValue::Type::Integer; break;
        case REDIS_REPLY_STRING: out.type = RedisValue::Type::String; break;
        case REDIS_REPLY_ARRAY: out.type = RedisValue::Type::Array; break;
        // Reply types not listed here become an Error with empty text, so a caller does not
        // mistake them for data.
        default: out.type = RedisValue::Type::Error; break;
    }
    // The length is taken from the reply, so text with zero bytes inside is copied whole.
    if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS || r->type == REDIS_REPLY_ERROR)
        out.text.assign(r->str, r->len);
    if (r->type == REDIS_REPLY_INTEGER) out.integer = r->integer;
    if (r->type == REDIS_REPLY_ARRAY) {
        out.items.reserve(r->elements);
        // Nested arrays are copied by recursion: [1, [2, 3]] gives two items, the second with two
        // items of its own.
        for (std::size_t i = 0; i < r->elements; ++i) out.items.push_back(copyReply(r->element[i]));
    }
    return out;
}

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

// The socket of one hiredis context as Asio watches it. hiredis asks for read and write interest
// through its event hooks; each wait runs hiredis's handler and waits again while the interest
// holds. Freed with the context (its cleanup hook), after which pending waits do nothing.
struct RedisLink::Watch {
    boost::asio::posix::stream_descriptor socket;
    redisAsyncContext* context;
    // What hiredis wants at the moment, as opposed to the armed flags below, which tell whether an
    // Asio wait is outstanding. The two can differ for a while.
    bool reading = false, writing = false;
    bool readArmed = false, writeArmed = false;
    // Set by cleanup; from then on context points to freed memory and must not be used.
    bool gone = false;

    Watch(boost::asio::io_context& io, redisAsyncContext* ac) : socket(io, ac->c.fd), context(ac) {}

    // hiredis may ask for read interest many times over; readArmed keeps that to one outstanding
    // wait. The handler holds a shared pointer, so the Watch outlives the context if the wait
    // completes late.
    static void armRead(const std::shared_ptr<Watch>& w) {
        if (w->readArmed || w->gone) return;
        w->readArmed = true;
        w->socket.async_wait(boost::asio::posix::stream_descriptor::wait_read,
                             [w](const boost::system::error_code& ec) {
                                 w->readArmed = false;
                                 // Interest may have been dropped while waiting. delRead lowers
                                 // the flag without cancelling, and the wait then ends here.
                                 if (ec || w->gone || !w->reading) return;
                                 redisAsyncHandleRead(w->context);
                                 // Checked again because the handler may have run callbacks that
                                 // freed the context or changed the interest.
                                 if (!w->gone && w->reading) armRead(w);
                             });
    }
    // Same scheme as armRead. hiredis drops write interest once its output is flushed, which ends
    // the loop; otherwise a writable socket would wake it constantly.
    static void armWrite(const std::shared_ptr<Watch>& w) {
        if (w->writeArmed || w->gone) return;
        w->writeArmed = true;
        w->socket.async_wait(boost::asio::posix::stream_descriptor::wait_write,
                             [w](const boost::system::error_code& ec) {
                                 w->writeArmed = false;
                                 if (ec || w->gone || !w->writing) return;
                                 redisAsyncHandleWrite(w->context);
                                 if (!w->gone && w->writing) armWrite(w);
                             });
    }
    // The hooks hiredis calls; privdata holds a heap copy of the shared pointer.
    static std::shared_ptr<Watch>& of(void* privdata) { return *static_cast<std::shared_ptr<Watch>*>(privdata); }
    static void addRead(void* p) {
        of(p)->reading = true;
        armRead(of(p));
    }
    static void delRead(void* p) { of(p)->reading = false; }
    static void addWrite(void* p) {
        of(p)->writing = true;
        armWrite(of(p));
    }
    static void delWrite(void* p) { of(p)->writing = false; }
    // hiredis calls this as it frees the context. Cancelled waits still complete, with an error,
    // and find gone set.
    static void cleanup(void* p) {
        auto* holder = static_cast<std::shared_ptr<Watch>*>(p);
        Watch& w = **holder;
        w.gone = true;
        w.reading = w.writing = false;
        boost::system::error_code ignored;
        w.socket.cancel(ignored);
        (void)w.socket.release();  // hiredis closes the descriptor itself
        // Drops the hooks' reference last, since w refers into the object it helps keep alive.
        delete holder;
    }
};

RedisLink::RedisLink(boost::asio::io_context& io, RedisUrl url, Timing timing, std::string name, bool subscriber)
    : io_(io),
      url_(std::move(url)),
      timing_(timing),
      name_(std::move(name)),
      subscriber_(subscriber),
      retry_(io),
      clock_(io) {}

RedisLink::~RedisLink() {
    // Stops connect and retryLater from starting anything new. The alive flag is shared with the
    // timer and login handlers, so they can test it after the link itself is destroyed.
    stopping_ = true;
    *alive_ = false;
    if (context_) {
        redisAsyncContext* ac = context_;
        context_ = nullptr;
        // With data null, the callbacks hiredis runs during the free return at once and do not
        // reach into a half-destroyed link.
        ac->data = nullptr;
        redisAsyncFree(ac);
    }
    // Callbacks still owed were answered Failed by the free above; anything left is dropped.
    pending_.clear();
}

void RedisLink::start() {
    connect();
}

void RedisLink::connect() {
    // One context at a time: a retry that fires while a connection exists does nothing.
    if (stopping_ || context_) return;
    redisAsyncContext* ac = redisAsyncConnect(url_.host.c_str(), url_.port);
    // A null context means no memory was available; a set err means the attempt failed at once.
    // The second still has to be freed.
    if (!ac || ac->err) {
        ServerLog::warn(kLog,
                        name_ + ": cannot connect to " + url_.redacted() + (ac ? ": " + std::string(ac->errstr) : ""));
        if (ac) redisAsyncFree(ac);
        retryLater();
        return;
    }
    ac->data = this;
    // The hooks get a heap-held shared pointer through ev.data, which cleanup deletes; watch_ is
    // the link's own reference.
    auto* holder = new std::shared_ptr<Watch>(std::make_shared<Watch>(io_, ac));
    watch_ = *holder;
    ac->ev.data = holder;
    ac->ev.addRead = &Watch::addRead;
    ac->ev.delRead = &Watch::delRead;
    ac->ev.addWrite = &Watch::addWrite;
    ac->ev.delWrite = &Watch::delWrite;
    ac->ev.cleanup = &Watch::cleanup;
    // This has to follow the hooks above: hiredis asks for write interest here, to learn when the
    // socket connects, and without addWrite it would never be told.
    redisAsyncSetConnectCallback(ac, &RedisLink::connected);
    redisAsyncSetDisconnectCallback(ac, &RedisLink::disconnected);
    // Set before the login, because send writes to context_.
    context_ = ac;
    connectSince_ = std::chrono::steady_clock::now();
    armClock();
    // The login goes first in the pipeline; hiredis sends it once the socket connects.
    if (!url_.password.empty()) {
        std::vector<std::string> auth{"AUTH"};
        // With a user the command is AUTH user password, without one AUTH password.
        if (!url_.user.empty()) auth.push_back(url_.user);
        auth.push_back(url_.password);
        send(auth, [this, alive = alive_](const RedisValue& r) {
            // The answer may come after the link was destroyed or its connection dropped; alive is
            // tested first because context_ is a member.
            if (!*alive || !context_) return;
            if (!r.ok()) {
                // Redis's words only: it never repeats the password.
                ServerLog::warn(kLog, name_ + ": " + url_.redacted() + " refused the login" +
                                          (r.type == RedisValue::Type::Error ? ": " + r.text : ""));
                lost("login refused");
                return;
            }
            up_ = true;
            ServerLog::info(kLog, name_ + ": connected to " + url_.redacted());
            // A new connection starts with no subscriptions, so the channels are subscribed again,
            // before onUp_ runs.
            for (const std::string& ch : channels_) sendSubscribe("SUBSCRIBE", ch);
            if (onUp_) onUp_();
        });
    }
}

void RedisLink::connected(const redisAsyncContext* ac, int status) {
    auto* self = static_cast<RedisLink*>(ac->data);
    if (!self) return;
    if (status != REDIS_OK) {
        ServerLog::warn(kLog, self->name_ + ": cannot connect to " + self->url_.redacted() + ": " + ac->errstr);
        self->context_ = nullptr;  // hiredis frees the context after this callback
        self->watch_.reset();
        self->pending_.clear();  // hiredis answers them with no reply as it frees
        self->retryLater();
        return;
    }
    // With a password set, a connected socket is not enough: up_ then waits for the login's answer
    // in connect.
    if (self->url_.password.empty()) {
        self->up_ = true;
        ServerLog::info(kLog, self->name_ + ": connected to " + self->url_.redacted());
        for (const std::string& ch : self->channels_) self->sendSubscribe("SUBSCRIBE", ch);
        if (self->onUp_) self->onUp_();
    }
}

void RedisLink::disconnected(const redisAsyncContext* ac, int status) {
    auto* self = static_cast<RedisLink*>(ac->data);
    if (!self) return;
    // Read before up_ is cleared, so onDown_ runs after a working connection ends and not after
    // each failed attempt.
    const bool wasUp = self->up_;
    self->context_ = nullptr;
    self->watch_.reset();
    self->up_ = false;
    if (status != REDIS_OK || wasUp)
        ServerLog::warn(kLog, self->name_ + ": lost " + self->url_.redacted() +
                                  (ac->errstr[0] ? std::string(": ") + ac->errstr : std::string()));
    self->pending_.clear();
    // Posted, not called here, so that a callback which subscribes again cannot change confirming_
    // during the loop.
    for (auto& [channel, confirm] : self->confirming_)
        if (confirm) boost::asio::post(self->io_, [confirm = std::move(confirm)] { confirm(false); });
    self->confirming_.clear();
    self->retryLater();
    // Runs last, when the link already shows itself as down and a retry is set.
    if (wasUp && self->onDown_) self->onDown_();
}

// Redis answers in the order of sending, so the front of pending_ belongs to this reply.
// Subscription commands use published instead and must stay out of pending_, or the pairs would
// shift.
void RedisLink::answered(redisAsyncContext* ac, void* reply, void* privdata) {
    auto* self = static_cast<RedisLink*>(ac->data);
    (void)privdata;
    if (!self) return;
    if (self->pending_.empty()) return;
    Pending p = std::move(self->pending_.front());
    // Removed before done runs, since done may send more commands or drop the connection.
    self->pending_.pop_front();
    self->lastAnswer_ = std::chrono::steady_clock::now();
    if (p.done) p.done(copyReply(static_cast<redisReply*>(reply)));
}

void RedisLink::published(redisAsyncContext* ac, void* reply, void* privdata) {
    (void)privdata;
    auto* self = static_cast<RedisLink*>(ac->data);
    auto* r = static_cast<redisReply*>(reply);
    // Subscription replies have three parts: kind, channel, then the text for a message or a count
    // for a subscribe.
    if (!self || !r || r->type != REDIS_REPLY_ARRAY || r->elements < 3) return;
    const redisReply* kind = r->element[0];
    const redisReply* channel = r->element[1];
    if (kind->type != REDIS_REPLY_STRING || channel->type != REDIS_REPLY_STRING) return;
    const std::string k(kind->str, kind->len), ch(channel->str, channel->len);
    if (k == "message" && r->element[2]->type == REDIS_REPLY_STRING) {
        if (self->onMessage_) self->onMessage_(ch, std::string(r->element[2]->str, r->element[2]->len));
    } else if (k == "subscribe") {
        auto range = self->confirming_.equal_range(ch);
        std::vector<std::function<void(bool)>> confirms;
        // The callbacks are moved out and their entries erased before the first one runs, as it
        // may call subscribe and alter confirming_.
        for (auto it = range.first; it != range.second; ++it) confirms.push_back(std::move(it->second));
        self->confirming_.erase(range.first, range.second);
        for (auto& c : confirms)
            if (c) c(true);
    }
}

// Tears down a connection that hiredis itself has not reported as ended, such as one that stays
// silent or refuses the login. Without a context it does nothing, so a second call is harmless.
void RedisLink::lost(const std::string& why) {
    if (!context_) return;
    ServerLog::warn(kLog, name_ + ": dropping the connection to " + url_.redacted() + ": " + why);
    redisAsyncContext* ac = context_;
    const bool wasUp = up_;
    context_ = nullptr;
    up_ = false;
    ac->data = nullptr;  // its callbacks find no link; owed answers are failed below
    // The owed commands are taken out before the free, so each is failed once, by the loop below.
    std::deque<Pending> owed;
    owed.swap(pending_);
    // This may run inside a hiredis callback, as after a refused login; hiredis then puts off the
    // actual free until the callback has returned.
    redisAsyncFree(ac);
    watch_.reset();
    for (Pending& p : owed) fail(std::move(p.done));
    for (auto& [channel, confirm] : confirming_)
        if (confirm) boost::asio::post(io_, [confirm = std::move(confirm)] { confirm(false); });
    confirming_.clear();
    retryLater();
    if (wasUp && onDown_) onDown_();
}

void RedisLink::reset(const std::string& why) {
    lost(why);
}

void RedisLink::retryLater() {
    if (stopping_) return;
    // Setting a new expiry cancels an earlier wait, so at most one retry is pending.
    retry_.expires_after(seconds(timing_.retrySeconds));
    retry_.async_wait([this, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive) return;
        connect();
    });
}

// A one-shot 50 ms check that checkClock sets again as needed; clockArmed_ keeps send from
// restarting it with every command, which would push the check back under steady load.
void RedisLink::armClock() {
    if (clockArmed_) return;
    clockArmed_ = true;
    clock_.expires_after(std::chrono::milliseconds(50));
    clock_.async_wait([this, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive) return;
        clockArmed_ = false;
        checkClock();
    });
}

void RedisLink::checkClock() {
    if (!context_) return;
    const auto now = std::chrono::steady_clock::now();
    // The limit covers the login too, since up_ is not set until that succeeds.
    if (!up_ && now - connectSince_ > seconds(timing_.connectSeconds)) {
        // to_string gives six decimals; four characters turn 2.500000 into 2.50.
        lost("no connection within " + std::to_string(timing_.connectSeconds).substr(0, 4) + " s");
        return;
    }
    // A deep pipeline is not a slow Redis: what counts is how long Redis has given no answer while
    // one is owed (since the last answer, or since the oldest command was sent after it).
    if (!pending_.empty() && now - std::max(pending_.front().since, lastAnswer_) > seconds(timing_.commandSeconds)) {
        lost("no answer within " + std::to_string(timing_.commandSeconds).substr(0, 4) + " s");
        return;
    }
    // An idle link that is up lets the clock stop; the next send starts it again.
    if (!up_ || !pending_.empty()) armClock();
}

// Posting means done runs later from the event loop, not inside the call that failed, so callers
// need not expect to be re-entered.
void RedisLink::fail(Done done) {
    if (done) boost::asio::post(io_, [done = std::move(done)] { done(RedisValue{}); });
}

// Needs a non-null context_ but does not ask for up_, which is how the login gets through before
// the link counts as up.
bool RedisLink::send(const std::vector<std::string>& args, Done done) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    argv.reserve(args.size());
    lens.reserve(args.size());
    for (const auto& a : args) {
        // The pointers refer into args, which is enough: hiredis copies the command into its
        // output buffer before returning. Explicit lengths let arguments hold zero bytes.
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    if (redisAsyncCommandArgv(context_, &RedisLink::answered, nullptr, static_cast<int>(args.size()), argv.data(),
                              lens.data()) != REDIS_OK) {
        fail(std::move(done));
        return false;
    }
    // Queued only after hiredis accepts the command, so pending_ matches the replies to come; a
    // refused command would leave an entry that takes the next one's answer.
    pending_.push_back(Pending{std::move(done), std::chrono::steady_clock::now()});
    armClock();
    return true;
}

void RedisLink::command(std::vector<std::string> args, Done done) {
    // A subscriber link is refused as well, since its connection is kept for subscriptions.
    if (!up_ || !context_ || subscriber_) {
        fail(std::move(done));
        return;
    }
    send(args, std::move(done));
}

void RedisLink::script(const RedisScript& script, std::vector<std::string> keys, std::vector<std::string> args,
                       Done done) {
    // The key count tells Redis where keys end and arguments begin: two keys and one argument give
    // EVALSHA, sha, 2, k1, k2, a1.
    std::vector<std::string> argv{"EVALSHA", script.sha, std::to_string(keys.size())};
    for (auto& k : keys) argv.push_back(std::move(k));
    for (auto& a : args) argv.push_back(std::move(a));
    // A server that does not hold the script yet (new, restarted, flushed) gets its body once.
    command(argv, [this, alive = alive_, lua = script.lua, argv, done = std::move(done)](const RedisValue& r) mutable {
        if (*alive && r.type == RedisValue::Type::Error && r.text.rfind("NOSCRIPT", 0) == 0) {
            // The other arguments keep their places, as EVAL differs in taking the body where
            // EVALSHA takes the hash. Redis caches the script as it runs it, so later calls by
            // hash succeed.
            argv[0] = "EVAL";
            argv[1] = lua;
            command(std::move(argv), std::move(done));
            return;
        }
        if (done) done(r);
    });
}

// Goes around send, so these commands are neither counted in pending_ nor timed by the clock.
// Callers check context_ first.
void RedisLink::sendSubscribe(const char* verb, const std::string& channel) {
    const char* argv[2] = {verb, channel.data()};
    const std::size_t lens[2] = {std::char_traits<char>::length(verb), channel.size()};
    redisAsyncCommandArgv(context_, &RedisLink::published, nullptr, 2, argv, lens);
}

void RedisLink::subscribe(const std::string& channel, std::function<void(bool)> confirmed) {
    // Recorded even while the link is down: the caller is told false for now, but the next
    // connection subscribes to the channel.
    const bool fresh = channels_.insert(channel).second;
    if (!up_ || !context_) {
        if (confirmed) boost::asio::post(io_, [confirmed = std::move(confirmed)] { confirmed(false); });
        return;
    }
    if (confirmed) confirming_.emplace(channel, std::move(confirmed));
    if (fresh)
        sendSubscribe("SUBSCRIBE", channel);
    else if (auto it = confirming_.find(channel); it != confirming_.end() && it->second) {
        // Held already: the server took it earlier.
        auto c = std::move(it->second);
        confirming_.erase(it);
        boost::asio::post(io_, [c = std::move(c)] { c(true); });
    }
}

void RedisLink::unsubscribe(const std::string& channel) {
    // Removing the channel from the set is enough while the link is down, because a reconnect
    // subscribes to what the set still holds.
    if (channels_.erase(channel) == 0) return;
    if (up_ && context_) sendSubscribe("UNSUBSCRIBE", channel);
}

}  // namespace matchd
