/*
 * Wraps asynchronous Beast operations in blocking calls on the test's own thread: nothing moves
 * unless runUntil() is turning io_. After connect() one read is kept pending and fills frames_, so
 * frames are collected even while a write waits. A failed read is also how the end of the
 * connection is noticed, by clearing open_. read() takes from that queue, and next() and hello()
 * build on it.
 */
#include "support/RawWebSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <chrono>

namespace testing_support {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

RawWebSocket::~RawWebSocket() {
    if (ws_) {
        beast::error_code ignored;
        beast::get_lowest_layer(*ws_).socket().close(ignored);
    }
}

bool RawWebSocket::runUntil(double seconds, const std::function<bool()>& done) {
    const auto until =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    // The condition is tested before the clock, so one already met succeeds even with no time
    // left.
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) return false;
        // A context that ran out of work stays stopped, and without restart() the next run would
        // return at once.
        io_.restart();
        // The cast rounds down: 0.4 ms left would become 0 and the loop would spin, hence the
        // extra millisecond. At most one handler runs per turn, so `done` is checked after each.
        io_.run_one_for(std::chrono::duration_cast<std::chrono::milliseconds>(until - now) +
                        std::chrono::milliseconds(1));
    }
    return true;
}

bool RawWebSocket::connect(int port, std::string* error) {
    return connect(port, Options{}, error);
}

bool RawWebSocket::connect(int port, const Options& options, std::string* error) {
    ws_.emplace(io_);
    tcp::socket& socket = beast::get_lowest_layer(*ws_).socket();
    beast::error_code ec;
    // Opened by hand because the buffer size and source address must be set before connecting.
    // Each later step runs only while `ec` is clear, so the first error is the one reported.
    socket.open(tcp::v4(), ec);
    if (!ec && options.receiveBuffer > 0)
        socket.set_option(boost::asio::socket_base::receive_buffer_size(options.receiveBuffer), ec);
    if (!ec) socket.bind(tcp::endpoint(boost::asio::ip::make_address(options.from), 0), ec);
    bool done = false;
    if (!ec) {
        socket.async_connect(
            tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
            [&](beast::error_code e) {
                ec = e;
                done = true;
            });
        if (!runUntil(2, [&] { return done; })) ec = boost::asio::error::timed_out;
    }
    if (!ec) {
        done = false;
        ws_->async_handshake("127.0.0.1:" + std::to_string(port), options.path, [&](beast::error_code e) {
            ec = e;
            done = true;
        });
        if (!runUntil(2, [&] { return done; })) ec = boost::asio::error::timed_out;
    }
    if (ec) {
        // The message is taken first, since close() below overwrites `ec`.
        if (error) *error = ec.message();
        socket.close(ec);
        return false;
    }
    // A message above 1048576 bytes fails the read, which ends the connection for this client.
    ws_->read_message_max(1 << 20);
    open_ = true;
    startRead();
    return true;
}

void RawWebSocket::startRead() {
    // A stream allows one pending read at a time; reading_ keeps a second from starting.
    if (reading_ || !open_) return;
    reading_ = true;
    ws_->async_read(buffer_, [this](beast::error_code ec, std::size_t) {
        reading_ = false;
        if (ec) {
            open_ = false;
            return;
        }
        frames_.push_back(Frame{ws_->got_binary(), beast::buffers_to_string(buffer_.data())});
        // async_read appends to the buffer, so without this the next frame would begin with the
        // bytes of this one.
        buffer_.consume(buffer_.size());
        startRead();
    });
}

bool RawWebSocket::write(const std::string& bytes, bool binary) {
    if (!open_) return false;
    bool done = false;
    beast::error_code ec;
    ws_->binary(binary);
    ws_->async_write(boost::asio::buffer(bytes), [&](beast::error_code e, std::size_t) {
        ec = e;
        done = true;
    });
    if (!runUntil(5, [&] { return done; })) return false;
    return !ec;
}

std::optional<RawWebSocket::Frame> RawWebSocket::read(double seconds) {
    // Frames queued before the connection ended are still handed out after open_ has turned false.
    runUntil(seconds, [&] { return !frames_.empty() || !open_; });
    if (frames_.empty()) return std::nullopt;
    Frame f = std::move(frames_.front());
    frames_.pop_front();
    return f;
}

std::optional<nlohmann::json> RawWebSocket::next(const std::string& t, double seconds) {
    // One deadline covers all the messages: with 2 seconds, an unrelated one after 0.5 leaves 1.5
    // for the rest.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        std::optional<Frame> f = read(left);
        if (!f) return std::nullopt;
        if (f->binary) continue;
        // Exceptions are off: bad JSON gives a discarded value, which is no object and so lands in
        // skipped_. Binary frames are dropped above and do not.
        nlohmann::json j = nlohmann::json::parse(f->data, nullptr, false);
        if (j.is_object() && j.value("t", "") == t) return j;
        skipped_.push_back(j);
    }
}

bool RawWebSocket::closedByPeer(double seconds) {
    // Queued frames are thrown away while waiting, so a later read() will not find them.
    runUntil(seconds, [&] {
        while (!frames_.empty()) frames_.pop_front();
        return !open_;
    });
    return !open_;
}

void RawWebSocket::close() {
    if (!ws_ || !open_) return;
    bool done = false;
    ws_->async_close(websocket::close_code::normal, [&](beast::error_code) { done = true; });
    // The peer gets one second to answer the close; open_ is cleared either way, so later writes
    // are refused.
    runUntil(1, [&] { return done; });
    open_ = false;
}

void RawWebSocket::drop() {
    if (!ws_) return;
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).socket().close(ignored);
    open_ = false;
}

std::optional<nlohmann::json> RawWebSocket::hello(const std::string& id, const std::string& token) {
    nlohmann::json h{{"t", "hello"}, {"v", 1}};
    if (!id.empty()) {
        h["id"] = id;
        h["token"] = token;
    }
    if (!send(h)) return std::nullopt;
    return next("welcome");
}

}  // namespace testing_support
