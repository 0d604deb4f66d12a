/*
 * Runs one client connection from its first HTTP request on, as a chain of asynchronous calls
 * whose handlers start the next step. run reads the request; onRequest answers it over HTTP or
 * upgrades it to WebSocket, after which readFrame and onFrame take turns and accepted messages go
 * to host_. Output goes through queue, which keeps one write under way at a time. Once closing_ is
 * set no more output is taken, and the self copy in a pending handler keeps the session alive.
 */
#include "server/Session.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>

#include "protocol/PlayerText.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"

namespace matchd {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using protocol::Direction;
using protocol::Kind;
using protocol::MatchMessage;

namespace {

constexpr const char* kLog = "session";
constexpr std::uint32_t kMaxRequestHeader = 8 * 1024;
constexpr int kRefusalsLoggedPerSecond = 5;

// The options hold seconds as doubles, which the clock's duration does not take without a cast;
// 0.5 becomes 500 ms.
std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

// The token bucket starts full, so a new client may send messageBurst messages at once. idle_
// takes its executor from ws_, so ws_ must stay declared before it.
Session::Session(boost::asio::ip::tcp::socket socket, SessionHost& host, const ServerOptions& options, std::uint64_t id,
                 std::string address, std::shared_ptr<void> slot)
    : ws_(std::move(socket)),
      host_(host),
      options_(options),
      id_(id),
      address_(std::move(address)),
      slot_(std::move(slot)),
      tokens_(options.messageBurst),
      tokensAt_(std::chrono::steady_clock::now()),
      idle_(ws_.get_executor()),
      lastHeard_(std::chrono::steady_clock::now()) {}

Session::~Session() = default;

std::string Session::label() const {
    return "session " + std::to_string(id_) + " (" + address_ + ")";
}

// A shared_ptr must already own the session, because readRequest calls shared_from_this. The
// deadline is set once for the whole request, so bytes sent slowly do not extend it. With a body
// limit of 0, a request that carries a body fails while it is read.
void Session::run() {
    parser_ = std::make_unique<http::request_parser<http::empty_body>>();
    parser_->header_limit(kMaxRequestHeader);
    parser_->body_limit(0);
    beast::get_lowest_layer(ws_).expires_after(seconds(options_.handshakeSeconds));
    readRequest();
}

void Session::readRequest() {
    http::async_read(ws_.next_layer(), buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                         if (ec) {
                             ServerLog::debug(kLog, self->label() + ": no opening request: " + ec.message());
                             self->finish();
                             return;
                         }
                         self->onRequest();
                     });
}

void Session::onRequest() {
    const auto& req = parser_->get();
    const std::string target(req.target());
    if (websocket::is_upgrade(req)) {
        if (target != protocol::kPath) {
            answerHttp(404, "text/plain", "not here: the match protocol is at " + std::string(protocol::kPath) + "\n");
            return;
        }
        // From here the WebSocket stream keeps its own timeouts; the deadline set in run would
        // otherwise still run out and cut the connection.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout t;
        t.handshake_timeout = seconds(options_.handshakeSeconds);
        // Beast sends a ping once half of this has passed in silence and ends the connection when
        // all of it has, so at 20 s a quiet peer is pinged after about 10.
        t.idle_timeout = seconds(options_.pingSeconds);
        t.keep_alive_pings = true;
        ws_.set_option(t);
        ws_.read_message_max(protocol::kMaxFrameBytes);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& res) { res.set(http::field::server, "hoopflick-matchd"); }));
        ws_.async_accept(parser_->release(), [self = shared_from_this()](beast::error_code ec) {
            if (ec) {
                ServerLog::info(kLog, self->label() + ": WebSocket handshake failed: " + ec.message());
                self->finish();
                return;
            }
            self->upgraded_ = true;
            self->lastHeard_ = std::chrono::steady_clock::now();
            self->armIdle();
            self->readFrame();
        });
        return;
    }
    if (req.method() != http::verb::get) {
        answerHttp(405, "text/plain", "only GET is served here\n");
        return;
    }
    host_.onHttp(target, [self = shared_from_this()](int status, std::string type, std::string body) {
        self->answerHttp(status, std::move(type), std::move(body));
    });
}

// The handler holds the response in a shared_ptr because async_write only refers to it. The
// deadline is set anew, as the host may have used up the one from run. Whether or not the write
// succeeds, the connection ends here.
void Session::answerHttp(int status, std::string contentType, std::string body) {
    auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), 11);
    res->set(http::field::server, "hoopflick-matchd");
    res->set(http::field::content_type, contentType);
    res->set(http::field::cache_control, "no-store");
    res->keep_alive(false);
    res->body() = std::move(body);
    res->prepare_payload();
    beast::get_lowest_layer(ws_).expires_after(seconds(options_.handshakeSeconds));
    http::async_write(ws_.next_layer(), *res, [self = shared_from_this(), res](beast::error_code, std::size_t) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        self->finish();
    });
}

void Session::readFrame() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
        if (ec) {
            // A set heldSearch_ means the cap in force was the announced picture size, so that is
            // the figure logged.
            if (ec == websocket::error::message_too_big)
                ServerLog::warn(kLog,
                                self->label() + ": refused a frame over the cap of " +
                                    std::to_string(self->heldSearch_ ? self->pictureSize_ : protocol::kMaxFrameBytes) +
                                    " bytes; closed");
            else if (!self->closing_)
                ServerLog::debug(kLog, self->label() + ": connection ended: " + ec.message());
            self->finish();
            return;
        }
        self->onFrame(bytes);
    });
}

void Session::onFrame(std::size_t) {
    lastHeard_ = std::chrono::steady_clock::now();
    std::string data = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    const bool binary = ws_.got_binary();
    // An announced picture must be the very next frame, so the held search is taken out and the
    // normal cap restored before this frame is looked at. A moved-from optional still counts as
    // set, hence the reset.
    std::optional<MatchMessage> search = std::move(heldSearch_);
    heldSearch_.reset();
    ws_.read_message_max(protocol::kMaxFrameBytes);
    if (binary) {
        if (!search) {
            refuse("picture", "unannounced");
        } else if (!takeToken()) {
            refuse("picture", "rate");
        } else if (data.size() > pictureSize_ || !protocol::PlayerText::plausiblePng(data)) {
            refuse("picture", "not-png");
            host_.onMessage(*this, *search, {});
        } else {
            host_.onMessage(*this, *search, std::move(data));
        }
    } else {
        if (search) {
            // The announced picture did not come: the search goes on without one.
            refuse("picture", "missing");
            host_.onMessage(*this, *search, {});
        }
        if (!closing_) handleText(std::move(data));
    }
    if (!closing_) readFrame();
}

// Decoding comes before the rate check so that a rate refusal can name the kind; a message that
// does not decode costs a token as well.
void Session::handleText(std::string text) {
    const protocol::DecodedMessage d = MatchMessage::decode(text, Direction::ToServer);
    const std::string kind = d.ok ? protocol::kindName(d.message.kind) : "message";
    if (!takeToken()) {
        refuse(kind, "rate");
        return;
    }
    if (!d.ok) {
        refuse(kind, d.why);
        return;
    }
    // A search that announces a picture is not passed on yet. It waits in heldSearch_ for the next
    // frame, which is capped at the announced size; even a text frame above that ends the
    // connection.
    if (d.message.kind == Kind::Search && d.message.pic > 0) {
        heldSearch_ = d.message;
        pictureSize_ = static_cast<std::size_t>(d.message.pic);
        ws_.read_message_max(pictureSize_);
        return;
    }
    host_.onMessage(*this, d.message, {});
}

// A token bucket: the time since the last call becomes tokens, up to messageBurst. At 20 a second
// an empty bucket holds 10 again after half a second. tokensAt_ moves on even when the answer is
// false, because tokens_ already includes that time.
bool Session::takeToken() {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - tokensAt_).count();
    tokensAt_ = now;
    tokens_ = std::min(options_.messageBurst, tokens_ + elapsed * options_.messagesPerSecond);
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
}

// Counts refusals in windows of at least a second, each opened by the first refusal after the last
// window ran out. Up to five are logged in a window, and the rest are summed up when the next one
// opens or the session closes. With floodRefusals at 100, the 101st closes the session and gets no
// reply.
void Session::refuse(const std::string& kind, const std::string& why) {
    const auto now = std::chrono::steady_clock::now();
    if (now - refusalSecond_ >= std::chrono::seconds(1)) {
        if (refusalsThisSecond_ > refusalsLogged_)
            ServerLog::warn(kLog, label() + ": " + std::to_string(refusalsThisSecond_ - refusalsLogged_) +
                                      " more messages refused in that second");
        refusalSecond_ = now;
        refusalsThisSecond_ = refusalsLogged_ = 0;
    }
    ++refusalsThisSecond_;
    if (refusalsThisSecond_ > options_.floodRefusals) {
        close("flood: over " + std::to_string(options_.floodRefusals) + " refused messages in a second");
        return;
    }
    if (refusalsLogged_ < kRefusalsLoggedPerSecond) {
        ++refusalsLogged_;
        ServerLog::warn(kLog, label() + ": refused " + kind + ": " + why);
    }
    send(MatchMessage::refusal(kind, why));
}

void Session::send(const MatchMessage& message) {
    queue(message.encode(Direction::ToClient), false);
}

void Session::sendPicture(std::string bytes) {
    queue(std::move(bytes), true);
}

// Drops data silently before the upgrade and once closing. outBytes_ includes the frame being
// written: with a cap of 1048576 and 1048000 bytes waiting, a message of 600 bytes makes 1048600
// and closes the session instead of growing the queue.
void Session::queue(std::string data, bool binary) {
    if (closing_ || !upgraded_) return;
    if (outBytes_ + data.size() > static_cast<std::size_t>(options_.maxOutboundBytes)) {
        close("slow reader: " + std::to_string(outBytes_) + " bytes not taken");
        return;
    }
    outBytes_ += data.size();
    out_.push_back(Outgoing{std::move(data), binary});
    if (!writing_) writeNext();
}

// Beast allows one async_write at a time, so the handler starts the next. The write refers to the
// front element's bytes, which must therefore stay in out_ until the handler pops them.
void Session::writeNext() {
    if (out_.empty() || closing_) {
        writing_ = false;
        return;
    }
    writing_ = true;
    ws_.binary(out_.front().binary);
    ws_.async_write(boost::asio::buffer(out_.front().data),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        if (self->out_.empty()) return;
                        self->outBytes_ -= self->out_.front().data.size();
                        self->out_.pop_front();
                        if (ec) {
                            self->writing_ = false;
                            return;  // the read side sees the end too
                        }
                        self->writeNext();
                    });
}

// Frames do not move the timer; the handler works out the silence when it fires. With a limit of
// 60 s and a last frame at 50 s, it fires at 60, finds 10 s of quiet and waits until 110. The
// floor of 100 ms keeps a deadline already past from firing in a tight loop.
void Session::armIdle() {
    const auto now = std::chrono::steady_clock::now();
    const auto limit = seconds(options_.idleSeconds);
    idle_.expires_at(std::max(lastHeard_ + limit, now + std::chrono::milliseconds(100)));
    idle_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->closing_) return;
        const auto quiet = std::chrono::steady_clock::now() - self->lastHeard_;
        if (quiet >= seconds(self->options_.idleSeconds) && !self->host_.busy(*self)) {
            self->close("idle for " + std::to_string(static_cast<int>(self->options_.idleSeconds)) + " s");
            return;
        }
        // Silence while the host calls the session busy does not count, so the limit starts again
        // from this check.
        if (self->host_.busy(*self)) self->lastHeard_ = std::chrono::steady_clock::now();
        self->armIdle();
    });
}

void Session::close(const std::string& why) {
    if (closing_) return;
    closing_ = true;
    if (refusalsThisSecond_ > refusalsLogged_)
        ServerLog::warn(
            kLog, label() + ": " + std::to_string(refusalsThisSecond_ - refusalsLogged_) + " more messages refused");
    ServerLog::info(kLog, label() + " closed: " + why);
    // What waits is dropped; a frame being written keeps its bytes until the write ends.
    while (out_.size() > (writing_ ? 1u : 0u)) out_.pop_back();
    if (!upgraded_) {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        return;
    }
    // A polite close; a peer that does not take it within a second is cut off.
    ws_.async_close(websocket::close_code::policy_error, [](beast::error_code) {});
    // Moving the expiry cancels the wait set by armIdle, whose handler returns on the error. The
    // new handler ignores its own error code, so a cancel from finish closes the socket without
    // waiting out the second.
    idle_.expires_after(std::chrono::seconds(1));
    idle_.async_wait([self = shared_from_this()](beast::error_code) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->ws_).socket().close(ignored);
    });
    // The read that is pending ends with the close and reports onClosed.
}

// The body runs once, however many handlers get here. onClosed is called only for an upgraded
// session; a plain HTTP exchange or a failed handshake just has its socket closed.
void Session::finish() {
    if (closedReported_) return;
    closedReported_ = true;
    closing_ = true;
    beast::error_code ignored;
    idle_.cancel();
    if (!upgraded_) beast::get_lowest_layer(ws_).socket().close(ignored);
    if (upgraded_) host_.onClosed(*this);
}

}  // namespace matchd
