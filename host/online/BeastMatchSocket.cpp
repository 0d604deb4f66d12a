/*
 * Runs one WebSocket connection, plain or TLS, on a network thread and hands its events to the
 * game thread. Calls from the game post handlers to the io_context, so while the thread runs it
 * alone touches the connection state, which needs no lock; the event queue is shared and guarded
 * by a mutex. Opening goes through name lookup, TCP connect, TLS handshake if the URL asks for it,
 * and WebSocket handshake, under one deadline. After that one read is kept pending and queued
 * messages are written one at a time, until an error or a close ends the connection for good.
 */
#include "host/online/BeastMatchSocket.h"

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "protocol/MatchProtocol.h"

namespace host {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

namespace {

// The biggest frame a server sends: a picture, with room for its announcement.
constexpr std::size_t kMaxInbound = protocol::kMaxPictureBytes + protocol::kMaxFrameBytes;

// One connection's stream: plain or TLS, behind the same few steps.
class Link {
public:
    virtual ~Link() = default;
    virtual void start(const MatchServerUrl& url, tcp::resolver::results_type at,
                       std::function<void(beast::error_code, const char* step)> done) = 0;
    virtual void read(beast::flat_buffer& buffer, std::function<void(beast::error_code, bool binary)> done) = 0;
    // `data` is not copied: it must stay unchanged and in place until `done` runs, and no second
    // write may start before then.
    virtual void write(const std::string& data, bool binary, std::function<void(beast::error_code)> done) = 0;
    virtual void close() = 0;
};

template <typename Stream>
class LinkOf final : public Link {
public:
    template <typename... Args>
    explicit LinkOf(Args&&... args) : ws_(std::forward<Args>(args)...) {}

    void start(const MatchServerUrl& url, tcp::resolver::results_type at,
               std::function<void(beast::error_code, const char*)> done) override {
        auto& tcpLayer = beast::get_lowest_layer(ws_);
        // These five seconds cover the TCP connect and the TLS handshake; the caller's own
        // deadline runs as well, so whichever is shorter ends the attempt.
        tcpLayer.expires_after(std::chrono::seconds(5));
        tcpLayer.async_connect(at, [this, url, done](beast::error_code ec, const tcp::endpoint&) {
            if (ec) return done(ec, "connect");
            beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
            secure(url, [this, url, done](beast::error_code ec2) {
                if (ec2) return done(ec2, "TLS handshake");
                // The WebSocket stream has its own timeouts, set on the next line; the TCP
                // stream's timer has to be off or it would cut the open connection.
                beast::get_lowest_layer(ws_).expires_never();
                ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
                ws_.read_message_max(kMaxInbound);
                ws_.async_handshake(url.authority(), protocol::kPath,
                                    [done](beast::error_code ec3) { done(ec3, "WebSocket handshake"); });
            });
        });
    }
    void read(beast::flat_buffer& buffer, std::function<void(beast::error_code, bool)> done) override {
        ws_.async_read(buffer, [this, done](beast::error_code ec, std::size_t) { done(ec, ws_.got_binary()); });
    }
    void write(const std::string& data, bool binary, std::function<void(beast::error_code)> done) override {
        ws_.binary(binary);
        ws_.async_write(boost::asio::buffer(data), [done](beast::error_code ec, std::size_t) { done(ec); });
    }
    void close() override {
        // Closes the TCP socket directly, with no WebSocket closing handshake; pending reads and
        // writes then complete with an error.
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    void secure(const MatchServerUrl& url, std::function<void(beast::error_code)> done);
    websocket::stream<Stream> ws_;
};

template <>
void LinkOf<beast::tcp_stream>::secure(const MatchServerUrl&, std::function<void(beast::error_code)> done) {
    done({});
}

template <>
void LinkOf<beast::ssl_stream<beast::tcp_stream>>::secure(const MatchServerUrl& url,
                                                          std::function<void(beast::error_code)> done) {
    auto& tls = ws_.next_layer();
    // The name in the certificate must be the host dialled; SNI names it to the proxy.
    if (!SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str()))
        return done(beast::error_code(static_cast<int>(::ERR_get_error()), boost::asio::error::get_ssl_category()));
    // Verification has to be set before the handshake: a certificate that fails the chain or name
    // check makes the handshake fail, which ends the connection.
    tls.set_verify_mode(ssl::verify_peer);
    tls.set_verify_callback(ssl::host_name_verification(url.host));
    tls.async_handshake(ssl::stream_base::client, [done](beast::error_code ec) { done(ec); });
}

}  // namespace

// The network thread and what it owns. Game-thread calls post work to it; it hands events back
// through the mutex-guarded queue that poll() empties.
class BeastMatchSocket::Network {
public:
    Network(std::string caFile, double connectSeconds)
        : caFile_(std::move(caFile)),
          connectSeconds_(connectSeconds),
          work_(io_.get_executor()),
          tls_(ssl::context::tls_client) {
        tls_.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        beast::error_code ec;
        if (caFile_.empty())
            tls_.set_default_verify_paths(ec);
        else
            tls_.load_verify_file(caFile_, ec);
        // Kept rather than raised here: connect() reports it when the URL is secure, and plain
        // connections go on without it.
        if (ec) tlsProblem_ = "the authorities to check the server against cannot be read: " + ec.message();
        // Started last, when every member it uses exists. The work guard keeps run() from
        // returning while nothing is pending.
        thread_ = std::thread([this] { io_.run(); });
    }
    // Handlers hold a plain pointer: the thread is stopped and joined before anything they use goes.
    ~Network() {
        // Handlers still queued are not run after stop(), so unsent messages are lost. The link is
        // closed after the join, when the network thread can no longer be using it.
        work_.reset();
        io_.stop();
        if (thread_.joinable()) thread_.join();
        if (link_) link_->close();
    }

    void open(const MatchServerUrl& url) {
        boost::asio::post(io_, [self = this, url] { self->connect(url); });
    }
    void send(std::string data, bool binary) {
        boost::asio::post(io_, [self = this, data = std::move(data), binary]() mutable {
            // Messages posted before the handshakes finish are dropped, not held: a send right
            // after open() is lost, so callers have to wait for the Opened event.
            if (!self->open_) return;
            self->out_.push_back({std::move(data), binary});
            if (!self->writing_) self->writeNext();
        });
    }
    void close() {
        boost::asio::post(io_, [self = this] { self->end("closed by the game"); });
    }
    std::vector<Event> take() {
        std::lock_guard lock(mutex_);
        std::vector<Event> out(events_.begin(), events_.end());
        events_.clear();
        return out;
    }

private:
    void push(Event::Kind kind, std::string data = {}) {
        std::lock_guard lock(mutex_);
        events_.push_back(Event{kind, std::move(data)});
    }
    // The first reason wins. Closing the link makes pending operations fail, and their handlers
    // then find ended_ set: if the read handler has reported "closed by the server", a write
    // failing after it adds no second Closed event.
    void end(const std::string& why) {
        if (ended_) return;
        ended_ = true;
        open_ = false;
        if (link_) link_->close();
        push(Event::Kind::Closed, why);
    }
    void connect(const MatchServerUrl& url) {
        if (url.secure && !tlsProblem_.empty()) return end(tlsProblem_);
        if (url.secure)
            link_ = std::make_unique<LinkOf<beast::ssl_stream<beast::tcp_stream>>>(io_, tls_);
        else
            link_ = std::make_unique<LinkOf<beast::tcp_stream>>(io_);
        deadline_.emplace(io_);
        deadline_->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(connectSeconds_)));
        deadline_->async_wait([self = this](beast::error_code ec) {
            // Cancelling gives this handler an error, but a timer that had already expired can
            // still arrive with none, so open_ is checked too.
            if (!ec && !self->open_) self->end("no connection within the time allowed");
        });
        resolver_.emplace(io_);
        resolver_->async_resolve(url.host, std::to_string(url.port),
                                 [self = this, url](beast::error_code ec, tcp::resolver::results_type at) {
                                     // The lookup is not cancelled by end(), so close() or the
                                     // deadline may have ended the connection while it ran.
                                     if (self->ended_) return;
                                     if (ec) return self->end("cannot find " + url.host + ": " + ec.message());
                                     self->link_->start(url, at, [self](beast::error_code e, const char* step) {
                                         if (self->ended_) return;
                                         if (e) return self->end(std::string(step) + " failed: " + e.message());
                                         self->open_ = true;
                                         self->deadline_->cancel();
                                         self->push(Event::Kind::Opened);
                                         self->readNext();
                                     });
                                 });
    }
    void readNext() {
        link_->read(buffer_, [self = this](beast::error_code ec, bool binary) {
            if (self->ended_) return;
            if (ec) return self->end(ec == websocket::error::closed ? "closed by the server" : ec.message());
            self->push(binary ? Event::Kind::Binary : Event::Kind::Text,
                       beast::buffers_to_string(self->buffer_.data()));
            // The buffer accumulates; without this the next message would be appended to the one
            // already delivered.
            self->buffer_.consume(self->buffer_.size());
            self->readNext();
        });
    }
    // Writes the front message and goes on from its handler until the queue is empty, so two
    // writes never overlap. With A being written and B sent, B waits at the back; A's handler pops
    // A and starts B.
    void writeNext() {
        if (out_.empty() || !open_) {
            writing_ = false;
            return;
        }
        writing_ = true;
        link_->write(out_.front().first, out_.front().second, [self = this](beast::error_code ec) {
            // The message stays at the front until now because the write reads straight from it;
            // adding to the back of a deque does not move it.
            self->out_.pop_front();
            if (ec) {
                self->writing_ = false;
                return self->end("sending failed: " + ec.message());
            }
            self->writeNext();
        });
    }

    std::string caFile_;
    double connectSeconds_;
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    ssl::context tls_;
    std::string tlsProblem_;
    std::thread thread_;
    // Network thread only.
    std::unique_ptr<Link> link_;
    std::optional<tcp::resolver> resolver_;
    std::optional<boost::asio::steady_timer> deadline_;
    beast::flat_buffer buffer_;
    std::deque<std::pair<std::string, bool>> out_;
    bool writing_ = false;
    bool open_ = false;
    // Never set back, so one object serves one connection.
    bool ended_ = false;
    // Shared with the game thread.
    std::mutex mutex_;
    std::deque<Event> events_;
};

BeastMatchSocket::BeastMatchSocket(std::string caFile, double connectSeconds)
    : net_(std::make_unique<Network>(std::move(caFile), connectSeconds)) {}

// Defined here, where Network is a complete type, as unique_ptr needs in order to delete it.
BeastMatchSocket::~BeastMatchSocket() = default;

void BeastMatchSocket::open(const MatchServerUrl& url) {
    net_->open(url);
}

void BeastMatchSocket::sendText(std::string text) {
    net_->send(std::move(text), false);
}

void BeastMatchSocket::sendBinary(std::string bytes) {
    net_->send(std::move(bytes), true);
}

// Returns without waiting; the Closed event, if none came before, turns up in poll() once the
// network thread has handled the request.
void BeastMatchSocket::close() {
    net_->close();
}

std::vector<MatchSocket::Event> BeastMatchSocket::poll() {
    return net_->take();
}

}  // namespace host
