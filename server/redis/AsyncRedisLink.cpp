/*
 * Runs one hiredis connection to one Redis node on an Asio loop. send connects when there is no
 * context, hands the command to hiredis and appends a Pending; answers come back in the same
 * order, so answered() pairs each with the front of pending_. Watch turns hiredis's wish to read
 * or write into Asio waits, and a short repeating clock drops a connection that is too slow to
 * come up or to answer. However a connection ends, its owed commands are told, except when the
 * link itself is destroyed. Done handlers are posted, so they never run inside send or a hiredis
 * callback.
 */
#include "server/redis/AsyncRedisLink.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <cstdio>

#include "server/redis/HiredisArgv.h"
#include "server/redis/HiredisReply.h"
#include "server/redis/SigpipeHold.h"

namespace server {

namespace {

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// Three significant digits without trailing zeros: 2.0 gives "2" and 0.25 gives "0.25".
std::string secondsText(double s) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3g", s);
    return text;
}

// hiredis marks the login's entry with this, so its answer is read where it arrives (before the
// answers pipelined behind it).
char kLoginMark;

}  // namespace

// The socket of one hiredis context as Asio watches it. hiredis asks for read and write interest
// through its event hooks; each wait runs hiredis's handler and waits again while the interest
// holds. Freed with the context (its cleanup hook), after which pending waits do nothing.
struct AsyncRedisLink::Watch {
    boost::asio::posix::stream_descriptor socket;
    redisAsyncContext* context;
    bool reading = false, writing = false;
    bool readArmed = false, writeArmed = false;
    bool gone = false;

    // The descriptor must already exist, so connect() builds a Watch only after hiredis has
    // returned a context without an error.
    Watch(boost::asio::io_context& io, redisAsyncContext* ac) : socket(io, ac->c.fd), context(ac) {}

    // Each wait fires once. readArmed keeps a second one from being started, so when hiredis drops
    // its interest and takes it up again before the wait fires, the wait already there serves it.
    static void armRead(const std::shared_ptr<Watch>& w) {
        if (w->readArmed || w->gone) return;
        w->readArmed = true;
        w->socket.async_wait(boost::asio::posix::stream_descriptor::wait_read,
                             [w](const boost::system::error_code& ec) {
                                 w->readArmed = false;
                                 if (ec || w->gone || !w->reading) return;
                                 redisAsyncHandleRead(w->context);
                                 // The handler may have freed the context, and cleanup with it, so
                                 // gone is looked at again before another wait. The captured
                                 // pointer keeps the Watch itself alive until then.
                                 if (!w->gone && w->reading) armRead(w);
                             });
    }
    static void armWrite(const std::shared_ptr<Watch>& w) {
        if (w->writeArmed || w->gone) return;
        w->writeArmed = true;
        w->socket.async_wait(boost::asio::posix::stream_descriptor::wait_write,
                             [w](const boost::system::error_code& ec) {
                                 w->writeArmed = false;
                                 if (ec || w->gone || !w->writing) return;
                                 const SigpipeHold hold;  // a node that went away must not end the process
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
    // Only the flag changes; a wait under way is left to fire, finds no interest and does not
    // start again.
    static void delRead(void* p) { of(p)->reading = false; }
    static void addWrite(void* p) {
        of(p)->writing = true;
        armWrite(of(p));
    }
    static void delWrite(void* p) { of(p)->writing = false; }
    static void cleanup(void* p) {
        auto* holder = static_cast<std::shared_ptr<Watch>*>(p);
        Watch& w = **holder;
        w.gone = true;
        w.reading = w.writing = false;
        boost::system::error_code ignored;
        // Cancelled waits still run their handlers later, with an error, and each holds its own
        // reference to the Watch, so deleting the holder below does not pull it from under them.
        w.socket.cancel(ignored);
        (void)w.socket.release();  // hiredis closes the descriptor itself
        delete holder;
    }
};

AsyncRedisLink::AsyncRedisLink(boost::asio::io_context& io, RedisNode node, RedisLogin login, RedisTimeouts timeouts,
                               RedisLogSink log)
    : io_(io),
      node_(std::move(node)),
      login_(std::move(login)),
      timeouts_(timeouts),
      log_(std::move(log)),
      clock_(io) {}

AsyncRedisLink::~AsyncRedisLink() {
    *alive_ = false;
    // Freeing the context makes hiredis call back for every command still owed, so the link is
    // detached first. Those callbacks then return at once, and the owed Done handlers are not
    // called.
    if (context_) {
        redisAsyncContext* ac = context_;
        context_ = nullptr;
        ac->data = nullptr;  // its callbacks find no link
        redisAsyncFree(ac);
    }
    pending_.clear();  // owed answers are dropped with their link
}

// Begins a connection and returns true once the attempt is under way, not when it is made: up_
// stays false until connected() or, with a password, the login's answer sets it.
bool AsyncRedisLink::connect() {
    redisAsyncContext* ac = redisAsyncConnect(node_.host.c_str(), node_.port);
    if (!ac || ac->err) {
        writeRedisLog(log_, RedisLogLevel::Warn,
                      "cannot connect to " + node_.text() + (ac ? ": " + std::string(ac->errstr) : ""));
        if (ac) redisAsyncFree(ac);
        return false;
    }
    ac->data = this;
    // The holder belongs to hiredis's hooks and is deleted in cleanup; watch_ is the link's own
    // reference to the same Watch.
    auto* holder = new std::shared_ptr<Watch>(std::make_shared<Watch>(io_, ac));
    watch_ = *holder;
    ac->ev.data = holder;
    ac->ev.addRead = &Watch::addRead;
    ac->ev.delRead = &Watch::delRead;
    ac->ev.addWrite = &Watch::addWrite;
    ac->ev.delWrite = &Watch::delWrite;
    ac->ev.cleanup = &Watch::cleanup;
    // Setting this callback makes hiredis ask for write interest, which is how it notices the
    // connection, so the hooks above have to be in place first.
    redisAsyncSetConnectCallback(ac, &AsyncRedisLink::connected);
    redisAsyncSetDisconnectCallback(ac, &AsyncRedisLink::disconnected);
    context_ = ac;
    // The connect limit counts from here and covers the login too, since both come before up_ is
    // set.
    connectSince_ = std::chrono::steady_clock::now();
    armClock();
    // The login goes first in the pipeline; hiredis sends it once the socket connects.
    if (!login_.password.empty()) {
        // Redis takes either form: AUTH with the password alone, or AUTH with user and password,
        // so two or three arguments.
        std::vector<std::string> auth{"AUTH"};
        if (!login_.user.empty()) auth.push_back(login_.user);
        auth.push_back(login_.password);
        std::vector<const char*> argv;
        std::vector<std::size_t> lens;
        for (const auto& a : auth) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        // hiredis copies the arguments into its output buffer during the call, so these local
        // vectors may go afterwards. The explicit lengths let a password hold any byte.
        redisAsyncCommandArgv(ac, &AsyncRedisLink::answered, &kLoginMark, static_cast<int>(auth.size()), argv.data(),
                              lens.data());
        // An entry with an empty Done keeps pending_ in step with hiredis's own queue; without it
        // the login's answer would be paired with the first real command.
        pending_.push_back(Pending{{}, connectSince_});
    }
    return true;
}

void AsyncRedisLink::becameUp() {
    up_ = true;
    // Commands may have been queued while connecting. Counting from now gives them the full time:
    // one sent at 0 s on a connection that comes up at 3 s, with a limit of 2 s, is overdue after
    // 5 s, not after 2 s.
    lastAnswer_ = std::chrono::steady_clock::now();
    if (onUp_) boost::asio::post(io_, [f = onUp_, alive = alive_] {
            if (*alive) f();
        });
}

void AsyncRedisLink::connected(const redisAsyncContext* ac, int status) {
    auto* self = static_cast<AsyncRedisLink*>(ac->data);
    if (!self) return;
    if (status != REDIS_OK) {
        // hiredis frees the context after this callback: it is only let go here.
        const_cast<redisAsyncContext*>(ac)->data = nullptr;
        self->context_ = nullptr;
        self->watch_.reset();
        writeRedisLog(self->log_, RedisLogLevel::Debug, "cannot connect to " + self->node_.text() + ": " + ac->errstr);
        std::deque<Pending> owed;
        owed.swap(self->pending_);
        // No command can have reached the node, so the owed ones are reported as NotSent rather
        // than Lost. onDown_ is not called, since the link was never up.
        for (Pending& p : owed) self->post(std::move(p.done), RedisDelivery::NotSent);
        return;
    }
    if (self->login_.password.empty()) self->becameUp();
}

void AsyncRedisLink::disconnected(const redisAsyncContext* ac, int status) {
    auto* self = static_cast<AsyncRedisLink*>(ac->data);
    if (!self) return;
    const_cast<redisAsyncContext*>(ac)->data = nullptr;
    // Kept before up_ is cleared, because it decides both what the owed commands are told and
    // whether onDown_ is called.
    const bool wasUp = self->up_;
    self->context_ = nullptr;
    self->watch_.reset();
    self->up_ = false;
    const std::string why = status == REDIS_OK ? "closed by the node" : (ac->errstr[0] ? ac->errstr : "lost");
    // hiredis answered the owed commands (answered() with no reply) before this: anything left is
    // failed the same way.
    std::deque<Pending> owed;
    owed.swap(self->pending_);
    for (Pending& p : owed) self->post(std::move(p.done), wasUp ? RedisDelivery::Lost : RedisDelivery::NotSent);
    if (wasUp) {
        writeRedisLog(self->log_, RedisLogLevel::Warn, "lost " + self->node_.text() + ": " + why);
        if (self->onDown_) boost::asio::post(self->io_, [f = self->onDown_, why, alive = self->alive_] {
                if (*alive) f(why);
            });
    }
}

void AsyncRedisLink::answered(redisAsyncContext* ac, void* reply, void* privdata) {
    auto* self = static_cast<AsyncRedisLink*>(ac->data);
    // A null link means the context was let go on purpose, and whoever let it go settles the owed
    // commands.
    if (!self || self->pending_.empty()) return;
    Pending p = std::move(self->pending_.front());
    self->pending_.pop_front();
    auto* r = static_cast<redisReply*>(reply);
    if (!r) {
        // hiredis is freeing the connection with this still owed.
        self->post(std::move(p.done), self->up_ ? RedisDelivery::Lost : RedisDelivery::NotSent);
        return;
    }
    // Error replies count as well: what the clock measures is whether the node still answers.
    self->lastAnswer_ = std::chrono::steady_clock::now();
    if (privdata == &kLoginMark) {
        if (r->type != REDIS_REPLY_ERROR) {
            self->becameUp();
            return;
        }
        // The node's own words only: they never repeat the password.
        const std::string why = "login refused: " + std::string(r->str, r->len);
        writeRedisLog(self->log_, RedisLogLevel::Error, self->node_.text() + ": " + why);
        // Emptied before dropped(), which then finds nothing owed. As up_ is still false here,
        // dropped() neither logs nor calls onDown_.
        std::deque<Pending> owed;
        owed.swap(self->pending_);
        for (Pending& o : owed) self->post(std::move(o.done), RedisDelivery::LoginRefused);
        self->dropped(why, RedisDelivery::LoginRefused);
        return;
    }
    // hiredis frees the reply when this callback returns, so it is converted now and not in the
    // posted handler.
    self->post(std::move(p.done), RedisDelivery::Answered, replyFromHiredis(r));
}

// Takes the messages of subscribed channels and the confirmations of subscribing. A message such
// as ["message", channel, text] gives the text as payload; a confirmation such as ["subscribe",
// channel, 1] has a number in third place and gives an empty payload. Unlike Done, push_ is called
// directly from within hiredis's read handler.
void AsyncRedisLink::pushed(redisAsyncContext* ac, void* reply, void*) {
    auto* self = static_cast<AsyncRedisLink*>(ac->data);
    auto* r = static_cast<redisReply*>(reply);
    if (!self || !r || r->type != REDIS_REPLY_ARRAY || r->elements < 2 || !self->push_) return;
    const redisReply* kind = r->element[0];
    const redisReply* channel = r->element[1];
    if (kind->type != REDIS_REPLY_STRING || channel->type != REDIS_REPLY_STRING) return;
    std::string payload;
    if (r->elements >= 3 && r->element[2]->type == REDIS_REPLY_STRING)
        payload.assign(r->element[2]->str, r->element[2]->len);
    self->push_(std::string(kind->str, kind->len), std::string(channel->str, channel->len), payload);
}

// Ends the connection from this side. The link's state is cleared and pending_ emptied before the
// free, because hiredis calls back for owed commands from inside it. A second call finds no
// context and does nothing.
void AsyncRedisLink::dropped(const std::string& why, RedisDelivery owed) {
    if (!context_) return;
    redisAsyncContext* ac = context_;
    const bool wasUp = up_;
    context_ = nullptr;
    up_ = false;
    ac->data = nullptr;  // its callbacks find no link; owed answers are failed below
    std::deque<Pending> left;
    left.swap(pending_);
    redisAsyncFree(ac);
    watch_.reset();
    for (Pending& p : left) post(std::move(p.done), owed);
    if (wasUp) {
        writeRedisLog(log_, RedisLogLevel::Warn, "dropping the connection to " + node_.text() + ": " + why);
        if (onDown_) boost::asio::post(io_, [f = onDown_, why, alive = alive_] {
                if (*alive) f(why);
            });
    }
}

void AsyncRedisLink::close(const std::string& why) {
    // onDown_ is taken away for the length of the call, so a close asked for by the owner is not
    // reported back as a loss. The owed commands still get their answer.
    const auto down = std::move(onDown_);
    onDown_ = {};
    dropped(why, up_ ? RedisDelivery::Lost : RedisDelivery::NotSent);
    onDown_ = down;
}

void AsyncRedisLink::armClock() {
    if (clockArmed_) return;
    clockArmed_ = true;
    clock_.expires_after(std::chrono::milliseconds(50));
    clock_.async_wait([this, alive = alive_](const boost::system::error_code& ec) {
        if (ec || !*alive) return;
        clockArmed_ = false;
        checkClock();
    });
}

void AsyncRedisLink::checkClock() {
    if (!context_) return;
    const auto now = std::chrono::steady_clock::now();
    // Checked at each tick of 50 ms, so a limit may be overrun by about that much.
    if (!up_ && now - connectSince_ > seconds(timeouts_.connectSeconds)) {
        dropped("no connection within " + secondsText(timeouts_.connectSeconds) + " s", RedisDelivery::NotSent);
        return;
    }
    // A deep pipeline is not a slow node: what counts is how long it has given no answer while
    // one is owed (since the last answer, or since the oldest command was sent after it).
    if (up_ && !pending_.empty() &&
        now - std::max(pending_.front().since, lastAnswer_) > seconds(timeouts_.commandSeconds)) {
        dropped("no answer within " + secondsText(timeouts_.commandSeconds) + " s", RedisDelivery::Lost);
        return;
    }
    // An idle link that is up lets the clock stop; write() starts it again with the next command,
    // and connect() with the next connection.
    if (!up_ || !pending_.empty()) armClock();
}

// An empty done is skipped, as with the login's entry and commands whose sender wants no answer.
void AsyncRedisLink::post(Done done, RedisDelivery delivery, RedisReply reply) {
    if (done)
        boost::asio::post(io_, [done = std::move(done), delivery, reply = std::move(reply)] { done(delivery, reply); });
}

bool AsyncRedisLink::write(const std::vector<std::string>& args, Done done) {
    HiredisArgv argv(args);
    // The null privdata tells this answer from the login's. When hiredis takes no more commands on
    // this context, nothing is added to pending_, so the pairing by order still holds.
    if (redisAsyncCommandArgv(context_, &AsyncRedisLink::answered, nullptr, argv.count(), argv.argv.data(),
                              argv.lens.data()) != REDIS_OK) {
        post(std::move(done), RedisDelivery::NotSent);
        return false;
    }
    pending_.push_back(Pending{std::move(done), std::chrono::steady_clock::now()});
    armClock();
    return true;
}

void AsyncRedisLink::send(const std::vector<std::string>& args, Done done) {
    // A context still connecting is enough: hiredis buffers the command behind the login and sends
    // it once the socket is ready. After a loss, the next send is what starts a new connection.
    if (!context_ && !connect()) {
        post(std::move(done), RedisDelivery::NotSent);
        return;
    }
    write(args, std::move(done));
}

void AsyncRedisLink::subscription(const char* verb, const std::string& channel) {
    // Nothing is kept for later, so subscriptions have to be made again each time the link comes
    // up.
    if (!up_ || !context_) return;
    const char* argv[2] = {verb, channel.data()};
    const std::size_t lens[2] = {std::char_traits<char>::length(verb), channel.size()};
    // No Pending is added, because a subscription gets many replies or none in turn, and they go
    // to pushed(), which leaves pending_ alone. The clock does not time them either.
    redisAsyncCommandArgv(context_, &AsyncRedisLink::pushed, nullptr, 2, argv, lens);
}

}  // namespace server
